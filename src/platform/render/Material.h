#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

// How a surface looks: a shader name, a main texture with its offset and scale (in texture lengths),
// a colour and named properties ("_Alpha", "_FaceDilate", "_TintColor", ...). Materials are shared
// values: renderers and components hold them through std::shared_ptr, so a change shows on every
// holder. Copying makes a new, independent material with the same values.
class Material {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader;
    std::string mainTexture;  // picture name in the assets, empty for none
    Color color = Color::white();
    Vector2 mainTextureOffset = Vector2::zero();
    Vector2 mainTextureScale = Vector2::one();

    // Named float properties; reading one never set gives 0.
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    // Named colour properties; "_Color" is `color` itself. Reading one never set gives white.
    void SetColor(const std::string& property, const Color& value);
    Color GetColor(const std::string& property) const;
    // "_Color", "_MainTex" and every property that has been set.
    bool HasProperty(const std::string& property) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};
