// The child's tools in the school drawn in a window, each used by its own key as a player would: Z fires
// the gum gun, H puts the boots on, R switches the mask's power on and shows its arc and decal, Space
// jumps to the decal, and Z again glues the nun. With CLOISTER_SHOT_DIR set, each moment is also saved
// there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ai/ZombieBehaviour.h"
#include "app/scenes/GameScenes.h"
#include "platform/level/LevelRoot.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/GumgunTakeable.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/ShootBehaviour.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableBootsOfHaste.h"
#include "screens/GameUIController.h"
#include "services/GDPRWindowController.h"
#include "support/ClickWorld.h"
#include "support/ScreenTest.h"
#include "support/TutorialDone.h"

namespace {

class ToolsOnScreen : public ClickWorldOf<ScreenTest> {
protected:
    ToolsOnScreen() : ClickWorldOf<ScreenTest>(640, 360) {}
    void SetUp() override {
        ClickWorldOf<ScreenTest>::SetUp();
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        FinishedTheTutorial();  // a returning player: the run is the tools', not the tutorial's
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        engine().scenes().LoadScene(5);
        Advance(1.5f);
        Advance(7.0f);  // the first day text, then the hand-over
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        child = PlayersManager::instance->GetChild();
        ASSERT_NE(child, nullptr);
        ASSERT_FALSE(child->blocked);
        root = GameObject::FindObjectOfType<LevelRoot>();
        ASSERT_NE(root, nullptr);
        start = child->transform().position() - Vector3::up() * (PlayerController::kStandHeight / 2);
        startYaw = child->transform().eulerAngles().y;
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/tools " + name + ".png", error);
        }
    }
    // The child at `feet` looking along `yaw`, `pitch` degrees down.
    void Stand(const Vector3& feet, float yaw, float pitch = 0) {
        child->controller->Teleport(feet + Vector3::up() * (PlayerController::kStandHeight / 2));
        SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
        look->desiredX = yaw;
        look->desiredY = pitch;
        child->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        look->transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
        Step(3);
    }
    // The level's item, shown, lying just ahead of him, taken with the action key.
    template <class T>
    T* TakeAhead(const std::string& name) {
        GameObject* go = root->Placed(name);
        EXPECT_NE(go, nullptr) << name;
        go->SetActive(true);
        const Transform& eye = SimpleSmoothMouseLook::instance->transform();
        go->transform().SetPosition(eye.position() + eye.forward() * 0.8f);
        if (auto* rb = go->GetComponent<Rigidbody>()) rb->isKinematic = true;
        for (int i = 0; i < 30 && !GameUIController::Shown(ui->actionButton); ++i) Step();
        Tap(KeyCode::E);
        Step(2);
        return go->GetComponent<T>();
    }

    // The level's mask worn, its power unlocked; the power.
    MaskPowerBehaviour* WearTheMaskWithItsPower() {
        GameObject* mask = root->Placed("mask");
        EXPECT_NE(mask, nullptr);
        if (!mask) return nullptr;
        mask->SetActive(false);
        ui->takeableMask = mask->GetComponent<TakeableObject>();
        ui->OnWearMask();
        MaskPowerBehaviour* power = MaskPowerBehaviour::instance;
        EXPECT_NE(power, nullptr);
        if (power) power->OnEnableMaskPowerEnabled();
        return power;
    }

    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
    LevelRoot* root = nullptr;
    Vector3 start;  // his feet at the day's start
    float startYaw = 0;
};

TEST_F(ToolsOnScreen, EachToolIsUsedByItsOwnKey) {
    Advance(8.0f);  // the day's first message goes
    // The gum gun in the start room: Z.
    Stand(start, startYaw, 20);
    auto* gun = TakeAhead<GumgunTakeable>("gum gun");
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(child->Holds() && child->objectOnHand == gun);
    EXPECT_TRUE(GameUIController::Shown(ui->shootButton));
    Stand(start, startYaw, -4);
    Tap(KeyCode::Z);
    ASSERT_EQ(gun->lastShots().size(), 1u);
    Step(6);
    Keep("1 gum ball");
    int used = 0;
    for (const GumBallData& b : gun->gumBalls) used += b.used;
    EXPECT_EQ(used, 1);
    Tap(KeyCode::Q);  // dropped

    // The boots: H puts them on and shows the steps left.
    Stand(start, startYaw, 20);
    auto* boots = TakeAhead<TakeableBootsOfHaste>("boots of haste");
    ASSERT_NE(boots, nullptr);
    ASSERT_TRUE(GameUIController::Shown(ui->startBootsButton));
    Tap(KeyCode::H);
    EXPECT_TRUE(child->movement->usingBoots);
    EXPECT_TRUE(GameUIController::Shown(ui->boots_countdown));
    Keep("2 boots on");

    // The mask worn and its power unlocked: R aims it, Space jumps to the decal.
    MaskPowerBehaviour* power = WearTheMaskWithItsPower();
    ASSERT_NE(power, nullptr);
    Stand({-12, 0, 20}, 270, 10);
    ASSERT_TRUE(GameUIController::Shown(ui->activateMaskPower));
    Tap(KeyCode::R);
    Step(3);
    ASSERT_TRUE(power->canJump);
    Keep("3 mask power aimed");
    const Vector3 from = child->transform().position();
    const Vector3 target = power->predictedPosition;
    Tap(KeyCode::Space);
    Step(30);
    Keep("4 mask power jumped");
    Vector3 flown = child->transform().position() - from;
    flown.y = 0;
    Vector3 meant = target - from;
    meant.y = 0;
    EXPECT_GT(flown.magnitude(), meant.magnitude() * 0.8f);

    // Back in the start room with the gun, the mask off: the nun across the room, her back to him, is
    // glued by a ball thrown up at her.
    Tap(KeyCode::R);
    ui->OnUnwearMask();
    Stand(start, startYaw, 20);
    ASSERT_EQ(TakeAhead<GumgunTakeable>("gum gun"), gun);
    ZombieBehaviour* nun = ZombieBehaviour::instance.get();
    ASSERT_NE(nun, nullptr);
    Vector3 ahead = SimpleSmoothMouseLook::instance->transform().forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    nun->SetSimulatedPosition(start + ahead * 1.8f + Vector3::up() * 0.8f);
    nun->transform().SetRotation(Quaternion::LookRotation(ahead));
    Stand(start, startYaw, -15);
    Tap(KeyCode::Z);
    auto glued = [nun] { return nun->gumHead->activeSelf() || nun->gumBody->activeSelf() || nun->gumFeet->activeSelf(); };
    for (int i = 0; i < 40 && !glued(); ++i) Step();
    EXPECT_TRUE(glued());
    Keep("5 gum on the nun");
}

}  // namespace

namespace {

// With the mask worn and its power aiming, the gun in the hand still fires with Z, and the power keeps aiming.
TEST_F(ToolsOnScreen, TheShootKeyFiresTheGunWhileTheMaskPowerAims) {
    Advance(8.0f);
    MaskPowerBehaviour* power = WearTheMaskWithItsPower();
    ASSERT_NE(power, nullptr);
    Stand(start, startYaw, 20);
    auto* gun = TakeAhead<GumgunTakeable>("gum gun");
    ASSERT_NE(gun, nullptr);
    ASSERT_TRUE(child->Holds() && child->objectOnHand == gun);
    Stand(start, startYaw, 10);
    ASSERT_TRUE(GameUIController::Shown(ui->activateMaskPower));
    Tap(KeyCode::R);
    Step(3);
    ASSERT_TRUE(power->activated);
    ASSERT_TRUE(GameUIController::Shown(ui->shootButton));
    Keep("6 gun with the mask power on");
    Tap(KeyCode::Z);
    EXPECT_EQ(gun->lastShots().size(), 1u) << "Z fired no gum ball";
    EXPECT_TRUE(power->activated);
}

}  // namespace

namespace {

// The boards as the child meets them: each, in view, is what the action key would work.
TEST_F(ToolsOnScreen, TheBoardsStandOverTheCrawlGapAndTheLiftShutter) {
    Advance(8.0f);
    struct Case {
        const char* board;
        Vector3 feet;
        float yaw, pitch;
    } cases[] = {{"labyrinth board", {22.0f, -3.6f, 10.6f}, 0, 30}, {"lift board", {11.0f, 0, 3.0f}, 180, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        GameObject* board = root->Placed(c.board);
        ASSERT_NE(board, nullptr);
        Stand(c.feet, c.yaw, c.pitch);
        Step(20);
        EXPECT_EQ(child->current.get(), board->GetComponent<TouchableElement>());
        EXPECT_TRUE(GameUIController::Shown(ui->actionButton));
        Keep(std::string("7 ") + c.board);
    }
}

}  // namespace
