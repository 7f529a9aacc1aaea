#pragma once
#include "ai/NunCosmeticEffect.h"
#include "ai/ZombieBehaviour.h"
#include "platform/core/Vector3.h"

class MyController;

// The nun's senses as small pure rules, so that tables of cases can pin them down without a scene.
// Distances are metres, angles degrees, loudness a hearing range in metres.
namespace NunSenses {

// Two heights closer than this (inclusive) count as the same floor.
inline constexpr float kSameFloorHeight = 1.5f;
// The floor penalty of the nuns, their registry, the children's manager and the chickens.
inline constexpr float kNunFloorPenalty = 5.0f;
// Horizontal distance on one floor; on different floors the full distance plus `penalty`, so that anything
// on another floor counts as farther away than it is.
float FloorAwareDistance(const Vector3& a, const Vector3& b, float penalty);

// Field of view, degrees from the forward direction, edge included.
inline constexpr float kFovDegrees = 90.0f;
inline constexpr float kCartonHeadFovDegrees = 30.0f;
inline constexpr float kPlayersFovDegrees = 80.0f;
float FieldOfViewDegrees(SpecialBehaviour cosmetic);
// `target` lies within `degrees` of `forward` seen from `from`.
bool WithinAngle(const Vector3& from, const Vector3& forward, const Vector3& target, float degrees);

// Hearing. The heard loudness piles up in one level that loses kNoiseDecay every second, within 0..kMaxNoise.
inline constexpr float kNoiseDecay = 0.5f;
inline constexpr float kMaxNoise = 50.0f;
bool ListensIn(ZombieBehaviour::NunState state);
// The level after one second of decay.
float DecayedNoise(float level);
// She goes to listen when the level beats her floor-aware distance to the noise, or at once with the DOG cosmetic.
bool HearsNoise(float level, float distanceToNoise, SpecialBehaviour cosmetic);

// The driven doll. She starts staring within kDollStartDistance of a doll she sees, and stops beyond
// the stop distance or when she loses sight of it: 6 outside ghost mode, 5 in it.
inline constexpr float kDollStartDistance = 5.0f;
enum class DollReaction { NONE, START_LOOKING, STOP_LOOKING };
DollReaction ReactToDoll(bool lookingDoll, float distance, bool seen, bool ghostMode);

// Length of her sight that the level's difficulty set-up hands out: 5 on hard and extreme, else 15.
float DistanceToSeePlayerFor(int difficultyMode);

// What one sight ray met first.
struct SightHit {
    bool player = false;   // a collider tagged "Player"
    bool blocker = false;  // a collider tagged "BlockNunSight"
};
// A ray from `origin` toward `target`, `length` long, against the layers of `layerMask`: what it meets first
// of what is solid and of the sight blockers (which may be triggers).
SightHit CastSightRay(const Vector3& origin, const Vector3& target, float length, int layerMask);

// Where a body of the player stands: its feet marker, else its position.
Vector3 FeetOf(const MyController& body);
// The feet of the body under control; zero without a player.
Vector3 PlayerFeet();
// The player drives the explosive doll.
bool DollDriven();

}  // namespace NunSenses
