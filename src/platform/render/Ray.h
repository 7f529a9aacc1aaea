#pragma once
#include "platform/core/Vector3.h"

// A half line from `origin` along `direction` (unit length).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
