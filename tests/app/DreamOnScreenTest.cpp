// A dream run drawn in a window, from the game scene's own assembly: after the first day's blackboard the
// first letter floats before the child's bed, glowing, with the timer and the letter row at the top of the
// screen; walked into, it fades and its letter in the row lights up. With CLOISTER_SHOT_DIR set, each
// moment is also saved there as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/scenes/GameScenes.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/localization/Localization.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"
#include "services/GDPRWindowController.h"
#include "support/ClickWorld.h"
#include "support/ScreenTest.h"

namespace {

class DreamOnScreen : public ClickWorldOf<ScreenTest> {
protected:
    DreamOnScreen() : ClickWorldOf<ScreenTest>(640, 360) {}
    void SetUp() override {
        ClickWorldOf<ScreenTest>::SetUp();
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(0);
        Advance(3.0f);
        VariablesGlobales::difficultyMode = VariablesGlobales::kDreamMode;
        engine().scenes().LoadScene(5);
        Advance(1.5f);
        dream = DreamModeManager::instance;
        ASSERT_NE(dream, nullptr);
        // The day text, then the blackboard, then the hand-over that starts the run.
        for (int i = 0; i < 60 * 30 && dream->state == DreamModeManager::RunState::NotStarted; ++i) Step();
        ASSERT_EQ(dream->state, DreamModeManager::RunState::Running);
        ui = GameUIController::instance;
        child = PlayersManager::instance->GetChild();
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/dream " + name + ".png", error);
        }
    }
    // The brightest luma in a square of 2r+1 pixels about a screen point.
    float Brightest(const Vector3& at, int r) {
        float best = 0;
        for (int dx = -r; dx <= r; dx += 2)
            for (int dy = -r; dy <= r; dy += 2)
                best = std::max(best, Luma(screen().PixelAt(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy)));
        return best;
    }

    DreamModeManager* dream = nullptr;
    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
};

TEST_F(DreamOnScreen, TheFirstLetterFloatsBeforeTheBedUnderTheTimerAndLightsItsLetterWhenTaken) {
    const LetterItem& first = dream->letterItems.front();
    Camera* eye = SimpleSmoothMouseLook::instance->gameObject()->GetComponent<Camera>();
    ASSERT_NE(eye, nullptr);
    Advance(1.0f);  // it has turned to face him
    const Vector3 onScreen = eye->WorldToScreenPoint(first.letterCube->transform().position());
    ASSERT_GT(onScreen.z, 0) << "in front of him";
    Keep("1 letter and timer");
    EXPECT_GT(Brightest(onScreen, 14), 0.45f) << "the letter glows in the dark dormitory";
    ASSERT_TRUE(GameUIController::Shown(ui->dreamModeUI));
    EXPECT_EQ(ui->dreamTimerLabel->text.substr(0, 3), "02:");
    const Rect& bar = ui->dreamModeUI->GetComponent<RectTransform>()->screenRect();
    EXPECT_GT(bar.width, 100);

    // Walked into: the row's D takes the found colour, and two seconds on the letter is gone.
    driver.PressKey(KeyCode::W);
    for (int i = 0; i < 120 && !first.taken; ++i) Step();
    driver.ReleaseKey(KeyCode::W);
    ASSERT_TRUE(first.taken);
    Step(10);
    Keep("2 letter taken");
    EXPECT_EQ(first.letterText->color, dream->opaqueLetter);
    Advance(2.2f);
    EXPECT_FALSE(first.letterCube->activeSelf());
}

}  // namespace
