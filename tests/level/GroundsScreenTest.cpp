// The parking drawn in a window: the laundry van parked by the garage with its back doors open, the driver
// nun behind it with a basket, seen from the parking at a child's eye height. The van's cream body and the
// nun's slate-blue habit and white apron show; the hunting nun's near-black habit is nowhere. With
// CLOISTER_SHOTS set to a folder, the view is also saved there as a PNG file to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ai/NunDriverController.h"
#include "ai/ZombieBehaviour.h"
#include "level/GameComponents.h"
#include "level/GarageElevatorBehaviour.h"
#include "level/LaundryCarController.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/animation/Animation.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"

namespace {

class GroundsScreenTest : public ScreenTest {
protected:
    GroundsScreenTest() : ScreenTest(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(),
                                        scene());
        ASSERT_TRUE(built.ok()) << testlevels::Joined(built.errors);
        ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
        GameObject* eye = Make("eye");
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 65;
        camera->nearClipPlane = 0.05f;
        camera->farClipPlane = 60;
    }

    LevelBuilder::Result built;
    Camera* camera = nullptr;
};

TEST_F(GroundsScreenTest, TheVanParkedByTheGarageWithTheDriverNunAtItsBack) {
    LaundryCarController* van = LaundryCarController::instance.get();
    NunDriverController* driver = NunDriverController::instance.get();
    ASSERT_NE(van, nullptr);
    ASSERT_NE(driver, nullptr);
    // Parked: the end of its drive in; the back doors open; she stands behind it with a clean basket.
    van->anim->Play("enter");
    van->anim->GetState("enter")->SetNormalizedTime(1);
    Step(2);
    van->OpenBackDoor();
    driver->transform().SetParent(nullptr, true);
    driver->SetSimulatedPosition(driver->carBackPosition->transform().position() + Vector3(-0.3f, 0.8f, 0.6f));
    driver->transform().SetEulerAngles({0, 200, 0});
    driver->cesta->SetActive(true);
    driver->cleanClothWearing->SetActive(true);
    driver->anim->Play("idle_basket");
    Step(40);

    camera->transform().SetPosition({65.6f, 1.4f, 14.2f});
    camera->transform().SetEulerAngles({7, 214, 0});
    Step(2);
    SaveShotIfAsked("parking van");
    int cream = 0, slate = 0, n = 0;
    double sum = 0;
    for (int y = 0; y < 360; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const Color c = screen().PixelAt(x, y);
            sum += Luma(c);
            ++n;
            // The van's body under the lamps: a pale warm grey.
            cream += Luma(c) > 0.18f && c.r >= c.b && c.r - c.b < 0.25f;
            // Her habit: blue above red.
            slate += c.b > c.r + 0.02f && c.b > 0.05f;
        }
    EXPECT_GT(sum / n, 0.03);  // not black
    EXPECT_GT(cream, n / 50) << "the van is not in view";
    EXPECT_GT(slate, 30) << "her habit is not in view";

    // Inside the garage: the lift with the dirty baskets on its top shelf, the alarm on its front, her chair.
    for (const Ref<GameObject>& b : GarageElevatorBehaviour::instance->cestasArribaSucias) b->SetActive(true);
    camera->transform().SetPosition({76.5f, 1.5f, 11.5f});
    camera->transform().SetEulerAngles({12, 235, 0});
    Step(2);
    SaveShotIfAsked("garage lift");
    double inside = 0;
    for (int y = 0; y < 360; y += 4)
        for (int x = 0; x < 640; x += 4) inside += Luma(screen().PixelAt(x, y));
    EXPECT_GT(inside / (90 * 160), 0.03);
}

// The two nuns side by side under a parking lamp: the driver's slate-blue habit, white apron and blue scarf
// against the hunting nun's near-black habit.
TEST_F(GroundsScreenTest, TheDriverNunIsToldApartFromTheHuntingNunAtAGlance) {
    Step(2);  // the hunting nun's figure is built as the level starts
    NunDriverController* driver = NunDriverController::instance.get();
    ZombieBehaviour* hunter = ZombieBehaviour::instance.get();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(hunter, nullptr);
    const Vector3 lamp(56.0f, 0, 16.0f);  // a lamp post of the parking
    driver->transform().SetParent(nullptr, true);
    driver->SetSimulatedPosition(lamp + Vector3(2.2f, 0.8f, 1.2f));
    driver->transform().SetEulerAngles({0, 180, 0});
    driver->anim->Play("idle1");
    hunter->PlaceFeetAt(lamp + Vector3(1.0f, 0, 1.2f));
    hunter->transform().SetEulerAngles({0, 180, 0});
    Step(30);
    camera->transform().SetPosition(lamp + Vector3(1.6f, 1.2f, -2.2f));
    camera->transform().SetEulerAngles({5, 0, 0});
    Step(2);
    SaveShotIfAsked("two nuns");
    // The figures, the hunting nun on the left and the driver on the right: how light each body is, and how
    // much of each head is blue (the driver's scarf).
    const auto measure = [&](int x0, int x1, int y0, int y1, bool blue) {
        double v = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const Color c = screen().PixelAt(x, y);
                v += blue ? (c.b > c.r + 0.02f ? 1.0 : 0.0) : Luma(c);
            }
        return v / n;
    };
    const double hunterBody = measure(245, 295, 120, 250, false), driverBody = measure(345, 395, 120, 250, false);
    const double hunterHead = measure(255, 285, 95, 112, true), driverHead = measure(355, 385, 95, 112, true);
    EXPECT_GT(driverBody, hunterBody + 0.05) << hunterBody << " " << driverBody;
    EXPECT_GT(driverHead, hunterHead + 0.2) << hunterHead << " " << driverHead;
}

}  // namespace
