// The program's start-up: logo, configuration scene, main menu, with the game's own scenes.
#include <vector>

#include "app/scenes/GameScenes.h"
#include "foundation/GameManager.h"
#include "foundation/MusicManager.h"
#include "foundation/TransitionManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/tween/TweenManager.h"
#include "platform/video/VideoPlayer.h"
#include "progress/DataSyncController.h"
#include "screens/LogoBehaviour.h"
#include "support/TestWorld.h"

namespace {

class StartupFlowTest : public TestWorld {
protected:
    StartupFlowTest() {
        sound.LoadLibrary(SoundLibrary::DefaultPath());
        GameScenes::RegisterAll(engine().scenes());
        engine().scenes().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) {
            loads.push_back(s->buildIndex());
            loadTimes.push_back(engine().unscaledTime());
        });
    }
    void RunSeconds(float s) { Advance(s, 1.0f / 60.0f); }

    TweenManager& tweens = runtime().tweens();
    SoundManager& sound = runtime().sound();
    std::vector<int> loads;
    std::vector<double> loadTimes;
};

TEST_F(StartupFlowTest, TheLogoLeadsThroughTheConfigurationSceneToTheMainMenu) {
    engine().scenes().LoadScene(0);
    RunSeconds(3.0f);
    ASSERT_EQ(loads, (std::vector<int>{0, 1, 2}));
    // The logo clip, then 0.35 s of fade to the configuration scene, then 0.1 s to the main menu.
    EXPECT_NEAR(loadTimes[1] - loadTimes[0], GameScenes::kLogoClipSeconds + 0.35, 0.06);
    EXPECT_NEAR(loadTimes[2] - loadTimes[1], 0.1, 0.04);
    EXPECT_EQ(GameManager::instance->lastScene, 2);
    EXPECT_FALSE(TransitionManager::instance->loading);
    EXPECT_EQ(sound.currentPlaylistName(), "Menu Music");
    EXPECT_EQ(sound.currentSongName(), "music_mainmenu_01");
}

TEST_F(StartupFlowTest, ABrokenLogoVideoHandsOverAsItsEndWould) {
    engine().scenes().LoadScene(0);
    Step();
    auto* logo = GameObject::Find("Logo");
    ASSERT_NE(logo, nullptr);
    logo->GetComponent<VideoPlayer>()->clip.length = 0.0f;  // no frames: the prepare fails
    RunSeconds(1.0f);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2}));
}

TEST_F(StartupFlowTest, ThePlayMenuKeepsTheMenuSongAndTheGameSceneStartsWithoutMusic) {
    engine().scenes().LoadScene(0);
    RunSeconds(3.0f);
    ASSERT_EQ(loads.back(), 2);
    const float songTime = sound.currentSongTime();

    // The play menu (build index 3): sounds stop, the main menu's song goes on where it was.
    PlayingSound chase = sound.PlaySound("persecution_high");
    GameManager::instance->OnLoadScene(3);
    RunSeconds(1.0f);
    ASSERT_EQ(loads.back(), 3);
    EXPECT_FALSE(chase.IsPlaying());
    EXPECT_EQ(sound.currentPlaylistName(), "Menu Music");
    EXPECT_TRUE(sound.IsSongPlaying("music_mainmenu_01"));
    EXPECT_GT(sound.currentSongTime(), songTime + 0.9f);

    // The game scene (build index 5): sounds stop and the game playlist is chosen but not played.
    PlayingSound stinger = sound.PlaySound("gameplay_stinger");
    GameManager::instance->OnLoadScene(5);
    RunSeconds(1.0f);
    ASSERT_EQ(loads.back(), 5);
    EXPECT_FALSE(stinger.IsPlaying());
    EXPECT_EQ(sound.currentPlaylistName(), "Game Music");
    EXPECT_EQ(sound.currentSongName(), "");
    EXPECT_FALSE(sound.IsSongPlaying("music_mainmenu_01"));
}

// A failed login is tried again within seconds at first, then at most once a minute: the
// configuration scene gives the synchroniser its retry table.
TEST_F(StartupFlowTest, AFailedLoginIsRetriedWithinSecondsThenOnceAMinute) {
    engine().scenes().LoadScene(0);
    RunSeconds(3.0f);
    DataSyncController* sync = DataSyncController::instance;
    ASSERT_NE(sync, nullptr);
    struct Case {
        int attempts;
        float atLeast, atMost;  // s
    };
    for (Case c : {Case{1, 1, 10}, Case{2, 1, 15}, Case{5, 5, 60}, Case{12, 60, 60}, Case{1000, 60, 60}, Case{1 << 30, 60, 60}}) {
        sync->triesAmount = c.attempts;
        EXPECT_GE(sync->GetTryRate(), c.atLeast) << c.attempts;
        EXPECT_LE(sync->GetTryRate(), c.atMost) << c.attempts;
    }
    float last = 0;
    for (int attempts = 1; attempts <= 20; ++attempts) {
        sync->triesAmount = attempts;
        EXPECT_GE(sync->GetTryRate(), last) << "the wait never shortens: " << attempts;
        last = sync->GetTryRate();
    }
}

}  // namespace
