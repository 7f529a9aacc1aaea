// A chapter's start drawn in a real window in the school: the camera on the slot's picture, the table's spin
// and the title card; and the tutorial's first step over the interface. With CLOISTER_SHOT_DIR set, each is
// also saved as a PNG to look at.
#include <cstdlib>
#include <string>

#include "app/scenes/GameScenes.h"
#include "chapters/TvBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/GrialBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "platform/physics/CharacterController.h"
#include "player/SimpleSmoothMouseLook.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TutorialController.h"
#include "support/ScreenTest.h"

namespace {

constexpr int W = 640, H = 360;

class ChapterScenesOnScreen : public ScreenTest {
protected:
    ChapterScenesOnScreen() : ScreenTest(W, H) {}
    void Open(const std::string& level) {
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        GameObject* managers = Make("Managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        DontDestroyOnLoad(managers);
        ShopManager::instance->GetShopItemDataByID(100)->state = ShopItemState::BOUGHT;  // the bunker open
        GameScenes::SetGameLevel(level);
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(5);
        Step(2);
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        Advance(7.0f);
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
        }
    }
    // How much of the screen's middle band is lit.
    float LitMiddle() {
        int lit = 0, n = 0;
        for (int y = H / 3; y < 2 * H / 3; y += 6)
            for (int x = 0; x < W; x += 6, ++n) lit += Luma(screen().PixelAt(x, y)) > 0.12f;
        return static_cast<float>(lit) / n;
    }
    GameUIController* ui = nullptr;
};

}  // namespace

TEST_F(ChapterScenesOnScreen, AChaptersStartTurnsToItsPictureSpinsTheTableAndShowsItsTitleCard) {
    Open("school");
    TvBehaviour* tv = TvBehaviour::instance;
    ASSERT_NE(tv, nullptr);
    tv->secretDoorLock->state = SecretDoorLockerWoodBehaviour::openState::CLOSED;
    PlayerController* child = PlayersManager::instance->GetChild();
    tv->grial_cup->gameObject()->SetActive(true);
    tv->grial_cup->Touched(true, false, nullptr);
    ASSERT_TRUE(child->hasObjectOnHand);
    // On the platform, facing the television.
    GameObject* platform = GameObject::Find("tv platform");
    ASSERT_NE(platform, nullptr);
    child->controller->Teleport(platform->transform().position() + Vector3::up() * (child->controller->height / 2));
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    look->desiredX = 0;
    look->desiredY = 8;
    Advance(0.5f);
    ASSERT_TRUE(tv->playerOnPlatform);
    tv->Touched(true, false, nullptr);
    ASSERT_TRUE(CinematicsManager::Showing());
    Advance(4.2f);  // the camera on the first slot's board and picture
    Keep("chapter-start-picture");
    EXPECT_GT(LitMiddle(), 0.02f);
    Advance(5.0f);  // the table turning
    Keep("chapter-start-spin");
    for (int i = 0; i < 20 && !GameUIController::Shown(ui->newChapterPanel); ++i) Advance(0.5f);
    Advance(1.0f);  // the title card faded in
    ASSERT_TRUE(GameUIController::Shown(ui->newChapterPanel));
    Keep("chapter-start-title");
    ASSERT_NE(ui->chapterTxt, nullptr);
    EXPECT_FALSE(ui->chapterTxt->text.empty());
    Advance(8.0f);
    EXPECT_FALSE(CinematicsManager::Showing());
    EXPECT_NE(tv->currentChapter, nullptr);
}

TEST_F(ChapterScenesOnScreen, TheTutorialsFirstStepShowsItsInstructionOverTheLookArea) {
    Open("player_test");
    GameObject* look = Make("look area");
    look->AddComponent<Image>();
    GameObject* t = Make("tutorial");
    VariablesGlobales::tutorialEnabled = true;
    auto* tutorial = t->AddComponent<TutorialController>();
    tutorial->cameraInteractionPanel = ui->hintsButtonParent;  // any drawn widget will do as the look area here
    tutorial->joystickPanel = ui->joystickUI;
    tutorial->joystickInteractionImage = ui->joystickUI;
    tutorial->crouchButton = ui->standupButton;
    tutorial->pauseButton = ui->pauseButton;
    Step(2);
    ASSERT_TRUE(tutorial->isEnabled);
    tutorial->CanStartTutorial();
    Advance(0.6f);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "tutorial_0");
    EXPECT_FALSE(GameUIController::Shown(ui->pauseButton));
    Keep("tutorial-look");
}
