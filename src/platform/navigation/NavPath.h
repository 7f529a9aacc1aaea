#pragma once
#include <vector>

#include "platform/core/Vector3.h"

// The answer to a path search: the corners to walk through, start first, in world space (metres).
// A corner that begins an off-mesh link (a ladder) is marked; the corner after it is the link's far end.
class NavPath {
public:
    enum class Status {
        Complete,  // reaches the polygon nearest the destination
        Partial,   // ends at the reachable point closest to the destination
        Failed,    // no start or end polygon, or no mesh
    };

    Status status = Status::Failed;
    Vector3 start;
    Vector3 destination;  // the point that was asked for, before snapping
    std::vector<Vector3> corners;
    std::vector<bool> linkStart;  // one per corner

    bool error() const { return status != Status::Complete; }
    bool empty() const { return corners.empty(); }
    Vector3 endPoint() const { return corners.empty() ? start : corners.back(); }
    float Length() const;
};
