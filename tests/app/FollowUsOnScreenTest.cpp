// The follow-us window over the main menu and the shop's coin tab with its free-coins panel, drawn in
// a real window in each language of the game. With CLOISTER_SHOT_DIR set, each is saved as a PNG.
#include <string>

#include "meta/RVForCoinsBehaviour.h"
#include "meta/SocialNetworkItemBehaviour.h"
#include "meta/SocialNetworksManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "progress/ShopSectionType.h"
#include "screens/StartMenuManager.h"
#include "support/MenuOnScreen.h"

namespace {

// Opens the main menu, then for each language draws two screens and measures them: the follow-us
// window, and the shop's coin tab with its panel of videos. Layout is checked through screen
// rectangles, and text by counting pixels of the right colour inside a label's rectangle, so a
// label that draws nothing fails. Both screens are closed again before the next language, so every
// pass starts from the menu.
constexpr int W = 1280, H = 720;

class FollowUsOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
    }
    static Rect Of(const GameObject* g) { return g->GetComponent<RectTransform>()->screenRect(); }
    // Each edge may stick out by half a pixel, so rounding in the layout doesn't fail the check:
    // with outer.x at 100, an r.x of 99.5 passes and 99.4 doesn't.
    static bool Inside(const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f && r.yMax() <= outer.yMax() + 0.5f;
    }
};

TEST_F(FollowUsOnScreen, TheWindowsRowsAndTheFreeCoinsPanelShowTheirWordsInEachLanguage) {
    Open(0);
    Advance(3.0f);
    ASSERT_NE(StartMenuManager::instance, nullptr);
    SocialNetworksManager& follow = *SocialNetworksManager::instance;
    PlayerPrefs::SetInt(follow.items.back()->key, 1);  // one page paid already
    follow.items.back()->Initialize();
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        follow.OpenWindow();
        // The language and the window have just changed; the rectangles and pixels read below need
        // frames drawn after that.
        Step(2);
        Keep("follow-us-" + language);
        const Rect panel = Of(follow.window->transform().Find("Panel")->gameObject());
        for (const Ref<SocialNetworkItemBehaviour>& row : follow.items) {
            SCOPED_TRACE(row->name);
            const Rect r = Of(row->gameObject());
            EXPECT_TRUE(Inside(panel, r));
            EXPECT_GT(Count(Of(row->transform().Find("Title")->gameObject()), LabelInk), 60) << "its name";
            // The reward is offered exactly while the row isn't completed, whichever state the row
            // is in.
            EXPECT_EQ(row->rewardLabel->activeSelf(), !row->completed);
        }
        follow.CloseWindow();

        ShopManager::instance->OpenShop(ShopSectionType::COINS);
        Step(3);
        Keep("coin-tab-" + language);
        RVForCoinsBehaviour& videos = *RVForCoinsBehaviour::instance;
        const Rect entry = Of(videos.gameObject());
        for (const RewardByVideoItem& step : videos.items) {
            EXPECT_TRUE(Inside(entry, Of(step.coinsLabel->gameObject())));
            // Counts gold ink: (0.8, 0.6, 0.3) passes, since 0.3 is under 0.55 * 0.8 = 0.44, while
            // white fails on its blue.
            EXPECT_GT(Count(Of(step.coinsLabel->gameObject()), [](const Color& c) { return c.r > 0.5f && c.b < 0.55f * c.r; }), 10);
        }
        EXPECT_GT(Count(Of(videos.buttonLabel->gameObject()), [](const Color& c) { return Luma(c) > 0.4f; }), 20) << "watch";
        ShopManager::instance->CloseShop();
        Step(2);
    }
}

}  // namespace
