#pragma once
#include <string>
#include <variant>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

// One field's value as a level file gives it, already checked against the field's type: a flag, a whole
// number (also an enumeration's value, read by its name), a number, a text (also a reference: the path of
// the object it names), a point, a colour, a curve, or a list of these.
struct SceneValue {
    using List = std::vector<SceneValue>;
    std::variant<bool, int, float, std::string, Vector3, Color, AnimationCurve, List> value;
};
