#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector3.h"

class GameObject;
class ParticleSystem;
class Scene;

// The splash a gum ball leaves where it glues something: a short burst of sticky drops in the ball's
// colour that fall and fade; the object goes away by itself once the drops are gone.
struct GumSplat {
    static constexpr float kSeconds = 0.8f;  // the whole effect's life
    static GameObject* Spawn(Scene& scene, const Vector3& at, const Color& color);
};
