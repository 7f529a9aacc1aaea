#pragma once
// Private to src/platform/level: how the level file's blocks and placed objects read their numbers, points,
// tags and layers, so that both give the same values and the same messages.
#include <optional>
#include <string>

#include "platform/core/Vector3.h"
#include "platform/json/JsonValue.h"

class LevelConventions;

namespace leveljson {

// A JSON number as a float; texts holding digits are not numbers here, nor are values past 1e30.
std::optional<float> Number(const JsonValue& v);
// Three numbers [x, y, z].
bool Point(const JsonValue& v, Vector3& out);
// A tag the game knows; "" when `v` is one (then in `out`), else why it is refused.
std::string Tag(const JsonValue& v, const LevelConventions& conventions, std::string& out);
// A layer by its name or its number 0 to 31; "" when `v` is one (then in `out`), else why it is refused.
std::string Layer(const JsonValue& v, const LevelConventions& conventions, int& out);

}  // namespace leveljson
