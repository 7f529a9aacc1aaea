#pragma once
// Private to src/platform/level: the boxes a solid block is made of, and the height of its top where
// something may stand on it. The description's checks and the builder read the same shapes.
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/level/LevelBlock.h"

namespace levelshapes {

// A box of full size `size` centred at `center` (world space), turned by `rotation`.
struct SolidBox {
    Vector3 center;
    Vector3 size;
    Quaternion rotation;
};

// The boxes of a solid block (none for the other kinds). A door gives up to three: the wall on either side
// of the gap and the lintel over it; stairs one per step, each standing on the stairs' foot.
std::vector<SolidBox> SolidsOf(const LevelBlock& block);

// Floors, stairs, ramps and boxes may be stood on; walls, doors and ceilings are never walked on.
bool Walkable(LevelBlockKind kind);

// The height of the block's top face over the point (x, z), when the point lies over a walkable block.
bool TopAt(const LevelBlock& block, float x, float z, float& height);

}  // namespace levelshapes
