// The game manager's developer operation: deleting every preference.
#include <gtest/gtest.h>

#include "foundation/DeveloperMode.h"
#include "foundation/GameManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

class GameManagerTest : public TestWorld {
protected:
    GameManagerTest() { manager = Make("Managers")->AddComponent<GameManager>(); }
    // The flag is static and outlives the fixture, so it is put back to false here; otherwise a
    // later test in the same process would start with the developer setting on.
    ~GameManagerTest() override { DeveloperMode::enabled = false; }
    GameManager* manager = nullptr;
};

// The same call is made twice on the same stored values and only the flag differs, so the first
// half proves the guard and the second proves that the deletion works, for an integer and a string
// key alike.
TEST_F(GameManagerTest, DeletePrefsDeletesNothingUnlessTheDeveloperSettingIsOn) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("playerid", "7");

    DeveloperMode::enabled = false;  // as every player has it
    manager->DeletePrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("playerid"), "7");

    DeveloperMode::enabled = true;
    manager->DeletePrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("playerid"));
}

}  // namespace
