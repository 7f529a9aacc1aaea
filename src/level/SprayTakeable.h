#pragma once
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

class ParticleSystem;

// A carried tool worked by its own interface button while it is in the hand: a press sprays its particles
// for `duration`, and the next press is taken 1.5 s after the previous one at the soonest. Let go of while it
// sprays, it stops at once: nobody holds its trigger any more. The extinguisher and the flame gun.
class SprayTakeable : public TakeableObject {
public:
    static constexpr float kPressGap = 1.5f;  // s from one accepted press to the next

    // References (scene data).
    Ref<ParticleSystem> particles;

    // Tuning.
    float duration = 1.0f;  // s of one spray

    // Run-time state.
    bool canUse = true;

    // Timer targets.
    virtual void FinishUse();
    void CanUse();

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnExitHide() override;
    void OnEnterHide() override;
    void OnReleaseItem() override;
    void Release() override;
    void ReleaseOnDied() override;

protected:
    // A press: the spray starts with its sounds and its timers; false, and nothing, while cooling.
    bool Spray();
    // The spray running, cut short as at its end (its cooling runs on).
    void StopSpraying();
    // The tool's button (and looks) as it comes into the hand (true) or leaves it.
    virtual void InHand(bool held) = 0;
};
