#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class RatPathPoint;

// One looped run of the rat: its waypoints in order (the last leads back to the first).
class RatPath : public Behaviour {
public:
    std::vector<Ref<RatPathPoint>> pathPoints;
    Ref<RatPathPoint> centerRef;  // stands for the path's centre when the rat flees
    Color pathColor;              // how the editor draws it
    Vector3 middlePoint;          // mean of the points, computed at creation

    void Awake() override;

    // The point nearest to `position`; the earlier one on a tie; null on an empty path.
    RatPathPoint* GetNearestPointInPath(const Vector3& position) const;
    // The waypoint after `current`, coming from `last`; a random direction when the two are the same.
    RatPathPoint* GetNext(RatPathPoint* last, RatPathPoint* current) const;

private:
    int IndexOf(const RatPathPoint* p) const;
};
