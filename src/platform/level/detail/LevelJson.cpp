/*
 * Reads numbers, points, tags and layers from JSON for the level code. Each function checks the
 * value's kind first and writes its result only on success, so a refused value leaves `out` as it
 * was.
 */
#include "platform/level/detail/LevelJson.h"

#include <cmath>

#include "platform/level/LevelConventions.h"

namespace leveljson {

std::optional<float> Number(const JsonValue& v) {
    if (!v.IsNumber()) return std::nullopt;
    double d = v.AsDouble();
    // The bound is well below the largest float, about 3.4e38, so the cast cannot give infinity.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) return std::nullopt;
    return static_cast<float>(d);
}

bool Point(const JsonValue& v, Vector3& out) {
    if (!v.IsArray() || v.Size() != 3) return false;
    auto x = Number(v.At(0)), y = Number(v.At(1)), z = Number(v.At(2));
    if (!x || !y || !z) return false;
    out = {*x, *y, *z};
    return true;
}

std::string Tag(const JsonValue& v, const LevelConventions& conventions, std::string& out) {
    if (!v.IsString()) return "\"tag\" must be a text";
    if (v.AsString().empty()) return "\"tag\" is empty";
    if (!conventions.IsKnownTag(v.AsString())) return "unknown tag \"" + v.AsString() + "\"";
    out = v.AsString();
    return "";
}

std::string Layer(const JsonValue& v, const LevelConventions& conventions, int& out) {
    if (v.IsString()) {
        int layer = conventions.LayerNamed(v.AsString());
        if (layer < 0) return "unknown layer \"" + v.AsString() + "\"";
        out = layer;
        return "";
    }
    // A number is checked only for its range, not against the conventions' names; 32 and -1 are
    // both refused.
    std::optional<int64_t> n = v.IsInt() ? v.TryLong() : std::nullopt;
    if (!n || *n < 0 || *n > 31) return "\"layer\" must be a layer's name or a number 0 to 31, not " + v.ToString();
    out = static_cast<int>(*n);
    return "";
}

}  // namespace leveljson
