#pragma once
#include "platform/core/Vector3.h"

class Camera;

// The six planes of what a camera sees, to leave out objects wholly outside it.
class Frustum {
public:
    static Frustum Of(const Camera& camera);
    // True when some of the sphere may be seen.
    bool Intersects(const Vector3& centre, float radius) const;

private:
    struct Plane {
        Vector3 normal;  // towards the inside
        float offset = 0;
    };
    Plane planes_[6];
};
