// The daily-reward window in a real window, in each language of the game: on a first start the main
// menu opens it with day 1 to take; taken, day 2 counts down a whole day; the shop's coin tab opens it
// again over the shop. With CLOISTER_SHOT_DIR set, each is saved as a PNG.
#include <string>

#include "meta/DailyRewardItemBehaviour.h"
#include "meta/DailyRewardManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/device/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "progress/ShopSectionType.h"
#include "progress/VirtualCurrency.h"
#include "screens/StartMenuManager.h"
#include "support/MenuOnScreen.h"

namespace {

constexpr int W = 1280, H = 720;

class DailyRewardOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        // A first start: no reward taken yet.
        PlayerPrefs::DeleteKey(DailyRewardManager::dr_day_key);
        PlayerPrefs::DeleteKey(DailyRewardManager::dr_time_key);
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 27, 18));
    }
    static Rect Of(const Component* c) { return c->gameObject()->GetComponent<RectTransform>()->screenRect(); }
    static bool Inside(const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f && r.yMax() <= outer.yMax() + 0.5f;
    }
    static bool Gold(const Color& c) { return c.r > 0.5f && c.g > 0.38f && c.b < 0.55f * c.r; }
    DailyRewardManager& daily() { return *DailyRewardManager::instance; }
    static Text* LabelOf(const Ref<LocalizedText>& t) { return t->gameObject()->GetComponent<Text>(); }
    // Every card lies in the window with its coins in gold; a card whose day cannot be taken shows its
    // day, and the open day's button its label inside it.
    void CheckCards(const std::string& shot) {
        Keep(shot);
        Transform& window = daily().window->transform();
        const Rect panel = window.Find("Panel")->gameObject()->GetComponent<RectTransform>()->screenRect();
        EXPECT_GT(Count(window.Find("Panel/Title")->gameObject()->GetComponent<RectTransform>()->screenRect(), LabelInk), 100);
        for (const Ref<DailyRewardItemBehaviour>& row : daily().dailyRewardItems) {
            SCOPED_TRACE(row->data.day);
            EXPECT_TRUE(Inside(panel, Of(row.get())));
            EXPECT_GT(Count(Of(row->reward.get()), Gold), 30) << "its coins";
            if (row->dayText->gameObject()->activeSelf()) EXPECT_GT(Count(Of(LabelOf(row->dayText)), LabelInk), 40) << "its day";
            if (row->getRewardButton->gameObject()->activeSelf()) {
                const Rect button = Of(row->getRewardButton.get());
                EXPECT_TRUE(Inside(Of(row.get()), button));
                EXPECT_GT(Count(button, LabelInk), 30) << "its button's label";
                EXPECT_EQ(Count(Of(LabelOf(row->buttonTimeText)), LabelInk, true, 3), 0) << "the label spills out";
            }
        }
    }
};

TEST_F(DailyRewardOnScreen, TheMenuOpensTheWindowOnAFirstStartAndATakenDayCountsDownToTheNext) {
    Open(0);
    Advance(3.0f);
    ASSERT_NE(StartMenuManager::instance, nullptr);
    EXPECT_FALSE(daily().window->activeInHierarchy()) << "the menu's checks wait a moment";
    Advance(2.0f);
    ASSERT_TRUE(daily().window->activeInHierarchy()) << "a reward waits: the menu opens the window";
    EXPECT_TRUE(StartMenuManager::instance->dailyRewardAlertIcon->activeSelf());
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        Step(2);
        CheckCards("daily-reward-first-" + language);
        EXPECT_EQ(daily().dailyRewardItems[0]->data.state, DailyRewardItemState::REWARD_AVAILABLE);
    }

    Localization::SetCurrentLanguage("English");
    DailyRewardItemBehaviour& first = *daily().dailyRewardItems[0];
    const int coins = VirtualCurrency::instance->coins();
    first.getRewardButton->onClick.Invoke();
    Step(3);
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins + first.data.reward);
    EXPECT_FALSE(StartMenuManager::instance->dailyRewardAlertIcon->activeSelf());
    DailyRewardItemBehaviour& second = *daily().dailyRewardItems[1];
    EXPECT_EQ(LabelOf(second.buttonTimeText)->text, "24:00:00");
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        Step(2);
        CheckCards("daily-reward-taken-" + language);
        EXPECT_TRUE(first.completedIcon->activeSelf());
        EXPECT_EQ(LabelOf(second.buttonTimeText)->text, "24:00:00") << "the countdown is no term";
    }
    daily().window->transform().Find("Panel/CloseButton")->gameObject()->GetComponent<Button>()->onClick.Invoke();
    Step();
    EXPECT_FALSE(daily().window->activeSelf());

    // The coin tab's entry opens it again, over the shop, its counter at one day of seven.
    Localization::SetCurrentLanguage("Spanish");
    ShopManager::instance->OpenShop(ShopSectionType::COINS);
    Step(3);
    EXPECT_EQ(ShopManager::instance->rewardsLeftText->text, "1/7");
    Transform* tab = ShopManager::instance->rewardsLeftText->transform().parent();
    while (tab && tab->gameObject()->name != "DailyReward") tab = tab->parent();
    ASSERT_NE(tab, nullptr);
    tab->gameObject()->GetComponent<Button>()->onClick.Invoke();
    Step(3);
    ASSERT_TRUE(daily().window->activeInHierarchy());
    CheckCards("daily-reward-over-shop-Spanish");
}

}  // namespace
