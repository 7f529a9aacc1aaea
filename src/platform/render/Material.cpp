/*
 * Stores named properties in one map per type, with "_Color" routed to the `color` field so that
 * both ways of reaching it agree.
 */
#include "platform/render/Material.h"

void Material::SetFloat(const std::string& property, float value) { floats_[property] = value; }

float Material::GetFloat(const std::string& property) const {
    // Found with find, not operator[], so that reading a property does not add it and change
    // HasProperty's answer.
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetColor(const std::string& property, const Color& value) {
    if (property == "_Color") color = value;
    else colors_[property] = value;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::white() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return property == "_Color" || property == "_MainTex" || floats_.count(property) || colors_.count(property);
}
