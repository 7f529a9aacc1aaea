// Flickering lights: intensity, position and scale follow the light's own noise row.
#include "foundation/LightFlicker.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Light.h"
#include "support/TestWorld.h"

namespace {

class LightFlickerTest : public TestWorld {
protected:
    // Switches the object off before adding the component and returns it still off. The caller
    // sets the fields and then calls SetActive(true), so the flicker first runs with its final
    // settings and takes the light, position and scale as they stand then.
    LightFlicker* MakeFlicker(GameObject* go) {
        go->SetActive(false);
        auto* f = go->AddComponent<LightFlicker>();
        return f;
    }
};

TEST_F(LightFlickerTest, IntensityStaysBetweenItsStartAndStartPlusAmountAndChanges) {
    GameObject* lamp = Make("lamp");
    lamp->AddComponent<Light>()->intensity = 2.0f;
    LightFlicker* f = MakeFlicker(lamp);
    f->amount = 0.5f;
    lamp->SetActive(true);
    Light* light = lamp->GetComponent<Light>();

    // Seeded outside the possible range, so the first frame replaces both.
    float lo = 10, hi = -10;
    for (int i = 0; i < 120; ++i) {
        Step();
        lo = std::min(lo, light->intensity);
        hi = std::max(hi, light->intensity);
    }
    // The start value is the floor and not the middle: 2.0 with an amount of 0.5 gives 2.0 to 2.5.
    // The spread check then rules out a light that merely stays constant within those bounds.
    EXPECT_GE(lo, 2.0f);
    EXPECT_LE(hi, 2.5f);
    EXPECT_GT(hi - lo, 0.1f);
}

TEST_F(LightFlickerTest, TwoLightsFlickerOnDifferentRows) {
    Light* lights[2];
    for (Light*& l : lights) {
        GameObject* lamp = Make("lamp");
        l = lamp->AddComponent<Light>();
        MakeFlicker(lamp)->amount = 1.0f;
        lamp->SetActive(true);
    }
    // Counts frames rather than asking for a difference in each one, since two independent noise
    // rows may cross now and then. More than half of the 60 frames must differ by over 0.01.
    int differing = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        differing += std::fabs(lights[0]->intensity - lights[1]->intensity) > 0.01f;
    }
    EXPECT_GT(differing, 30);
}

TEST_F(LightFlickerTest, WithoutALightItStillMovesAndScales) {
    GameObject* candle = Make("candle");
    candle->transform().SetPosition({1, 2, 3});
    candle->transform().localScale = {2, 2, 2};
    LightFlicker* f = MakeFlicker(candle);
    f->adjustLocation = true;
    f->locationAdjustAmount = 0.5f;
    f->adjustScale = true;
    // The scale amount is the full width of the range, unlike the location amount, which applies
    // in either direction. So 0.4 means 0.2 each way, and a start of 2 stays within 2 x 0.8 = 1.6
    // and 2 x 1.2 = 2.4.
    f->scaleAdjustAmount = 0.4f;
    candle->SetActive(true);

    bool moved = false, scaled = false;
    for (int i = 0; i < 120; ++i) {
        Step();
        Vector3 d = candle->transform().position() - Vector3(1, 2, 3);
        // Each axis moves at most locationAdjustAmount either way.
        EXPECT_LE(std::fabs(d.x), 0.5f);
        EXPECT_LE(std::fabs(d.y), 0.5f);
        EXPECT_LE(std::fabs(d.z), 0.5f);
        // Latches once any frame is clearly off the start, because a single frame may happen to
        // lie close to it.
        moved |= d.magnitude() > 0.05f;
        // The scale stays uniform, within 20 % of the start either way.
        Vector3 s = candle->transform().localScale;
        EXPECT_FLOAT_EQ(s.x, s.y);
        EXPECT_FLOAT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 1.6f);
        EXPECT_LE(s.x, 2.4f);
        scaled |= std::fabs(s.x - 2.0f) > 0.05f;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(scaled);
}

TEST_F(LightFlickerTest, AScaleObjectIsTheOneMovedAndScaled) {
    GameObject* lamp = Make("lamp");
    lamp->AddComponent<Light>();
    GameObject* flame = Make("flame");
    flame->transform().SetPosition({0, 1, 0});
    LightFlicker* f = MakeFlicker(lamp);
    f->adjustLocation = f->adjustScale = true;
    f->scaleObject = flame;
    lamp->SetActive(true);
    Step(30);
    // The object carrying the component must keep its default transform; both adjustments go to
    // scaleObject instead.
    EXPECT_EQ(lamp->transform().position(), Vector3::zero());
    EXPECT_EQ(lamp->transform().localScale, Vector3::one());
    EXPECT_NE(flame->transform().position(), Vector3(0, 1, 0));
    EXPECT_NE(flame->transform().localScale, Vector3::one());
}

TEST_F(LightFlickerTest, WithoutAdjustmentsOnlyTheLightChanges) {
    GameObject* lamp = Make("lamp");
    lamp->transform().SetPosition({5, 0, 0});
    lamp->AddComponent<Light>();
    // No field is set, so this also pins the defaults: location and scale adjustment are off until
    // asked for.
    MakeFlicker(lamp);
    lamp->SetActive(true);
    Step(30);
    EXPECT_EQ(lamp->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(lamp->transform().localScale, Vector3::one());
}

}  // namespace
