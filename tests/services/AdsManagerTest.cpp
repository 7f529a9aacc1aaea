/*
 * Checks when adverts may show, what they pay and what they leave behind, using a scripted ad
 * service that records each show and plays back the events a real one would send. A test moves the
 * game clock or calls AdsManager or the mediation, then reads the list of shows and the last
 * placement. Paced interstitials follow nextAdTime, while the start-up advert and the ghost-mode
 * cycle run on waits of their own. One fixture begins after the start-up advert, the other before
 * the managers exist. Several tests set nextAdTime in the past so that only the condition under
 * test can hold an advert back.
 */
#include <string>
#include <vector>

#include "platform/audio/SoundManager.h"
#include "screens/GameUIController.h"
#include "services/GDPRWindowController.h"
#include "services/ServicesWorld.h"

namespace {
using Kind = ScriptedAdService::Kind;
using AdEvent = AdMediationService::AdEvent;
}  // namespace

class AdsManagerTest : public ServicesWorld {
protected:
    // The managers of an install whose consent question is answered, with the start-up advert
    // already shown and forgotten.
    void SetUp() override {
        // The answer is stored before the managers start, because the start-up advert waits for it
        // and the check below needs that advert to have come.
        PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
        MakeManagers();
        OpenAnalyticsGate();
        Advance(0.6f);
        ASSERT_EQ(services.ads.shows.size(), 1u) << "the start-up advert";
        EXPECT_EQ(mediation->lastPlacement, "startup");
        // Emptying the list lets the tests count shows from zero.
        services.ads.shows.clear();
    }
    // Game time as a float, on the same scale as nextAdTime.
    float Now() { return static_cast<float>(engine().time()); }
    // The placements of the "ShowAd" reports, as "type=placement".
    std::vector<std::string> AdReports() {
        // Keeps the order in which the reports were sent. The first parameter of a report carries
        // the advert type as its name and the placement as its string value.
        std::vector<std::string> out;
        for (auto& r : services.analytics.Find("event", "ShowAd"))
            out.push_back(r.parameters[0].name + "=" + std::get<std::string>(r.parameters[0].value));
        return out;
    }
};

// A shown advert sets the next one from the moment it shows, not from when it was due: 10 s late
// still gives 75 s. The wait drops to 60 s for one that is 40 s late, while 30 s late keeps 75. A
// check that shows nothing leaves nextAdTime alone, so an advert 10 s overdue stays at -10.
TEST_F(AdsManagerTest, PacedInterstitialFollowsTheClockReadinessRemoveAdsAndALostRun) {
    struct Case {
        const char* what;
        float late;  // s the advert is already due (negative: not yet)
        bool ready, removeAds, runLost;
        bool shown;
        float gapAfter;  // nextAdTime - now afterwards (for a case that is not shown: -late)
    };
    const Case cases[] = {
        {"not due yet", -10, true, false, false, false, 10},
        {"just due", 0, true, false, false, true, 75},
        {"10 s late", 10, true, false, false, true, 75},
        {"30 s late", 30, true, false, false, true, 75},
        {"40 s late", 40, true, false, false, true, 60},
        {"not ready", 10, false, false, false, false, -10},
        {"remove-ads owned", 10, true, true, false, false, -10},
        {"run lost", 10, true, false, true, false, -10},
    };
    for (const Case& c : cases) {
        services.ads.shows.clear();
        services.ads.interstitialReady = c.ready;
        // Set on every row, so that the row after the remove-ads one starts without it.
        VariablesGlobales::SetRemoveAdsBought(c.removeAds);
        GameObject* level = nullptr;
        if (c.runLost) {
            level = Make("Level");
            level->AddComponent<GameUIController>()->gameOver = true;
        }
        // Set right before the check with no frame between, so the gap afterwards can be compared
        // to a thousandth of a second.
        ads->nextAdTime = Now() - c.late;
        ads->CheckAd("dayover");
        EXPECT_EQ(services.ads.shows.size(), c.shown ? 1u : 0u) << c.what;
        if (c.shown) EXPECT_EQ(mediation->lastPlacement, "dayover") << c.what;
        EXPECT_NEAR(ads->nextAdTime - Now(), c.gapAfter, 1e-3) << c.what;
        if (level) {
            // The flag is lowered before the level goes, because a lost run holds adverts back
            // even after its scene is destroyed.
            GameUIController::instance->gameOver = false;
            Object::Destroy(level);
            Step();
        }
    }
}

// The pacing clock starts at 60 s. The set-up uses 0.6 s, so the second check falls near 58.6 s
// and shows nothing, and the third near 60.6 s shows one advert.
TEST_F(AdsManagerTest, NoPacedAdvertInTheFirstMinuteOfGameClock) {
    ads->CheckAd("dayover");
    Advance(58.0f);
    ads->CheckAd("dayover");
    EXPECT_TRUE(services.ads.shows.empty());
    Advance(2.0f);
    ads->CheckAd("dayover");
    EXPECT_EQ(services.ads.shows.size(), 1u);
}

TEST_F(AdsManagerTest, BackToMenuAfterALostRunShowsNothingUntilTheNextLevelStarts) {
    // The advert is 10 s overdue throughout, so the lost run is the only thing that can hold it
    // back.
    ads->nextAdTime = Now() - 10;
    GameObject* level = Make("Level");
    level->AddComponent<GameUIController>()->gameOver = true;
    ads->CheckAd("gameover");
    Object::Destroy(level);  // the game scene goes
    Step();
    ads->OnBackToMenu();
    EXPECT_TRUE(services.ads.shows.empty()) << "the lost run holds back \"backtomenu\"";

    GameObject* next = Make("Level");
    // Starting this component is enough to lift the hold. The level is destroyed again at once,
    // and the advert still shows.
    next->AddComponent<GameUIController>();  // the next level starts with the flag clear
    Object::Destroy(next);
    Step();
    ads->OnBackToMenu();
    ASSERT_EQ(services.ads.shows.size(), 1u);
    EXPECT_EQ(mediation->lastPlacement, "backtomenu");
}

// One cycle is a wait of about 115 s, a message, then the advert some 5 s later. At 114.5 s there
// is no message, at 115.5 s there is one, and by 120.5 s the advert has shown.
TEST_F(AdsManagerTest, GhostModeAnnouncesThenForcesAnAdvertAboutEveryTwoMinutes) {
    std::vector<std::string> messages;
    AdsManager::level.showMessage = [&](const std::string& term, float) { messages.push_back(term); };
    bool busy = false, cinematic = false;
    // The hooks read the local flags by reference, so changing a flag changes the answer the
    // manager gets the next time it asks.
    AdsManager::level.messageLineBusy = [&] { return busy; };
    AdsManager::level.cinematicPlaying = [&] { return cinematic; };

    ads->OnStartGhostMode();
    Advance(114.5f);
    EXPECT_TRUE(messages.empty());
    Advance(1.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"ghost_ad_message"});
    EXPECT_TRUE(services.ads.shows.empty());
    Advance(5.0f);
    ASSERT_EQ(services.ads.shows.size(), 1u) << "about 120 s after the match started";
    EXPECT_EQ(mediation->lastPlacement, "forcedvideo_ghostmode");
    // The clock stood at 60 s and the forced advert comes near 120 s, which is late enough for the
    // shorter gap of 60 s.
    EXPECT_NEAR(ads->nextAdTime - Now(), 60, 1.0f) << "the pacing clock moves with a forced advert (60 s late)";

    // The message line is busy at the next announcement: no advert, a new try 5 s later.
    busy = true;
    // The new cycle counts from the advert just shown, so this passes its announcement about 115 s
    // later.
    Advance(115.5f);
    EXPECT_EQ(messages.size(), 1u);
    busy = false;
    Advance(5.0f);
    EXPECT_EQ(messages.size(), 2u);
    // A cut-scene during the announcement cancels that advert.
    cinematic = true;
    // Covers the 5 s between message and advert with the cut-scene still on, so the moment of
    // showing passes unused.
    Advance(5.0f);
    EXPECT_EQ(services.ads.shows.size(), 1u);
    cinematic = false;
    // After a cancelled advert the cycle does not start over with the long wait: the message
    // returns after about 5 s and the advert follows about 5 s later.
    Advance(4.5f);
    EXPECT_EQ(messages.size(), 2u);
    Advance(1.0f);
    EXPECT_EQ(messages.size(), 3u);
    Advance(4.0f);
    EXPECT_EQ(services.ads.shows.size(), 1u);
    Advance(1.0f);
    EXPECT_EQ(services.ads.shows.size(), 2u) << "the next try comes 10 s after the cancelled one";

    // The way back to the menu ends the cycle.
    ads->OnBackToMenu();
    services.ads.shows.clear();
    // Longer than a whole cycle of about 120 s, so a cycle still running would have sent its
    // message by now.
    Advance(130.0f);
    EXPECT_EQ(messages.size(), 3u);
}

TEST_F(AdsManagerTest, GhostModeHoldsItsAdvertWhileTheRunHasEnded) {
    ads->nextAdTime = 1e9f;  // the back-to-menu check shows nothing here
    GameObject* level = Make("Level");
    auto* ui = level->AddComponent<GameUIController>();
    ads->OnStartGhostMode();
    // This stops between the message at about 115 s and the advert at about 120 s. The run ends in
    // that gap, and the next 5 s pass the moment of showing.
    Advance(118.0f);
    ui->completed = true;  // escaped during the announcement
    Advance(5.0f);
    EXPECT_TRUE(services.ads.shows.empty());
}

TEST_F(AdsManagerTest, RemoveAdsStopsEveryInterstitialButRewardedVideosStillPay) {
    int paid = 0;
    mediation->SetRewardHandler("freecoins", [&] { ++paid; });
    // Ghost mode starts before the purchase, so remove-ads has to silence a cycle that is already
    // running as well as the paced adverts.
    ads->OnStartGhostMode();
    ads->OnPayRemoveAds();
    EXPECT_EQ(PlayerPrefs::GetInt("remove_ads"), 1);
    EXPECT_FALSE(VariablesGlobales::adsEnabled);
    ads->nextAdTime = Now() - 10;
    ads->CheckAd("dayover");
    // Long enough for one full ghost-mode cycle of about 120 s.
    Advance(130.0f);
    EXPECT_TRUE(services.ads.shows.empty());

    mediation->ShowRewardedVideo("freecoins");
    services.ads.Emit(Kind::RewardedVideo, AdEvent::ShowSuccess);
    services.ads.Emit(Kind::RewardedVideo, AdEvent::Finish);
    EXPECT_EQ(paid, 1);
}

// Leaves the managers to the tests, which first choose whether an advert is ready. The stored 0
// means the question was declined, which counts as an answer.
class AdsStartUpTest : public ServicesWorld {
protected:
    AdsStartUpTest() { PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 0); }
};

// A first start: the consent question comes first and alone; no interstitial of any kind shows until it
// has an answer (declined counts), and then the start-up advert comes.
TEST_F(AdsStartUpTest, NoInterstitialComesBeforeTheConsentQuestionIsAnswered) {
    // Takes back the fixture's answer: a missing key, not a 0, means the question is still open.
    PlayerPrefs::DeleteKey(GDPRWindowController::pprefsKey);
    MakeManagers();
    Advance(3.0f);
    ads->nextAdTime = 0;
    ads->CheckAd("backtomenu");
    EXPECT_TRUE(services.ads.shows.empty());
    EXPECT_GT(ads->nextAdTime, -1.0f);
    EXPECT_LT(ads->nextAdTime, 1.0f) << "a skipped check leaves the pacing clock";
    PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 0);
    // No call announces the answer. The waiting start-up advert looks for it repeatedly and finds
    // it within this short time.
    Advance(0.15f);
    ASSERT_EQ(services.ads.shows.size(), 1u);
    EXPECT_EQ(mediation->lastPlacement, "startup");
}

TEST_F(AdsStartUpTest, TheStartUpAdvertShowsOnceAsSoonAsOneIsReadyWhileAMenuIsActive) {
    services.ads.interstitialReady = false;
    MakeManagers();
    Advance(3.0f);
    EXPECT_TRUE(services.ads.shows.empty());
    services.ads.interstitialReady = true;
    Advance(0.15f);
    ASSERT_EQ(services.ads.shows.size(), 1u);
    EXPECT_EQ(mediation->lastPlacement, "startup");
    // The 60 is a point on the game clock, not a gap from now: the start-up advert came after 3 s
    // and moved nothing.
    EXPECT_NEAR(ads->nextAdTime, 60.0f, 1e-3) << "the start-up advert leaves the pacing clock";
    Advance(2.0f);
    EXPECT_EQ(services.ads.shows.size(), 1u);
}

// The wait for a start-up advert ends for good once the game scene is active, so an advert that
// becomes ready later is not used.
TEST_F(AdsStartUpTest, NoStartUpAdvertOnceTheGameSceneIsActiveOrWithRemoveAds) {
    services.ads.interstitialReady = false;
    MakeManagers();
    engine().scenes().Register(5, "myScene", [](Scene&) {});
    engine().scenes().LoadScene(5);
    Step(2);
    services.ads.interstitialReady = true;
    Advance(1.0f);
    EXPECT_TRUE(services.ads.shows.empty());

    // The stored purchase is there before the second manager starts. With a menu scene active
    // again and an advert ready, the purchase is what keeps the start-up advert away.
    PlayerPrefs::SetInt("remove_ads", 1);
    Make("SecondStart")->AddComponent<AdsManager>();
    engine().scenes().Register(2, "MainMenu", [](Scene&) {});
    engine().scenes().LoadScene(2);
    Advance(1.0f);
    EXPECT_TRUE(services.ads.shows.empty());
    EXPECT_TRUE(VariablesGlobales::removeAdsBought());
}

// The reward and the report hang on the Finish event. Close without it gives neither, but it still
// sets the time scale back to 1.
TEST_F(AdsManagerTest, RewardedVideoPaysOnlyWhenWatchedToItsEndAndReportsItsPlacement) {
    int hints = 0, coins = 0;
    mediation->SetRewardHandler("hint", [&] { ++hints; });
    mediation->SetRewardHandler("freecoins", [&] { ++coins; });

    mediation->ShowRewardedVideo("hint");
    services.ads.Emit(Kind::RewardedVideo, AdEvent::ShowSuccess);
    services.ads.Emit(Kind::RewardedVideo, AdEvent::Close);
    EXPECT_EQ(hints, 0);
    EXPECT_TRUE(AdReports().empty()) << "closed early: no reward, no report";
    EXPECT_FLOAT_EQ(engine().timeScale(), 1.0f);

    mediation->ShowRewardedVideo("hint");
    services.ads.Emit(Kind::RewardedVideo, AdEvent::ShowSuccess);
    services.ads.Emit(Kind::RewardedVideo, AdEvent::Finish);
    EXPECT_EQ(hints, 1);
    // Handlers are kept by placement, so finishing the hint video must not pay the coins.
    EXPECT_EQ(coins, 0);

    ads->nextAdTime = Now() - 1;
    ads->CheckAd("dayover");
    services.ads.Emit(Kind::Interstitial, AdEvent::ShowSuccess);
    services.ads.Emit(Kind::Interstitial, AdEvent::Close);
    EXPECT_EQ(AdReports(), (std::vector<std::string>{"RewardedVideo=hint", "Interstitial=dayover"}));

    // A rewarded video asked for while an interstitial is up: each report names its own placement.
    ads->nextAdTime = Now() - 1;
    ads->CheckAd("backtomenu");
    services.ads.Emit(Kind::Interstitial, AdEvent::ShowSuccess);
    // The second request comes before the first advert has closed, so the placement asked for last
    // is no longer that of the interstitial when its report is sent.
    mediation->ShowRewardedVideo("freecoins");
    services.ads.Emit(Kind::Interstitial, AdEvent::Close);
    services.ads.Emit(Kind::RewardedVideo, AdEvent::ShowSuccess);
    services.ads.Emit(Kind::RewardedVideo, AdEvent::Finish);
    EXPECT_EQ(AdReports().back(), "RewardedVideo=freecoins");
    EXPECT_EQ(AdReports()[AdReports().size() - 2], "Interstitial=backtomenu");
    EXPECT_EQ(coins, 1);

    // A show failure is only logged: the game is not held.
    mediation->ShowRewardedVideo("freecoins");
    services.ads.Emit(Kind::RewardedVideo, AdEvent::ShowFail, "no fill");
    EXPECT_FLOAT_EQ(engine().timeScale(), 1.0f);
    EXPECT_TRUE(Logged("Reward video advertising show failed, the error message:no fill"));
}

// An advert on screen stops time and pauses sound, and its closing brings back the values from
// before. The pause-panel row begins with both already stopped, so a close that simply set the
// scale to 1 and turned the sound on would wake a paused game.
TEST_F(AdsManagerTest, AnAdvertThatClosesRestoresTheTimeScaleAndSoundPauseInForceBeforeIt) {
    SoundManager& sound = runtime().sound();
    struct Case {
        const char* what;
        float timeScale;
        bool soundPaused;
    };
    for (Case c : {Case{"playing", 1.0f, false}, Case{"pause panel", 0.0f, true}, Case{"slowed, sound on", 0.5f, false}}) {
        engine().SetTimeScale(c.timeScale);
        sound.SetListenerPaused(c.soundPaused);
        mediation->ShowInterstitial("dayover");
        services.ads.Emit(Kind::Interstitial, AdEvent::ShowSuccess);
        EXPECT_FLOAT_EQ(engine().timeScale(), 0.0f) << c.what;
        EXPECT_TRUE(sound.listenerPaused()) << c.what;
        // Frames pass while the advert is up, so the earlier values must outlast more than the
        // frame in which it opened.
        Step(10);
        services.ads.Emit(Kind::Interstitial, AdEvent::Close);
        EXPECT_FLOAT_EQ(engine().timeScale(), c.timeScale) << c.what;
        EXPECT_EQ(sound.listenerPaused(), c.soundPaused) << c.what;
    }
    engine().SetTimeScale(1.0f);
    sound.SetListenerPaused(false);
}
