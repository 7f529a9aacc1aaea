/*
 * Checks how a local advert service reports the life of an advert, with a headless presenter
 * standing in for the panel and its buttons. A test calls a show method, and the outcome reaches
 * the recorded event lists when Step runs a frame. Advance then lets the countdown run, and
 * presses on the presenter play the user's part. The service must be initialised before a show can
 * succeed, and one advert at a time is allowed across both kinds.
 */
#include "platform/services/LocalAdService.h"

#include "ServiceFixture.h"
#include "platform/services/HeadlessAdPresenter.h"

namespace {
using AdEvent = AdMediationService::AdEvent;

class LocalAdServiceTest : public ServiceFixture {
protected:
    LocalAdServiceTest() {
        Register(service);
        service.SetInterstitialCallback([this](AdEvent e, const std::string& error) {
            interstitialEvents.push_back(e);
            errors.push_back(error);
        });
        service.SetRewardedVideoCallback([this](AdEvent e, const std::string& error) {
            rewardedEvents.push_back(e);
            errors.push_back(error);
        });
    }

    // Declared before service because service is built from it, and members are constructed in the
    // order of their declaration.
    HeadlessAdPresenter presenter;
    LocalAdService service{presenter};
    std::vector<AdEvent> interstitialEvents, rewardedEvents;
    // Both callbacks append here, one entry for each event of either kind, so the last entry
    // belongs to the latest event.
    std::vector<std::string> errors;
};

TEST_F(LocalAdServiceTest, NothingIsReadyOrShownBeforeInitialisation) {
    EXPECT_FALSE(service.IsInterstitialReady());
    EXPECT_FALSE(service.IsRewardedVideoReady());
    // A show before Initialize is not ignored: it is answered with ShowFail and a non-empty error
    // text, and the presenter stays empty.
    service.ShowInterstitial();
    EXPECT_TRUE(interstitialEvents.empty()) << "answers come at the next frame, not inside the call";
    Step();
    EXPECT_EQ(interstitialEvents, std::vector<AdEvent>{AdEvent::ShowFail});
    EXPECT_FALSE(errors.back().empty());
    EXPECT_FALSE(presenter.IsShowing());
}

TEST_F(LocalAdServiceTest, InterstitialRunsItsCountdownInRealTimeWhileTheGameIsPaused) {
    service.Initialize();
    ASSERT_TRUE(service.IsInterstitialReady());
    service.ShowInterstitial();
    Step();
    EXPECT_EQ(interstitialEvents, std::vector<AdEvent>{AdEvent::ShowSuccess});
    EXPECT_FALSE(service.IsInterstitialReady()) << "one advert at a time";
    EXPECT_FALSE(service.IsRewardedVideoReady());

    engine().SetTimeScale(0);  // the game pauses for the advert; the countdown must not stop
    // The two advances check half a second before and half a second after the end of the
    // countdown. For a length L they reach about L - 0.5, with no new event, and then L + 0.5,
    // with Close.
    Advance(service.interstitialSeconds - 0.5f);
    EXPECT_EQ(interstitialEvents.size(), 1u);
    Advance(1.0f);
    EXPECT_EQ(interstitialEvents, (std::vector<AdEvent>{AdEvent::ShowSuccess, AdEvent::Close}));
    EXPECT_TRUE(rewardedEvents.empty()) << "an interstitial reports to its own callback only";
    EXPECT_TRUE(service.IsInterstitialReady());
}

TEST_F(LocalAdServiceTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        float closeAfter;  // s; < 0: wait for the panel to close itself
        std::vector<AdEvent> expected;
    };
    // The literals depend on the service's rewarded length: 3 has to stay below it and 15.2 above
    // it, or the second and third cases would no longer test what their names say.
    const std::vector<Case> cases = {
        {"watched", -1, {AdEvent::ShowSuccess, AdEvent::Finish}},
        {"closed early", 3, {AdEvent::ShowSuccess, AdEvent::Close}},
        {"closed right after the end", 15.2f, {AdEvent::ShowSuccess, AdEvent::Finish}},
    };
    service.Initialize();
    for (const Case& c : cases) {
        rewardedEvents.clear();
        // With a close time given, the panel stays up after its countdown, so that PressClose is
        // what ends it. Otherwise it closes by itself.
        presenter.closeWhenCountdownEnds = c.closeAfter < 0;
        service.ShowRewardedVideo();
        Step();
        Advance(c.closeAfter < 0 ? service.rewardedVideoSeconds + 0.1f : c.closeAfter);
        // In the watched case the panel has already closed itself by now. The expected list holds
        // one ending event, so this late press must add nothing.
        presenter.PressClose();
        Step();
        EXPECT_EQ(rewardedEvents, c.expected) << c.name;
        EXPECT_TRUE(service.IsRewardedVideoReady()) << c.name;
    }
}

TEST_F(LocalAdServiceTest, ClickAndASecondShowWhileOneIsUp) {
    service.Initialize();
    service.ShowRewardedVideo();
    Step();
    // The click is reported between the show and the end of the advert and does not close it, as
    // the last check shows.
    presenter.PressAdvert();
    service.ShowInterstitial();
    Step();
    EXPECT_EQ(rewardedEvents, (std::vector<AdEvent>{AdEvent::ShowSuccess, AdEvent::Click}));
    EXPECT_EQ(interstitialEvents, std::vector<AdEvent>{AdEvent::ShowFail});
    EXPECT_TRUE(presenter.IsShowing()) << "the refused show leaves the first advert up";
}

}  // namespace
