#pragma once
#include "platform/core/Vector3.h"

class OpenCloseBehaviour;

// The closet's and the safe's rattle: "flick_door" at a point and the moving part shaking about its up
// axis for 1.5 s.
namespace LockedRattle {
void Shake(OpenCloseBehaviour& door, float strength);
void Rattle(OpenCloseBehaviour& door, const Vector3& soundAt, float strength);
}  // namespace LockedRattle
