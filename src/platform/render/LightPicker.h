#pragma once
#include <vector>

#include "platform/core/Vector3.h"

class Light;

// Which lights shine on an object, at most `max` of them: every directional light first (the brightest
// first), then the point and spot lights whose range reaches the object's bounding sphere, nearest and
// brightest first. Lights that are off (zero intensity or black) are left out. Called per object, per
// frame.
struct LightPicker {
    static std::vector<const Light*> Pick(const std::vector<const Light*>& lights, const Vector3& centre, float radius,
                                          int max);
};
