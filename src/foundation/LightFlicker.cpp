/*
 * Samples smooth noise along the clock and applies it to a light and, when asked, to an object's
 * position and scale. Start stores the resting values and Update offsets from those, so the
 * changes do not add up over frames.
 */
#include "foundation/LightFlicker.h"

#include "platform/core/Noise.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void LightFlicker::Start() {
    // A value in [0, 1) times 100.
    float v = Random::value();
    // A draw of exactly 1 wraps to 0, which keeps the row below 100.
    initialTime_ = (v >= 1.0f ? 0.0f : v) * 100.0f;
    light_ = gameObject()->GetComponent<Light>();
    if (light_) initialIntensity_ = light_->intensity;
    if (!scaleObject) scaleObject = gameObject();
    initialPosition_ = scaleObject->transform().position();
    initialScale_ = scaleObject->transform().localScale;
}

void LightFlicker::Update() {
    float t = Time::time() * speed;
    float n = Noise::Perlin(t, initialTime_);
    if (light_) light_->intensity = initialIntensity_ + n * amount;
    if (!scaleObject) return;
    Transform& target = scaleObject->transform();
    if (adjustLocation) {
        // Rows 5 and 10 further on move x and z separately; y shares the light's own sample, so
        // height follows brightness.
        Vector3 wobble(Noise::Perlin(t, initialTime_ + 5.0f) - 0.5f, n - 0.5f, Noise::Perlin(t, initialTime_ + 10.0f) - 0.5f);
        target.SetPosition(initialPosition_ + wobble * locationAdjustAmount * 2.0f);
    }
    // With scaleAdjustAmount 1, noise 0.5 keeps the initial scale and noise 1 gives 1.5 times it.
    if (adjustScale) target.localScale = initialScale_ * ((n - 0.5f) * scaleAdjustAmount + 1.0f);
}
