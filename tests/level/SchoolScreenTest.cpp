// The school drawn in a window as the game dresses it, seen at a child's eye height from the dormitory and
// four other places: each view is a lit room at night, not a blank or flat screen. With CLOISTER_SHOTS set
// to a folder, the views are also saved there as PNG files to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "foundation/LightFlicker.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenRenderer.h"
#include "player/TouchableElement.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class SchoolScreenTest : public ScreenTest {
protected:
    SchoolScreenTest() : ScreenTest(480, 270) {}

    void SetUp() override {
        ScreenTest::SetUp();
        LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                                             GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        GameObject* eye = Make("eye");
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 70;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 40;
    }

    struct View {
        const char* name;
        Vector3 eye;
        float yaw, pitch;
    };

    // Mean brightness, how much of the picture is lit, and how far pixels stray from the mean.
    struct Measure {
        float mean = 0, lit = 0, spread = 0, warm = 0;
    };
    Measure Look(const View& v) {
        camera->transform().SetPosition(v.eye);
        camera->transform().SetEulerAngles({v.pitch, v.yaw, 0});
        Step(2);
        SaveShotIfAsked(std::string("school ") + v.name);
        Measure m;
        int n = 0, lit = 0, warm = 0;
        double sum = 0, sq = 0;
        for (int y = 0; y < 270; y += 3)
            for (int x = 0; x < 480; x += 3) {
                const Color c = screen().PixelAt(x, y);
                const float l = Luma(c);
                sum += l;
                sq += l * l;
                lit += l > 0.15f;
                warm += l > 0.08f && c.r > 1.15f * c.b;
                ++n;
            }
        m.mean = static_cast<float>(sum / n);
        m.spread = static_cast<float>(std::sqrt(std::max(0.0, sq / n - (sum / n) * (sum / n))));
        m.lit = static_cast<float>(lit) / n;
        m.warm = static_cast<float>(warm) / n;
        return m;
    }

    // Looks from `eye` at `target` and returns the mean colour around the target's pixel, and whether the
    // target is on the screen at all.
    Color Probe(const Vector3& eye, const Vector3& target, const char* name = nullptr) {
        PointAt(eye, target);
        Step(2);
        if (const char* dir = std::getenv("CLOISTER_SHOTS"); dir && name) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/school " + name + ".png", error);
        }
        const Vector3 p = camera->WorldToScreenPoint(target);
        EXPECT_TRUE(p.z > 0 && p.x > 3 && p.x < 477 && p.y > 3 && p.y < 267) << "off the screen";
        return Around(p, 2);
    }
    void PointAt(const Vector3& eye, const Vector3& target) {
        const Vector3 d = target - eye;
        const float yaw = std::atan2(d.x, d.z) * 57.2958f;
        const float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2958f;
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles({pitch, yaw, 0});
    }
    // The lamp whose light shines from nearest that point.
    static Light* LampAt(const Vector3& p) {
        Light* best = nullptr;
        for (Light* l : GameObject::FindObjectsOfType<Light>())
            if (!best || Vector3::Distance(l->transform().position(), p) < Vector3::Distance(best->transform().position(), p))
                best = l;
        return best;
    }
    static void HoldTheLampsStill() {
        for (LightFlicker* flicker : GameObject::FindObjectsOfType<LightFlicker>()) flicker->SetEnabled(false);
    }

    Camera* camera = nullptr;
};

}  // namespace

TEST_F(SchoolScreenTest, TheDormitoryAndFourOtherPlacesAreLitReadableRoomsAtNight) {
    const View views[] = {
        {"dormitory", {5.0f, 3.6f + 1.2f, 4.0f}, 0, 5},
        {"hall", {25.0f, 1.2f, 1.0f}, 0, 4},
        {"kitchen", {11.0f, 1.2f, 11.0f}, 225, 8},
        {"classroom", {9.0f, 1.2f, 29.0f}, 235, 10},
        {"corridor", {11.0f, 1.2f, 14.0f}, 270, 4},  // its doors and a locker
    };
    for (const View& v : views) {
        const Measure m = Look(v);
        EXPECT_GT(m.mean, 0.05f) << v.name;    // not black
        EXPECT_LT(m.mean, 0.45f) << v.name;    // never bright
        EXPECT_GT(m.lit, 0.06f) << v.name;     // a lamp's pool of light
        EXPECT_GT(m.spread, 0.04f) << v.name;  // shapes and shadows, not one flat colour
        EXPECT_GT(m.warm, 0.05f) << v.name;    // the lamps' warm light
    }
}

// Leaving out what the walls hide must not change the picture: from five places, each seen all around,
// the frame with it is the frame without it, pixel for pixel, while far fewer objects are drawn.
TEST_F(SchoolScreenTest, LeavingOutWhatTheWallsHideChangesNoPixel) {
    const View places[] = {
        {"dormitory", {5.0f, 3.6f + 1.2f, 4.0f}, 0, 5},   {"hall", {25.0f, 1.2f, 1.0f}, 0, 4},
        {"kitchen", {11.0f, 1.2f, 11.0f}, 225, 8},        {"classroom", {9.0f, 1.2f, 29.0f}, 235, 10},
        {"corridor", {11.0f, 1.2f, 14.0f}, 270, 4},
    };
    auto frame = [&](bool culling) {
        camera->useOcclusionCulling = culling;
        Step(1);
        std::vector<Color> pixels;
        for (int y = 0; y < 270; ++y)
            for (int x = 0; x < 480; ++x) pixels.push_back(screen().PixelAt(x, y));
        return std::make_pair(pixels, screen().drawnObjects());
    };
    // The lamps hold still, so that the two frames differ only by what was drawn.
    for (LightFlicker* flicker : GameObject::FindObjectsOfType<LightFlicker>()) flicker->SetEnabled(false);
    int drawnWith = 0, drawnWithout = 0;
    for (const View& place : places)
        for (float yaw = 0; yaw < 360; yaw += 45) {
            for (float pitch : {place.pitch, -35.0f}) {
                camera->transform().SetPosition(place.eye);
                camera->transform().SetEulerAngles({pitch, place.yaw + yaw, 0});
                Step(1);
                auto [with, drawnCulled] = frame(true);
                auto [without, drawnAll] = frame(false);
                drawnWith += drawnCulled;
                drawnWithout += drawnAll;
                int differ = 0;
                for (size_t i = 0; i < with.size(); ++i) {
                    const Color &a = with[i], &b = without[i];
                    differ += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 3.0f / 255;
                }
                // A crack between two triangles may show something else behind it: a few pixels at most.
                EXPECT_LE(differ, 40) << place.name << " turned " << yaw << " pitch " << pitch;
            }
        }
    EXPECT_LT(drawnWith * 2, drawnWithout);
}

// The school's special doors where the child meets them: each is seen, not lost in the dark.
TEST_F(SchoolScreenTest, TheSpecialDoorsAreSeenWhereTheChildMeetsThem) {
    const View views[] = {
        {"entrance shutter", {25.5f, 1.2f, 3.2f}, 190, 8},
        {"lift", {10.2f, 1.2f, 3.8f}, 160, 12},
        {"closet", {14.6f, 1.2f, 9.5f}, 270, 10},
        {"safe", {31.8f, 3.6f + 1.0f, 17.4f}, 100, 20},
        {"generator lever", {38.2f, 1.2f, 23.2f}, 100, 8},
        {"pink door bar", {14.0f, 3.6f + 1.2f, 9.8f}, 0, 5},
        {"black door", {4.6f, 3.6f + 1.2f, 12.6f}, 0, 5},
        {"bath doors", {30.5f, 1.2f, 19.0f}, 0, 5},
        {"crawl hatch", {11.8f, 0.9f, 20.6f}, 260, 20},
        {"bunker trap door", {44.6f, 1.1f, 29.4f}, 180, 35},
        {"bunker door bar", {42.0f, -3.6f + 1.2f, 27.0f}, 280, 5},
    };
    for (const View& v : views) {
        const Measure m = Look(v);
        EXPECT_GT(m.mean, 0.03f) << v.name;
        EXPECT_GT(m.spread, 0.02f) << v.name;
    }
}

// The chapter hub from its platform: the television on its turning table, the drawers' knobs, the pictures'
// wall behind; a lit, readable corner of the bunker.
TEST_F(SchoolScreenTest, TheTelevisionStandsOnItsTurningTableInTheBunker) {
    const Measure m = Look({"bunker hub", {44.0f, -3.6f + 1.2f, 19.4f}, 0, 12});
    EXPECT_GT(m.mean, 0.03f);
    EXPECT_GT(m.spread, 0.03f);
}

// A lamp lights its own room and not the one behind its wall: the kitchen's lamp by the corridor wall
// takes its light off the kitchen floor under it when switched off, and off none of the corridor's floor
// just behind that wall; and under a lamp each of the five places' floor is well above black.
TEST_F(SchoolScreenTest, ALampLightsItsOwnRoomAndNotTheOneBehindItsWall) {
    HoldTheLampsStill();
    Light* lamp = LampAt({6.0f, 2.9f, 9.0f});
    ASSERT_NE(lamp, nullptr);
    const Vector3 kitchenEye{6.0f, 1.2f, 5.5f}, kitchenFloor{6.0f, 0.0f, 9.6f};      // in front of the wall
    const Vector3 corridorEye{6.0f, 1.2f, 15.5f}, corridorFloor{6.0f, 0.0f, 12.5f};  // behind it
    const float inFrontOn = Luma(Probe(kitchenEye, kitchenFloor)), behindOn = Luma(Probe(corridorEye, corridorFloor));
    const float intensity = lamp->intensity;
    lamp->intensity = 0;
    const float inFrontOff = Luma(Probe(kitchenEye, kitchenFloor)), behindOff = Luma(Probe(corridorEye, corridorFloor));
    lamp->intensity = intensity;
    EXPECT_GT(inFrontOn, inFrontOff + 0.05f) << "the lamp lights the floor under it";
    EXPECT_NEAR(behindOn, behindOff, 0.006f) << "the lamp lights the corridor through the wall";
    // And back on, the kitchen is as lit as before.
    EXPECT_NEAR(Luma(Probe(kitchenEye, kitchenFloor)), inFrontOn, 0.01f);

    // Each place's floor a metre from under its lamp, towards the eye.
    const std::pair<Vector3, Vector3> places[] = {
        {{5.0f, 3.6f + 1.2f, 4.0f}, {5.0f, 3.6f, 3.5f + 1.0f}},  // the dormitory
        {{25.0f, 1.2f, 1.0f}, {25.0f, 0.0f, 3.5f - 1.0f}},       // the hall
        {{11.0f, 1.2f, 11.0f}, {6.0f + 0.7f, 0.0f, 9.0f + 0.7f}},  // the kitchen
        {{9.0f, 1.2f, 29.0f}, {5.0f, 0.0f, 26.0f + 1.0f}},        // the classroom
        {{11.0f, 1.2f, 14.0f}, {9.0f + 1.0f, 0.0f, 14.0f}},       // the corridor
    };
    for (const auto& [eye, floor] : places) {
        const Color c = Probe(eye, floor);
        EXPECT_GT(Luma(c), 0.08f) << "the floor at " << floor.x << ", " << floor.z;
        EXPECT_LT(Luma(c), 0.6f) << "the floor at " << floor.x << ", " << floor.z;
    }
}

// The nun standing in the corridor near its lamp throws a hard shadow onto the floor at quality 1, and
// none at quality 0: the floor where her body's shadow falls darkens at quality 1, the floor beside it
// does not.
TEST_F(SchoolScreenTest, TheNunThrowsAHardShadowOnTheFloorAtQualityOneAndNoneAtZero) {
    HoldTheLampsStill();
    Step(1);
    auto* nun = GameObject::FindObjectOfType<ZombieBehaviour>();
    ASSERT_NE(nun, nullptr);
    nun->SetEnabled(false);  // she stands where she is put
    // The corridor's lamp 1.2 m to her west: her shadow falls east of her feet.
    nun->transform().SetPosition({4.2f, nun->transform().position().y, 14.0f});
    const Vector3 eye{5.6f, 1.5f, 12.4f}, shadowed{5.6f, 0.0f, 14.0f}, beside{5.6f, 0.0f, 15.2f};
    auto look = [&](int quality) {
        QualitySettings::SetQualityLevel(quality);
        const float under = Luma(Probe(eye, shadowed, quality ? "nun quality 1" : "nun quality 0"));
        return std::make_pair(under, Luma(Around(camera->WorldToScreenPoint(beside), 2)));
    };
    const auto [under0, beside0] = look(0);
    const auto [under1, beside1] = look(1);
    const auto [underAgain0, besideAgain0] = look(0);
    ASSERT_GT(under0, 0.05f);
    EXPECT_LT(under1, 0.8f * under0) << "no shadow at quality 1";
    EXPECT_NEAR(beside1, beside0, 0.01f) << "the shadow reaches beyond her";
    EXPECT_NEAR(underAgain0, under0, 0.01f) << "a shadow at quality 0";
    EXPECT_NEAR(besideAgain0, beside0, 0.01f);
    QualitySettings::ResetToDefaults();
}

// The hen house seen from its door: the white hen stands out from the planks round it, by its nest and trays.
TEST_F(SchoolScreenTest, TheHenStandsOutInTheHenHouse) {
    GameObject* hen = nullptr;
    for (TouchableElement* e : GameObject::FindObjectsOfType<TouchableElement>())
        if (e->id == 710) hen = e->gameObject();
    ASSERT_NE(hen, nullptr);
    const Vector3 body = hen->transform().position() + Vector3(0, 0.2f, 0);
    const Color onHen = Probe({64.9f, 0.7f, 51.7f}, body, "hen house");
    const Color floor = Around(camera->WorldToScreenPoint(hen->transform().position() + Vector3(0.8f, 0, -0.8f)), 2);
    EXPECT_GT(Luma(onHen), Luma(floor) * 1.3f);
}
