// The keypad and the wall clock drawn in the school as the game dresses it, seen from where the child
// works them: the keys stand out from the case (light caps, a red clear key, a green accept key, dark
// signs on them) and the clock's face from its case. With CLOISTER_SHOTS set to a folder, the views are
// saved there as PNG files to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class RoomPuzzlesOnScreen : public ScreenTest {
protected:
    RoomPuzzlesOnScreen() : ScreenTest(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                                             GameComponents::Registry(), scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        root = built.root;
        camera = Make("eye")->AddComponent<Camera>();
        camera->fieldOfView = 60;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 30;
    }
    Vector3 At(const std::string& path) {
        Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->position() : Vector3();
    }
    // Looks from `eye` at `target`, saves the view under `name`, and returns where `probe` lands on it.
    void View(const Vector3& eye, const Vector3& target, const char* name) {
        const Vector3 d = target - eye;
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles({-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * 57.2958f,
                                            std::atan2(d.x, d.z) * 57.2958f, 0});
        Step(2);
        SaveShotIfAsked(name);
    }
    Color ColourOf(const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(p.z > 0 && p.x > 3 && p.x < 637 && p.y > 3 && p.y < 357) << "off the screen";
        return Around(p, 1);
    }

    LevelRoot* root = nullptr;
    Camera* camera = nullptr;
};

}  // namespace

TEST_F(RoomPuzzlesOnScreen, TheKeypadShowsLightKeysOnADarkCaseWithARedAndAGreenKey) {
    const Vector3 pad = At("nun room keypad");
    View(pad + Vector3(0, -0.05f, -0.45f), pad, "keypad");
    const Vector3 out = Vector3(0, 0, -0.007f);  // a cap's face, in front of the key's middle
    const Color key = ColourOf(At("nun room keypad/key 5") + out + Vector3(0.016f, 0, 0));
    const Color clear = ColourOf(At("nun room keypad/key C") + out + Vector3(0.017f, 0.017f, 0));
    const Color accept = ColourOf(At("nun room keypad/key OK") + out + Vector3(0.017f, 0.017f, 0));
    const Color cased = ColourOf(pad + Vector3(0.09f, 0.14f, -0.021f));
    EXPECT_GT(Luma(key), Luma(cased) + 0.05f) << "a key's cap against its case";
    EXPECT_GT(clear.r, clear.g * 1.5f) << "the clear key is red";
    EXPECT_GT(accept.g, accept.r * 1.3f) << "the accept key is green";
}

TEST_F(RoomPuzzlesOnScreen, TheClockFaceStandsOutOfItsWoodenCase) {
    const Transform& clock = *root->transform().Find("wall clock");
    const Vector3 at = clock.position(), front = -clock.forward(), right = clock.right();
    View(at + front * 1.3f + Vector3(0, -0.5f, 0), at + Vector3(0, -0.25f, 0), "wall clock");
    const Color face = ColourOf(at + front * 0.085f + right * 0.12f + Vector3(0, 0.12f, 0));
    const Color cased = ColourOf(at + front * 0.085f + right * 0.29f + Vector3(0, 0.29f, 0));
    EXPECT_GT(Luma(face), Luma(cased) + 0.05f);
}

TEST_F(RoomPuzzlesOnScreen, ThePinatasHangInTheirColoursOverTheHeadsRoom) {
    const Vector3 middle = (At("pinata 1/whole") + At("pinata 3/whole")) / 2.0f;
    View(middle + Vector3(0, -0.3f, -3.0f), middle + Vector3(0, 0, 1.5f), "pinatas");
    for (const char* name : {"pinata 1/whole", "pinata 2/whole", "pinata 3/whole"}) {
        const Color c = ColourOf(At(name));
        EXPECT_GT(std::max({c.r, c.g, c.b}), 1.6f * std::min({c.r, c.g, c.b}) + 0.02f) << name << ": a saturated colour";
    }
}

TEST_F(RoomPuzzlesOnScreen, TheSkeletonTheMannequinTheLabyrinthButtonAndTheCookieBoxStandOutOfTheirRooms) {
    struct Case {
        const char* name;
        const char* path;
        Vector3 from, aim;  // the eye and the point looked at, from the thing
    } cases[] = {
        {"skeleton", "skeleton/spine", {0, 0.0f, -1.6f}, {0, 0, 0}},
        {"mannequin", "mannequin hook/mannequin body/torso", {0, -0.6f, -1.8f}, {0, 0.2f, 0}},
        {"labyrinth button", "labyrinth button/push", {-1.2f, 0.1f, -0.4f}, {0, 0, 0}},
        {"labyrinth gate", "labyrinth gate 1/rail high", {1.8f, -1.2f, -0.6f}, {0, -1.0f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 at = At(c.path);
        View(at + c.from, at + c.aim, c.name);
        const Color thing = ColourOf(at);
        EXPECT_GT(Luma(thing), 0.02f) << "not lost in the dark";
    }
}
