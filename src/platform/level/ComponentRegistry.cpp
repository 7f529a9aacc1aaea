/*
 * Answers lookups about component classes and their fields, and words what a field accepts. Find
 * leads from a class name to its Class, FieldNamed from there to a Field, and the Field checks
 * bounds, resolves enum names and describes itself. Lookups report an unknown name by a null
 * pointer or false, so callers must test the result before using it.
 */
#include "platform/level/ComponentRegistry.h"

#include <cstdio>

// Builds a phrase in up to three parts: the type, the lower bound and the list prefix. A list of
// floats with an allowed lowest of 0 gives "a list, each a number of 0 or more".
std::string ComponentRegistry::Field::Describe() const {
    std::string what;
    switch (type) {
        case FieldType::Bool: what = "true or false"; break;
        case FieldType::Int: what = "a whole number"; break;
        case FieldType::Float: what = "a number"; break;
        case FieldType::String: what = "a text"; break;
        case FieldType::Enum: {
            what = "one of";
            for (size_t i = 0; i < enumNames.size(); ++i) what += (i ? ", " : " ") + enumNames[i].first;
            break;
        }
        case FieldType::Vector3: what = "three numbers [x, y, z]"; break;
        case FieldType::Colour: what = "a colour [r, g, b] or [r, g, b, a], each 0 to 1"; break;
        case FieldType::Curve:
            what = "a curve, a list of keys [time, value] or [time, value, in slope, out slope] in rising time";
            break;
        case FieldType::ObjectRef: what = "the name of an object"; break;
        case FieldType::ComponentRef: what = "the name of an object with a " + targetClass; break;
    }
    if (lowest) {
        char bound[32];
        // %g drops trailing zeros, so 0.5 prints as 0.5, and rounds to six significant digits. The
        // wording can therefore differ slightly from the exact bound that InBounds uses.
        std::snprintf(bound, sizeof bound, "%g", *lowest);
        what += lowestAllowed ? std::string(" of ") + bound + " or more" : std::string(" above ") + bound;
    }
    return list ? "a list, each " + what : what;
}

// Without a lower bound every value passes. With one, NaN fails, because both comparisons are
// false for it.
bool ComponentRegistry::Field::InBounds(double value) const {
    if (!lowest) return true;
    return lowestAllowed ? value >= *lowest : value > *lowest;
}

// Matches the exact spelling, case included. On failure out keeps its old value, so the return
// value has to be checked.
bool ComponentRegistry::Field::EnumValue(std::string_view valueName, int& out) const {
    for (const auto& [n, v] : enumNames)
        if (n == valueName) {
            out = v;
            return true;
        }
    return false;
}

// The pointer leads into this class's own field list and is good only while that list is
// unchanged.
const ComponentRegistry::Field* ComponentRegistry::Class::FieldNamed(std::string_view fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Bases are compared by name and not followed further, so a more distant ancestor counts only if
// bases lists it too.
bool ComponentRegistry::Class::Is(std::string_view other) const {
    if (name == other) return true;
    for (const std::string& b : bases)
        if (b == other) return true;
    return false;
}

const ComponentRegistry::Class* ComponentRegistry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, c] : classes_) out.push_back(name);
    return out;
}
