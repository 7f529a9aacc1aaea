// Global settings loaded at start, and the day counter of a run.
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/localization/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/GameUIController.h"
#include "screens/SettingsController.h"
#include "support/TestWorld.h"

namespace {

using V = VariablesGlobales;

class SettingsLoadTest : public TestWorld {
protected:
    // Adding the component is enough to load the settings: the tests read the results without a
    // step in between, so the load has to happen within AddComponent.
    void CreateController() { Make("Managers")->AddComponent<SettingsController>(); }
    SoundManager& sound = runtime().sound();
};

TEST_F(SettingsLoadTest, TheTextsStartInTheLanguageStoredByAnEarlierRun) {
    ASSERT_TRUE(Localization::LoadTable(R"({"language": "English", "terms": {"hide": "Hide"}})", "en"));
    ASSERT_TRUE(Localization::LoadTable(R"({"language": "Spanish", "terms": {"hide": "Esconderse"}})", "es"));
    // Klingon has no table, so the texts stay in the language that was current before the load.
    const struct {
        const char* stored;
        const char* texts;
    } cases[] = {{"Spanish", "Esconderse"}, {"Klingon", "Hide"}, {"", "Hide"}};
    for (const auto& c : cases) {
        // Spanish from the first pass would otherwise still be current when the Klingon case
        // checks for the English text.
        Localization::SetCurrentLanguage("English");
        PlayerPrefs::SetString("lang", c.stored);
        SettingsController* settings = Make("Managers")->AddComponent<SettingsController>();
        EXPECT_EQ(Localization::GetTranslation("hide"), c.texts) << "stored \"" << c.stored << "\"";
        // The stored name is kept as it is, even when no table matches it: the second pass holds
        // Klingon while the texts are English.
        EXPECT_EQ(*V::currentLanguage, c.stored);
        // Removed at once, so the next pass does not create its controller beside this one.
        engine().DestroyImmediate(settings->gameObject());
    }
}

TEST_F(SettingsLoadTest, AnEmptyStoreGivesTheDefaultsWithMusicOnAndAnEmptyLanguage) {
    CreateController();
    EXPECT_TRUE(V::musicEnabled);
    ASSERT_TRUE(V::currentLanguage.has_value());
    EXPECT_EQ(*V::currentLanguage, "");
    EXPECT_FALSE(V::soundEnabled);
    EXPECT_FLOAT_EQ(V::musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(V::soundVolume, 0.5f);
    EXPECT_EQ(V::difficultyMode, 1);
    EXPECT_EQ(V::qualityMode, 1);
    EXPECT_TRUE(V::tutorialEnabled);
    EXPECT_TRUE(V::bloodEnabled);
    EXPECT_FALSE(V::ownName);
    EXPECT_FALSE(V::skipIntro);
    EXPECT_EQ(V::plays, 0);
    EXPECT_FLOAT_EQ(V::distanceToInteract, 1.5f);
    EXPECT_EQ(V::escapeType, -1);
    // The volumes are stored for the next launch.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_volume"), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_volume"), 0.5f);
}

TEST_F(SettingsLoadTest, StoredSettingsAreCopiedAndTheVolumesApplied) {
    // Each value differs from what an empty store gives, such as 4 against 1 for diff, so a
    // setting that is not copied fails its check.
    PlayerPrefs::SetString("lang", "Spanish");
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::SetFloat("music_volume", 0.25f);
    PlayerPrefs::SetInt("sound", 1);
    PlayerPrefs::SetFloat("sound_volume", 0.75f);
    PlayerPrefs::SetInt("diff", 4);
    PlayerPrefs::SetInt("quality", 2);
    PlayerPrefs::SetInt("tutorial", 0);
    PlayerPrefs::SetInt("blood", 0);
    PlayerPrefs::SetInt("ownname", 1);
    PlayerPrefs::SetInt("skipintro", 1);
    PlayerPrefs::SetInt("plays", 7);
    CreateController();
    EXPECT_EQ(V::currentLanguage.value_or("?"), "Spanish");
    EXPECT_FALSE(V::musicEnabled);
    EXPECT_FLOAT_EQ(V::musicVolume, 0.25f);
    EXPECT_TRUE(V::soundEnabled);
    EXPECT_FLOAT_EQ(V::soundVolume, 0.75f);
    EXPECT_EQ(V::difficultyMode, 4);
    EXPECT_EQ(V::qualityMode, 2);
    EXPECT_FALSE(V::tutorialEnabled);
    EXPECT_FALSE(V::bloodEnabled);
    EXPECT_TRUE(V::ownName);
    EXPECT_TRUE(V::skipIntro);
    EXPECT_EQ(V::plays, 7);
    // The music volume goes to the playlists and the sound volume to the master; 0.25 and 0.75
    // differ, so a swap would show.
    EXPECT_FLOAT_EQ(sound.playlistMasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(sound.masterVolume(), 0.75f);
}

TEST_F(SettingsLoadTest, OnlyTheStoredValueOneMeansOn) {
    // A plain conversion to bool would read 2 and -1 as on; the load has to compare with 1.
    for (int stored : {0, 2, -1}) {
        PlayerPrefs::SetInt("blood", stored);
        PlayerPrefs::SetInt("music", stored);
        // Both settings are on with an empty store. Without the reset, a false left by the
        // previous pass could hide a load that wrote nothing.
        V::ResetToDefaults();
        CreateController();
        EXPECT_FALSE(V::bloodEnabled) << stored;
        EXPECT_FALSE(V::musicEnabled) << stored;
    }
}

TEST(VariablesGlobalesTest, DreamModeIsNoneOfTheDifficulties) {
    for (int d = 0; d <= 4; ++d)
        EXPECT_FALSE(VariablesGlobales::IsDifficulty(VariablesGlobales::kDreamMode, static_cast<Difficulty>(d)));
}

class RunDaysTest : public TestWorld {
protected:
    RunDaysTest() {
        // Both components sit on one object of the current scene, so the scene change below takes
        // them away together.
        GameObject* level = Make("Level");
        progress = level->AddComponent<ProgressManager>();
        ui = level->AddComponent<GameUIController>();
    }
    ProgressManager* progress;
    GameUIController* ui;
};

TEST_F(RunDaysTest, TheDayCounterReadsAsAbsentOnceTheGameSceneIsGone) {
    // The new scene builds nothing, so no new component can set the instances again.
    engine().scenes().Register(2, "Menu", [](Scene&) {});
    engine().scenes().LoadScene(2);
    Step();
    EXPECT_EQ(ProgressManager::instance, nullptr);
    EXPECT_EQ(GameUIController::instance, nullptr);
}

}  // namespace
