// Three of the level's cut-scenes drawn in a real window on a run of the school started at the logo: the
// new day before the dormitory's blackboard, the main-door escape out on the drive, and the cemetery game
// over by the grave. Each frame is the cinematic view, lit, not a blank screen. With CLOISTER_SHOT_DIR set,
// each is also saved as a PNG to look at.
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/Camera.h"
#include "player/SimpleSmoothMouseLook.h"
#include "progress/ShopManager.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "support/MenuOnScreen.h"
#include "support/TutorialDone.h"

namespace {

constexpr int W = 640, H = 360;

class CutScenesOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        Open(0);
        Advance(3.0f);
        ASSERT_NE(ShopManager::instance, nullptr);
    }
    void School() {
        FinishedTheTutorial();  // a returning player
        Open(5);
        cinematics = CinematicsManager::instance;
        ASSERT_NE(cinematics, nullptr);
        ASSERT_NE(cinematics->cam, nullptr);
    }
    // Part of the picture shows something: pixels brighter than the night.
    int Lit() { return Count(Rect(0, 0, W, H), [](const Color& c) { return Luma(c) > 0.06f; }); }
    void AwaitHandOver() {
        for (int i = 0; i < 60 * 20 && !(GameUIController::Shown(GameUIController::instance->pauseButton) &&
                                          !CinematicsManager::Showing());
             ++i)
            Step();
    }

    CinematicsManager* cinematics = nullptr;
};

}  // namespace

TEST_F(CutScenesOnScreen, TheNewDayTheMainDoorEscapeAndTheCemeteryGameOverAreDrawnFromTheirCameras) {
    School();
    // The first day text, then the new day's scene before the blackboard.
    Advance(6.8f);
    ASSERT_TRUE(CinematicsManager::Showing());
    EXPECT_LT(Vector3::Distance(SimpleSmoothMouseLook::instance->transform().position(), cinematics->camRootStartPosition), 0.3f);
    Keep("cutscene-new-day");
    EXPECT_GT(Lit(), W * H / 50) << "the blackboard's wall is seen";

    AwaitHandOver();
    ASSERT_FALSE(CinematicsManager::Showing());
    cinematics->PrepareExitSchoolCinematic();
    Advance(7.0f);  // out on the drive, turned back to the school
    EXPECT_TRUE(cinematics->cam->isActiveAndEnabled());
    EXPECT_FALSE(cinematics->gameCam->isActiveAndEnabled());
    Keep("cutscene-main-door-escape");
    EXPECT_GT(Lit(), W * H / 50) << "the school's front is seen from the drive";

    // A new run, lost in the cemetery.
    School();
    Advance(6.0f);
    AwaitHandOver();
    cinematics->StartCemeteryGameOverCinematic();
    Advance(1.0f + 3.0f + 0.5f + 4.0f);  // fallen by the grave, before the game-over screen
    EXPECT_TRUE(cinematics->cam->isActiveAndEnabled());
    EXPECT_TRUE(cinematics->tumbaCemeteryForGameOver->activeSelf());
    Keep("cutscene-cemetery-game-over");
    EXPECT_GT(Lit(), W * H / 100) << "the nun is seen over the grave";
}
