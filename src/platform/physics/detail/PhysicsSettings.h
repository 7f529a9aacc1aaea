#pragma once
// Private to src/platform/physics: the run-wide settings kept by the Physics facade, read by every world.
#include <cstdint>

#include "platform/core/Vector3.h"

namespace PhysicsSettings {
bool LayersIgnored(int a, int b);
bool CollidersIgnored(uint64_t a, uint64_t b);
void ForgetCollider(uint64_t serial);
Vector3 Gravity();
bool HitTriggers();
}  // namespace PhysicsSettings
