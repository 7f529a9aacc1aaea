/*
 * Answers what a nun can see, hear and react to, mostly from plain arguments. The rules keep no
 * state of their own: the noise level and the doll stare are passed in, and the caller stores the
 * outcome. Only the sight ray and the player lookups at the end reach into the running scene.
 */
#include "ai/NunSenses.h"

#include <cmath>

#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

namespace NunSenses {

float FloorAwareDistance(const Vector3& a, const Vector3& b, float penalty) {
    // From height 0 to 1.5 only the horizontal distance counts. With 3 m of height and 4 m along
    // the floor, the result is 5 plus the penalty, so 10 for a penalty of 5.
    if (std::fabs(a.y - b.y) > kSameFloorHeight) return Vector3::Distance(a, b) + penalty;
    return Vector3::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

float FieldOfViewDegrees(SpecialBehaviour cosmetic) {
    return cosmetic == SpecialBehaviour::CARTON_HEAD ? kCartonHeadFovDegrees : kFovDegrees;
}

bool WithinAngle(const Vector3& from, const Vector3& forward, const Vector3& target, float degrees) {
    return Vector3::Angle(target - from, forward) <= degrees;
}

bool ListensIn(ZombieBehaviour::NunState state) {
    using S = ZombieBehaviour::NunState;
    return state == S::IDLE || state == S::LOOKING_AROUND || state == S::FOLLOWING_LAST_HEARD_POSITION ||
           state == S::RANDOM_WAY || state == S::HEAR_NOISE;
}

float DecayedNoise(float level) { return Mathf::Clamp(level - kNoiseDecay, 0.0f, kMaxNoise); }

bool HearsNoise(float level, float distanceToNoise, SpecialBehaviour cosmetic) {
    // Strictly greater: a level of 8 is not heard from exactly 8 m.
    return level > distanceToNoise || cosmetic == SpecialBehaviour::DOG;
}

// Outside ghost mode she starts under 5 m and stops beyond 6, so a doll moving around 5.5 does not
// make her flicker between the two. In ghost mode both limits are 5, and exactly 5 counts as
// close.
DollReaction ReactToDoll(bool lookingDoll, float distance, bool seen, bool ghostMode) {
    const float stopBeyond = ghostMode ? 5.0f : 6.0f;
    if (lookingDoll) return (distance > stopBeyond || !seen) ? DollReaction::STOP_LOOKING : DollReaction::NONE;
    const bool close = ghostMode ? distance <= kDollStartDistance : distance < kDollStartDistance;
    return (close && seen) ? DollReaction::START_LOOKING : DollReaction::NONE;
}

float DistanceToSeePlayerFor(int difficultyMode) {
    const bool hard = difficultyMode == static_cast<int>(Difficulty::HARD) ||
                      difficultyMode == static_cast<int>(Difficulty::EXTREME);
    return hard ? 5.0f : 15.0f;
}

SightHit CastSightRay(const Vector3& origin, const Vector3& target, float length, int layerMask) {
    // Both flags stay false when the ray meets nothing and also when it meets a plain wall, so
    // callers cannot tell these apart.
    SightHit result;
    // What is solid stops her sight, and so do the sight blockers, curtains the child and she walk through
    // (triggers); any other trigger she sees through.
    const Collider* first = nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(origin, (target - origin).normalized(), length, layerMask,
                                                     QueryTriggerInteraction::Collide))  // nearest first
        if (hit.collider && (!hit.collider->isTrigger || hit.collider->gameObject()->CompareTag("BlockNunSight"))) {
            first = hit.collider;
            break;
        }
    if (!first) return result;
    const GameObject* go = first->gameObject();
    result.player = go->CompareTag("Player");
    result.blocker = go->CompareTag("BlockNunSight");
    return result;
}

Vector3 FeetOf(const MyController& body) {
    return body.feetPosition ? body.feetPosition->transform().position() : body.transform().position();
}

Vector3 PlayerFeet() {
    MyController* p = PlayersManager::Current();
    return p ? FeetOf(*p) : Vector3::zero();
}

bool DollDriven() { return PlayersManager::instance && PlayersManager::instance->isBaby; }

}  // namespace NunSenses
