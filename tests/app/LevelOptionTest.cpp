#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/scenes/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "platform/localization/Localization.h"
#include "progress/ShopManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "support/MenuClickTest.h"
#include "support/TestWorld.h"

namespace {

TEST(LevelOption, NamesOnlyAFileOfTheLevelsFolder) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string level;
    } cases[] = {
        {{"--level", "player_test"}, true, "player_test"},
        {{"--level", "school-2"}, true, "school-2"},
        {{"--level"}, false, ""},
        {{"--level", ""}, false, ""},
        {{"--level", "../secret"}, false, ""},
        {{"--level", "/etc/passwd"}, false, ""},
        {{"--level", "a.json"}, false, ""},
        {{"--level", "a b"}, false, ""},
    };
    for (const Case& c : cases) {
        GameApp::Options options;
        std::string error;
        EXPECT_EQ(GameApp::ParseOptions(c.args, options, error), c.ok) << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(options.level, c.level);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

class LevelSceneTest : public TestWorld {
protected:
    ~LevelSceneTest() override { GameScenes::SetGameLevel(""); }
};

TEST_F(LevelSceneTest, GameSceneStartsTheChildOnTheLevel) {
    GameScenes::SetGameLevel("player_test");
    GameScenes::RegisterAll(engine().scenes());
    engine().scenes().LoadScene(5);
    Step(5);
    ASSERT_TRUE(PlayersManager::instance);
    PlayerController* child = PlayersManager::instance->GetChild();
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->blocked);
    EXPECT_NEAR(child->transform().position().x, 6.0f, 0.1f);  // the level's "player start"
    EXPECT_NE(GameObject::Find("Book"), nullptr);
}

// Where the menus' play button leads: with no level named, the game scene is the school, the child waking
// in the dormitory upstairs.
TEST_F(LevelSceneTest, WithNoLevelNamedTheGameSceneOpensOnTheSchool) {
    GameScenes::RegisterAll(engine().scenes());
    engine().scenes().LoadScene(5);
    Step(5);
    EXPECT_NE(GameObject::Find("school"), nullptr);
    ASSERT_TRUE(PlayersManager::instance);
    PlayerController* child = PlayersManager::instance->GetChild();
    ASSERT_NE(child, nullptr);
    EXPECT_GT(child->transform().position().y, 3.6f);  // on the upper floor
    EXPECT_NEAR(child->transform().position().x, 5.0f, 0.1f);
}

// A run opened on a level, as the program starts it: through the logo and the configuration scene into
// the game scene, with the shop on its key and its button, and the game-over screen's way back to the
// main menu.
class LevelRunTest : public MenuClickTest {
protected:
    LevelRunTest() { Localization::LoadFolder(Localization::DefaultFolder()); }
    ~LevelRunTest() override { GameScenes::StartOn(""); }
};

TEST_F(LevelRunTest, ARunOpenedOnALevelHasTheShopAndLeadsBackToTheMainMenu) {
    GameScenes::StartOn("player_test");
    engine().scenes().LoadScene(0);
    Advance(10.0f);  // the logo, the configuration scene, the day text and the hand-over
    ASSERT_EQ(loads, (std::vector<int>{0, 1, 5}));
    GameUIController* ui = GameUIController::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(GameUIController::Shown(ui->shopButton));
    ShopManager* shop = ShopManager::instance;
    ASSERT_NE(shop, nullptr) << "no shop in a run on a level";
    GameObject* closeShop = shop->window->transform().Find("Panel")->gameObject();

    Tap(KeyCode::Tab);
    EXPECT_TRUE(shop->IsShopOpen()) << "Tab";
    Click("CloseButton", closeShop);
    ASSERT_FALSE(shop->IsShopOpen());
    Click("shopButton");
    EXPECT_TRUE(shop->IsShopOpen()) << "the shop button";
    Click("CloseButton", closeShop);
    ASSERT_FALSE(shop->IsShopOpen());

    ui->gameOver = true;
    ui->ShowGameOver();
    Advance(1.5f);
    Click("menuButton", ui->gameOverPanel.get());
    Advance(1.5f);
    EXPECT_EQ(loads.back(), 2) << "the game-over screen's menu button";
    EXPECT_NE(StartMenuManager::instance, nullptr);
}

// The start of a day greets the child with the level's own words: the school's "initial_message", the hall of
// doors its own, which each language table holds.
TEST_F(LevelSceneTest, ATrialLevelGreetsTheChildWithItsOwnText) {
    struct Case {
        const char* level;
        const char* term;
    } cases[] = {{"doors_hall", "doors_hall_message"}, {"player_test", "initial_message"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameScenes::SetGameLevel(c.level);
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().LoadScene(5);
        Step(2);
        ASSERT_TRUE(MessagesManager::instance);
        for (int i = 0; i < 60 * 12 && MessagesManager::instance->shownTerm != c.term; ++i) Step();
        EXPECT_EQ(MessagesManager::instance->shownTerm, c.term);
    }
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
    for (const std::string& language : Localization::GetAllLanguages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        EXPECT_TRUE(Localization::HasTranslation("doors_hall_message")) << language;
    }
}

}  // namespace
