#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/scenes/GameScenes.h"
#include "platform/core/SceneManager.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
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

}  // namespace
