#pragma once
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

struct BodyState;

// Many short line casts inside one box, such as a particle system's moves in one frame: the bodies whose
// bounds touch the box are gathered once, and each cast then tests only those, not the whole world. It sees
// the world as it was when made, and answers as Physics::Linecast would for segments inside the box.
class LinecastBatch {
public:
    LinecastBatch(const Vector3& boxMin, const Vector3& boxMax, int layerMask = Physics::kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Nothing in the box to hit.
    bool empty() const { return bodies_.empty(); }
    bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit) const;

private:
    std::vector<BodyState*> bodies_;
    int mask_;
    bool triggers_ = false;
};
