#pragma once
#include "platform/level/LevelConventions.h"

namespace testlevels {

// The layers and tags of the test levels: floors, stairs and ramps lie on kFloorLayer ("Floor") and carry
// the tag "Floor", walls and doors on kWallLayer ("Wall"), ceilings on kCeilingLayer ("Ceiling"); blocks
// may also carry "Zone" or "Screen".
constexpr int kFloorLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kCeilingLayer = 10;
const LevelConventions& Conventions();

}  // namespace testlevels
