#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A particle effect (flames, blood steps, spray, feathers). It keeps the settings the game reads and
// writes and its play state over time; particles are not simulated one by one.
//
// State: a playing system emits while its emission is on, until `duration` has passed when it does
// not loop; its last particles then live `startLifetime` seconds more, after which it stops by itself.
// Stopped or paused systems keep their settings. Time runs on scaled time, times simulationSpeed.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;  // seconds a particle lives
        float startSpeed = 5.0f;     // metres per second
        float startSize = 1.0f;      // metres
        float startRotation = 0.0f;  // radians, about the view axis
        Color startColor = Color::white();
        float gravityModifier = 0.0f;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays each time its object becomes active
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
    };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    MainModule main;
    EmissionModule emission;

    // withChildren: also every particle system on the active objects below this one.
    // Play restarts a stopped system and resumes a paused one; it does nothing on an inactive object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles: a system that has stopped emitting stops at once.
    void Clear(bool withChildren = true);

    // Playing or paused with particles still alive, as an engine reports it.
    bool isPlaying() const { return state_ == State::Playing || state_ == State::Dying; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and producing new particles now.
    bool isEmitting() const;
    // Seconds of the current emission cycle.
    float time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    // Every frame: advances the play state.
    void Update() override;

private:
    enum class State { Stopped, Playing, Dying, Paused };
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void ClearSelf();

    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0.0f;       // seconds into the current cycle, after the start delay
    float delayLeft_ = 0.0f;  // seconds of start delay still to wait
    float dyingLeft_ = 0.0f;  // seconds the last particles still live
};
