/*
 * Replaces the base burning with one timed flame. StartBurn marks the torch burnt at once, hangs a
 * flame from it and starts the timer; FinishBurn then reports the torch to the torches' box and
 * removes it. The flame kept in fireEmitter is what the two collision switches act on.
 */
#include "level/FireBehaviourTorch.h"

#include "level/FireSettings.h"
#include "level/TorchesBoxBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"

void FireBehaviourTorch::StartBurn() {
    if (burnt) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound3DFollowTransform("start_fire_torch", transform(), kStartFireVolume);
    // burnt is set at lighting, not at the end, so further flame hits return above instead of
    // starting a second flame and timer.
    startedBurn = burnt = true;
    MakeFlame();
    if (anim) anim->Play();
    Invoke("FinishBurn", burnTime, [this] { FinishBurn(); });
}

void FireBehaviourTorch::MakeFlame() {
    FireSettings* settings = FireSettings::instance;
    // Without a parent the flame hangs from the torch itself.
    Transform& at = parent ? parent->transform() : transform();
    GameObject* flame = settings ? settings->MakeFlame(this, at, transform().localRotation) : nullptr;
    if (!flame) return;
    // Kept before the hand is checked below: SetFlameMask does nothing while fireEmitter is empty.
    fireEmitter = flame;
    if (auto* ps = flame->GetComponent<ParticleSystem>()) {
        ps->main.startSize = kFlameSize;
        ps->emission.rateOverTime = kFlameRate;
        ps->shape.shapeType = ParticleSystem::ShapeType::Box;
        ps->shape.scale = Vector3::one() * kFlameBoxScale;
        ps->Play(true);
    }
    // Lit in the hand, it spares its holder from the first spark.
    if (InTheHand()) DisableCollisionPlayer();
}

bool FireBehaviourTorch::InTheHand() const {
    auto* item = gameObject()->GetComponent<TakeableObject>();
    MyController* body = PlayersManager::Current();
    return item && body && body->Holds() && body->objectOnHand.get() == item;
}

void FireBehaviourTorch::FinishBurn() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform(), "start_fire_torch");
    if (TorchesBoxBehaviour* box = TorchesBoxBehaviour::instance) box->OnWastedTorch();
    // InTheHand has found the item component, so it can be used without a test; a held torch
    // leaves through its item, any other is destroyed directly.
    if (InTheHand())
        gameObject()->GetComponent<TakeableObject>()->OnDestroyItem();
    else
        Object::Destroy(gameObject());
}

void FireBehaviourTorch::OnRestored() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform(), "start_fire_torch");
    FireBehaviourBase::OnRestored();
}

void FireBehaviourTorch::SetFlameMask(int mask) {
    if (!fireEmitter) return;
    if (auto* ps = fireEmitter->GetComponent<ParticleSystem>()) ps->collision.collidesWith = mask;
}

void FireBehaviourTorch::EnableCollisionPlayer() {
    if (FireSettings* s = FireSettings::instance) SetFlameMask(s->collisionPlayer);
}

void FireBehaviourTorch::DisableCollisionPlayer() {
    if (FireSettings* s = FireSettings::instance) SetFlameMask(s->noCollisionPlayer);
}
