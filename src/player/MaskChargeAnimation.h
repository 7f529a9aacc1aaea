#pragma once
#include <string>

#include "platform/audio/PlayingSound.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animation;
class VolumetricLightBeam;

// The mask's stand recharging the mask left on it: a charge clip, a cloud of motes drawn into the stand, and
// the sounds of the start and the end. The first charge also completes the mask's achievement, plays the
// "use_mask" clip and ends in a beam of light.
class MaskChargeAnimation : public Behaviour {
public:
    static constexpr float kClipDelay = 5.5f;        // s before the clip starts
    static constexpr float kEndSoundBefore = 10.0f;  // s before the end, the closing sound
    static constexpr float kAttraction = 14.0f;      // s the motes are drawn in
    static constexpr float kEffectOff = 5.0f;        // s after the end the motes go

    // Scene data.
    Ref<Animation> anim;
    std::string animationName = "charge_mask";
    float animationDuration = 12.0f;  // s the charge clip lasts
    float startAnimationDelay = 3.0f;
    Ref<GameObject> chargeEffect;  // with a particle system that pulls its motes in
    Ref<GameObject> effect;        // the light beam's object
    Ref<VolumetricLightBeam> vlb;
    Color start = Color(1, 0.85f, 0.55f, 0), end = Color(1, 0.85f, 0.55f, 0.7f);

    // Run-time state.
    bool isChargedCompletely = true;
    bool firstTimePlayed = false;

    // A mask was put on the stand, or the stand was enabled for the first time.
    void OnLeaveMask();
    void DOEffectNow();
    void OnFinishRecharge();
    void DisableEffect();
    void EnableAtraction();
    void DisableAtraction();

    // A charge effect the level gives without particles of its own gets the stand's motes.
    void Awake() override;

private:
    Routine ChargeAnimation();
    Routine DoEffect();
    void Attraction(bool on);
    PlayingSound startSound_;
};
