#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/render/Light.h"

// Flickering lights: the light's intensity, and optionally the position and scale of an object, follow
// a smooth noise row of their own.
class LightFlicker : public Behaviour {
public:
    float amount = 0.01f;  // intensity added at full noise
    float speed = 8.0f;    // noise units per second
    bool adjustLocation = false;
    float locationAdjustAmount = 1.0f;  // metres of wobble at full noise, each way
    bool adjustScale = false;
    float scaleAdjustAmount = 1.0f;  // fraction of the initial scale added at full noise, each way
    Ref<GameObject> scaleObject;     // its transform moves and scales; the own object when left empty

    // Once: picks the noise row and remembers the light's intensity and the object's position and scale.
    void Start() override;
    // Every frame.
    void Update() override;

private:
    Ref<Light> light_;
    float initialIntensity_ = 0.0f;
    Vector3 initialPosition_;
    Vector3 initialScale_ = Vector3::one();
    float initialTime_ = 0.0f;  // the noise row, 0 .. 100
};
