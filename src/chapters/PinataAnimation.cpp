/*
 * Starts the sway at a random point of its clip on each enable and stops the clip player on
 * disable; without a player or a "movement" state nothing starts.
 */
#include "chapters/PinataAnimation.h"

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

Animation* PinataAnimation::Clips() { return anim ? anim.get() : gameObject()->GetComponent<Animation>(); }

void PinataAnimation::TestRandomTime() {
    Animation* a = Clips();
    if (!a || !a->GetState("movement")) return;
    (*a)["movement"].SetNormalizedTime(Random::Range(0.0f, 1.0f));
    a->Play("movement");
}

void PinataAnimation::OnEnable() { TestRandomTime(); }

void PinataAnimation::OnDisable() {
    if (Animation* a = Clips()) a->Stop();
}
