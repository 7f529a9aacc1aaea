#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;

// The clip player of a figure: it holds clips by name, plays and cross-fades them on the transforms
// of its object's hierarchy, queues one after another, and calls the methods its clips' events name.
// The animation system runs every enabled player once a frame, after the fixed steps and before
// LateUpdate, on scaled time (a time scale of 0 freezes every clip).
//
//   anim->CrossFade("walk", 0.25f);
//   (*anim)["walk"].speed = 1.6f;
//   anim->RegisterAnimationEvent(this, "Step", [this] { Step(); });
//
// A name that the player does not hold is a debug line, never a crash.
class Animation : public Component {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;

    // The clip Play() plays, and whether it starts by itself when the player starts (scene data).
    std::string clip;
    bool playAutomatically = true;

    // Clips. A clip with the name of one held replaces it (and its state).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    // Every clip of a clip set (assets/animation/<set>.json); false, with an error line, when the set
    // cannot be read.
    bool AddClips(const std::string& setName);
    void RemoveClip(const std::string& name);
    const AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of a clip, or null.
    AnimationState* GetState(const std::string& name);
    // The state of a clip; for a name not held, a spare state that belongs to no clip of the player.
    AnimationState& operator[](const std::string& name);

    // Plays the clip at full weight and stops every other (clearing the queue). A clip that is playing
    // goes on from where it is; a stopped one from the time it was left at (its start unless set).
    bool Play();
    bool Play(const std::string& name);
    // Fades the clip in over `fadeLength` seconds while every other playing clip fades out and stops.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    // The clip plays from its start once the current one ends its pass (a looping clip: at the end of
    // its current loop); the cross-fading form starts its fade `fadeLength` before that end. Nothing
    // playing: at once. Queued clips follow one another in order.
    void PlayQueued(const std::string& name);
    void CrossFadeQueued(const std::string& name, float fadeLength = 0.3f);

    // Stopping a clip puts it back at its start; its speed stays.
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    // Poses the figure at the clips' current times now (without waiting for the frame's animation).
    void Sample();

    // Events. A clip event calls every handler registered under its method name, for as long as the
    // receiving component lives; one that names no handler writes a debug line.
    void RegisterAnimationEvent(Component* receiver, const std::string& method, std::function<void()> fn);
    void RegisterAnimationEvent(Component* receiver, const std::string& method, EventHandler fn);
    void UnregisterAnimationEvents(const Component* receiver);
    // Finds the clips' objects again (after the figure's children were rebuilt).
    void Rebind();

    // One frame's step: times advanced, fades and the queue moved on, the pose set, events called.
    // The animation system calls it.
    void Advance(float dt);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Receiver {
        Ref<Component> receiver;
        std::string method;
        EventHandler fn;
    };
    struct Queued {
        std::string name;
        float fadeLength;  // 0: played, not faded
    };
    struct Binding {
        std::string path;
        Ref<GameObject> target;
        // This frame's weighted sums.
        Vector3 position, scale;
        Quaternion rotation{0, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };
    struct FiredEvent {
        std::shared_ptr<const AnimationClip> clip;
        const AnimationEvent* event;
    };

    AnimationState* Find(const std::string& name, const char* operation);
    void Begin(AnimationState& s);
    void StopState(AnimationState& s);
    void StepState(AnimationState& s, float dt);
    void RunQueue();
    void Bind(AnimationState& s);
    void Pose();
    void Dispatch();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Queued> queue_;
    AnimationState* lead_ = nullptr;  // the clip last started, which queued clips wait for
    std::vector<Binding> bindings_;
    std::vector<Receiver> receivers_;
    std::vector<FiredEvent> fired_;
    std::vector<const AnimationEvent*> crossed_;  // scratch of StepState
    std::unique_ptr<AnimationState> spare_;
};
