#include "player/GrialBehaviour.h"

#include "platform/audio/SoundManager.h"

void GrialBehaviour::Hum() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DFollowTransform(kHum, transform(), 1.0f);
}

void GrialBehaviour::Silence() {
    if (SoundManager* s = SoundManager::Instance()) s->StopAllOfSound(kHum);
}

void GrialBehaviour::Initialize() {
    Hum();
    setRotation = true;
    TakeableObject::Initialize();
}

void GrialBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    setRotation = true;
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
    Silence();
}

void GrialBehaviour::OnReleaseItem() {
    Hum();
    TakeableObject::OnReleaseItem();
}

void GrialBehaviour::DeActivateItem() {
    Silence();
    TakeableObject::DeActivateItem();
}

void GrialBehaviour::ReleaseOnDied() {
    Hum();
    TakeableObject::ReleaseOnDied();
}

void GrialBehaviour::Update() {
    if (rb && rb->IsSleeping()) return;
    if (!setRotation) return;
    // The pose is written only once it has turned noticeably, and the body is kept from turning: a pose
    // written every frame would keep it from resting on what it lies on.
    if (rb && !rb->isKinematic) rb->angularVelocity = Vector3::zero();
    if (Quaternion::Angle(transform().rotation(), Quaternion::identity()) > kUprightTolerance)
        transform().SetRotation(Quaternion::identity());
}

void GrialBehaviour::FixedUpdate() {
    if (!rb || rb->IsSleeping() || rb->isKinematic) return;
    rb->AddForce(Vector3::down() * (kExtraFall * rb->mass), ForceMode::Force);
}
