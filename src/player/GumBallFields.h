/*
 * Binds two parallel level lists to the vector of gum balls a class holds, reached through a
 * member pointer so that one template serves different classes. Each setter grows the vector when
 * its list is longer and never shrinks it, so the two fields may arrive in either order and with
 * different lengths.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/level/ComponentRegistry.h"
#include "player/GumBallData.h"

// The level fields of a gun's gum balls, "gumBalls.color" and "gumBalls.ballMesh", one entry a ball, for
// every class that fires them.
template <class C>
void GumBallFields(ComponentRegistry::Binder<C>& b, std::vector<GumBallData> C::*balls) {
    b.template Setter<std::vector<Color>>("gumBalls.color", [balls](C& c, const std::vector<Color>& colors) {
        std::vector<GumBallData>& list = c.*balls;
        if (list.size() < colors.size()) list.resize(colors.size());
        for (size_t i = 0; i < colors.size(); ++i) list[i].color = colors[i];
    });
    b.template Setter<std::vector<std::string>>("gumBalls.ballMesh", [balls](C& c, const std::vector<std::string>& names) {
        static const std::pair<const char*, PrimitiveShape> shapes[] = {
            {"Cube", PrimitiveShape::Cube}, {"Sphere", PrimitiveShape::Sphere}, {"Capsule", PrimitiveShape::Capsule},
            {"Cylinder", PrimitiveShape::Cylinder}};
        std::vector<GumBallData>& list = c.*balls;
        if (list.size() < names.size()) list.resize(names.size());
        // A name that matches no shape leaves the ball's shape as it was, a sphere by default.
        for (size_t i = 0; i < names.size(); ++i)
            for (const auto& [name, shape] : shapes)
                if (names[i] == name) list[i].ballMesh = shape;
    });
}
