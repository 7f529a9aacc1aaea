#pragma once
#include <functional>
#include <vector>

#include "platform/core/Vector3.h"

class Light;

// Which lights shine on an object, at most `max` of them: every directional light first (the brightest
// first), then the point and spot lights whose range reaches the object, nearest and brightest first.
// Lights that are off (zero intensity or black) are left out. Called per object, per frame.
struct LightPicker {
    // The object as its bounding sphere.
    static std::vector<const Light*> Pick(const std::vector<const Light*>& lights, const Vector3& centre, float radius,
                                          int max);
    // The object as a box in world space, between its lowest and highest corners: a light counts when its
    // range reaches the box, a spot light only when its cone does as well, and a point or spot light only
    // when `shines` (if given) says it shines on the object (for one, that the object has a side turned
    // to it).
    static std::vector<const Light*> PickForBox(const std::vector<const Light*>& lights, const Vector3& boxMin,
                                                const Vector3& boxMax, int max,
                                                const std::function<bool(const Light&)>& shines = {});
};
