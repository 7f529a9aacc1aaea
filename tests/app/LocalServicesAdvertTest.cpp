// Which advert panel the machine's services put up: the drawn one when the run has a window, the
// unseen countdown without one.
#include <vector>

#include "app/LocalServices.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/ServicePorts.h"
#include "screens/AdPanelPresenter.h"
#include "support/ScreenTest.h"
#include "support/TestWorld.h"

namespace {

using AdEvent = AdMediationService::AdEvent;

template <class World>
class AdvertPanelOf : public World {
protected:
    // Shows an interstitial through the service ports as the game does; the events heard are kept.
    void ShowInterstitial() {
        AdMediationService* ads = this->runtime().services().ads;
        ASSERT_NE(ads, nullptr);
        ads->SetInterstitialCallback([this](AdEvent e, const std::string&) { events.push_back(e); });
        ads->Initialize();
        ads->ShowInterstitial();
        this->Step(2);
    }
    LocalServices services{this->runtime()};
    std::vector<AdEvent> events;
};

using HeadlessRun = AdvertPanelOf<TestWorld>;
using WindowedRun = AdvertPanelOf<ScreenTest>;

TEST_F(HeadlessRun, AnAdvertCountsDownUnseenAndClosesItself) {
    ShowInterstitial();
    EXPECT_EQ(GameObject::Find(AdPanelPresenter::kCanvasName), nullptr);
    Advance(5.5f);
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::ShowSuccess, AdEvent::Close}));
}

TEST_F(WindowedRun, AnAdvertPutsTheDrawnPanelUpAndWaitsForThePlayer) {
    ShowInterstitial();
    EXPECT_NE(GameObject::Find(AdPanelPresenter::kCanvasName), nullptr);
    Advance(6.0f);
    EXPECT_NE(GameObject::Find(AdPanelPresenter::kCanvasName), nullptr);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::ShowSuccess});
}

}  // namespace
