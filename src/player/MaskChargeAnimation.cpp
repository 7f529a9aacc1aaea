/*
 * Plays the mask's charge as one timed routine of clip, sounds and particles. OnLeaveMask starts
 * it, and isChargedCompletely stays false until the routine reaches OnFinishRecharge. The first
 * charge also reports an achievement, uses its own clip and ends with a light effect;
 * firstTimePlayed keeps that from happening again. Delayed calls beside the routine stop the
 * inward pull of the particles and later switch them off.
 */
#include "player/MaskChargeAnimation.h"

#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VolumetricLightBeam.h"
#include "platform/tween/Tweens.h"

void MaskChargeAnimation::Awake() {
    // An effect that brings its own particle system, even an inactive one, is left as it is.
    if (!chargeEffect || chargeEffect->GetComponentInChildren<ParticleSystem>(true)) return;
    // Pale gold motes in a wide sphere around the stand, drawn in while the charge begins.
    const bool shown = chargeEffect->activeSelf();
    // Switched off while the system is added and set up, then returned to its earlier state, so it
    // does not start with half its settings.
    chargeEffect->SetActive(false);
    auto* ps = chargeEffect->AddComponent<ParticleSystem>();
    ps->main.startLifetime = {1.5f, 2.5f};
    ps->main.startSpeed = {0.05f, 0.2f};
    ps->main.startSize = {0.03f, 0.07f};
    ps->main.startColor = Color(1.0f, 0.86f, 0.55f, 0.9f);
    ps->emission.rateOverTime = 40;
    ps->shape.shapeType = ParticleSystem::ShapeType::Sphere;
    ps->shape.radius = 1.2f;
    ps->attraction.strength = 1.5f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.keys = {{0, {1, 1, 1, 0}}, {0.3f, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}};
    auto m = std::make_shared<Material>("mask charge motes");
    m->shader = "Particles/Additive";
    ps->renderer.material = std::move(m);
    chargeEffect->SetActive(shown);
}

void MaskChargeAnimation::OnLeaveMask() {
    // From the second charge on, the clip is held at its first frame with speed 0 until
    // ChargeAnimation really plays it after kClipDelay; otherwise the mask could wait in the pose
    // of the last charge.
    if (firstTimePlayed && anim)
        if (AnimationState* s = anim->GetState(animationName)) {
            s->speed = 0;
            anim->Play(animationName);
            s->SetNormalizedTime(0);
        }
    StartCoroutine("ChargeAnimation", ChargeAnimation());
}

Routine MaskChargeAnimation::ChargeAnimation() {
    isChargedCompletely = false;
    if (chargeEffect) chargeEffect->SetActive(true);
    EnableAtraction();
    Invoke("DisableAtraction", kAttraction, [this] { DisableAtraction(); });
    SoundManager* sound = SoundManager::Instance();
    if (sound) startSound_ = sound->PlaySound3DAtPoint("mask_charge_start", transform().position(), 1.0f);
    std::string clip = animationName;
    bool beam = false;
    if (!firstTimePlayed) {
        if (AchievementsManager* a = AchievementsManager::instance)
            a->OnCompleteAchievementAll(AchievementType::COMPLETE_MASK, AchievementTarget::COMPLETE);
        clip = "use_mask";
        // Set before the first wait, so a charge started meanwhile already counts as a later one.
        // The local beam remembers that this run was the first.
        firstTimePlayed = true;
        beam = true;
    }
    co_await WaitForSeconds(kClipDelay);
    if (anim)
        if (AnimationState* s = anim->GetState(clip)) {
            // Fits the clip to animationDuration: a 3 s clip with a duration of 6 s runs at speed
            // 0.5. A duration of zero or less gives normal speed instead of a division by zero.
            s->speed = animationDuration > 0 ? s->length() / animationDuration : 1.0f;
            s->time = 0;
            anim->Play(clip);
        }
    // The end sound comes kEndSoundBefore seconds before the charge is complete. If the duration
    // is no longer than that, this wait is skipped and the sound plays at once.
    if (animationDuration - kEndSoundBefore > 0) co_await WaitForSeconds(animationDuration - kEndSoundBefore);
    // Fetched again, because the manager may have changed or gone during the waits.
    if ((sound = SoundManager::Instance())) sound->PlaySound3DAtPoint("mask_charge_end", transform().position(), 1.0f);
    if (startSound_) startSound_.FadeOutAndStop(1.0f);
    co_await WaitForSeconds(kEndSoundBefore);
    OnFinishRecharge();
    co_await WaitForSeconds(1.0f);
    if (beam) DOEffectNow();
}

void MaskChargeAnimation::OnFinishRecharge() {
    Log::Debug("MaskChargeAnimation", "The mask is recharged!");
    isChargedCompletely = true;
    // The particles stay for another kEffectOff seconds after the charge counts as complete.
    Invoke("DisableEffect", kEffectOff, [this] { DisableEffect(); });
}

void MaskChargeAnimation::DisableEffect() {
    if (chargeEffect) chargeEffect->SetActive(false);
}

void MaskChargeAnimation::Attraction(bool on) {
    if (!chargeEffect) return;
    // Inactive systems are included, so the setting also reaches those that are switched on later.
    for (ParticleSystem* ps : chargeEffect->GetComponentsInChildren<ParticleSystem>(true)) ps->attraction.enabled = on;
}

void MaskChargeAnimation::EnableAtraction() { Attraction(true); }
void MaskChargeAnimation::DisableAtraction() { Attraction(false); }

void MaskChargeAnimation::DOEffectNow() { StartCoroutine("DoEffect", DoEffect()); }

Routine MaskChargeAnimation::DoEffect() {
    if (effect) effect->SetActive(true);
    if (vlb) {
        // Set outright first, so the fade begins at the same colour whatever the beam showed
        // before.
        vlb->color = start;
        Tweens::DOColor(vlb.get(), end, 1.0f);
    }
    // The fade to the end colour takes the first second of this wait. Fading back adds 1 s, so the
    // effect shows for about 4 s, or 3 s without a beam.
    co_await WaitForSeconds(3.0f);
    if (vlb) co_await Tweens::DOColor(vlb.get(), start, 1.0f);
    if (effect) effect->SetActive(false);
}
