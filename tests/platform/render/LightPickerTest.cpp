// Which lights shine on an object: directional ones always and first, local ones in reach, nearest and
// brightest first, at most the limit; lights switched to nothing are left out.
#include "platform/render/LightPicker.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "support/TestWorld.h"

namespace {

class LightPickerTest : public TestWorld {
protected:
    const Light* Add(const char* name, LightType type, Vector3 at, float range = 10, float intensity = 1,
                     Color colour = Color::white()) {
        GameObject* go = Make(name);
        go->transform().localPosition = at;
        Light* l = go->AddComponent<Light>();
        l->type = type;
        l->range = range;
        l->intensity = intensity;
        l->color = colour;
        all.push_back(l);
        return l;
    }
    std::vector<std::string> Names(const std::vector<const Light*>& picked) {
        std::vector<std::string> out;
        for (const Light* l : picked) out.push_back(l->gameObject()->name);
        return out;
    }
    std::vector<const Light*> all;
};

TEST_F(LightPickerTest, DirectionalFirstThenTheLocalLightsInReachByNearnessAndBrightness) {
    Add("near lamp", LightType::Point, {2, 0, 0}, 5);
    Add("far lamp", LightType::Point, {4, 0, 0}, 5);
    Add("out of reach", LightType::Point, {9, 0, 0}, 5);
    Add("moon", LightType::Directional, {100, 100, 100});
    Add("torch", LightType::Spot, {0, 0, 5.5f}, 6, 5);
    Add("off", LightType::Point, {0, 0, 0}, 5, 0);
    Add("black", LightType::Point, {0, 0, 0}, 5, 1, Color::black());

    // An object of radius 1 at the origin: the lamp 4 m away reaches it, the one 9 m away does not.
    EXPECT_EQ(Names(LightPicker::Pick(all, Vector3::zero(), 1, 8)),
              (std::vector<std::string>{"moon", "torch", "near lamp", "far lamp"}));
    EXPECT_EQ(Names(LightPicker::Pick(all, Vector3::zero(), 1, 2)), (std::vector<std::string>{"moon", "torch"}));
    // A bigger object is reached by more.
    EXPECT_EQ(LightPicker::Pick(all, Vector3::zero(), 5, 8).size(), 5u);
    EXPECT_TRUE(LightPicker::Pick(all, Vector3::zero(), 1, 0).empty());
}

// A thin floor at y = 0, 10 m square: a lamp counts when its range reaches the nearest point of the box,
// a spot only when its cone does too, and any light only when the object's own test says it shines.
TEST_F(LightPickerTest, ForABoxTheRangeReachesItsNearestPointAndASpotsConeMustTakeItIn) {
    const Vector3 lo{-5, -0.1f, -5}, hi{5, 0, 5};
    struct Case {
        const char* name;
        LightType type;
        Vector3 at;
        float range;
        float pitch;  // spots: degrees down from level, looking along +z
        bool reaches;
    };
    const Case cases[] = {
        {"lamp above a corner", LightType::Point, {5, 2, 5}, 2.5f, 0, true},
        // 3 m beyond the box's edge: its bounding sphere (radius 7) would have been reached.
        {"lamp beside it", LightType::Point, {8, 0, 0}, 2.5f, 0, false},
        {"spot looking down on it", LightType::Spot, {0, 3, 0}, 5, 90, true},
        {"spot looking up, away", LightType::Spot, {0, 1, 0}, 5, -90, false},
        // Level, with a 40 degree cone: it never dips 1 m within its 4 m.
        {"spot looking along, too high", LightType::Spot, {0, 2, -5}, 4, 0, false},
        {"spot looking along, low", LightType::Spot, {0, 0.5f, -5}, 4, 0, true},
    };
    for (const Case& c : cases) {
        GameObject* go = Make(c.name);
        go->transform().localPosition = c.at;
        go->transform().SetEulerAngles({c.pitch, 0, 0});
        Light* l = go->AddComponent<Light>();
        l->type = c.type;
        l->range = c.range;
        l->spotAngle = 40;
        EXPECT_EQ(LightPicker::PickForBox({l}, lo, hi, 8).size(), c.reaches ? 1u : 0u) << c.name;
        // The object's own test has the last word.
        EXPECT_TRUE(LightPicker::PickForBox({l}, lo, hi, 8, [](const Light&) { return false; }).empty()) << c.name;
    }
}

}  // namespace
