// The rankings window over the main menu with the rows of the project's local game server, drawn in a
// real window in each language of the game: the difficulty tabs and filter buttons with their words,
// the rows with their names, times and the flags downloaded from the server, the player's own row;
// and the name window a record run opens after its escape. With CLOISTER_SHOT_DIR set, each is saved
// as a PNG.
#include <memory>
#include <string>

#include "meta/RankingEnterNameWindow.h"
#include "meta/RankingItemBehaviour.h"
#include "meta/RankingManager.h"
#include "meta/TimeOptionButton.h"
#include "platform/audio/SoundManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/StartMenuManager.h"
#include "support/LocalGameServer.h"
#include "support/MenuOnScreen.h"

namespace {

constexpr int W = 1280, H = 720;

class RankingsOnScreen : public MenuOnScreen<W, H> {
protected:
    // The server starts before the test world and its threads.
    static void SetUpTestSuite() { server = std::make_unique<LocalGameServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(server->running()) << "scripts/local-game-server.py did not start (python3 needed)";
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        HostSettings s;
        s.serverUrl = server->Url();
        s.geoUrl = server->Url();  // it is the country lookup, and it serves the flags
        HostSettings::Set(s);
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
        PlayerPrefs::SetString("iplocation", R"({"country_code2":"ES"})");
    }
    // Frames until nothing is in flight: the lists, then their flags.
    void Settle() {
        WebSystem& web = *runtime().web();
        for (int i = 0; i < 600 && web.inFlight() > 0; ++i) {
            web.WaitForActivity(20);
            Step();
        }
        Step(3);
    }
    static Rect Of(const Component* c) { return c->gameObject()->GetComponent<RectTransform>()->screenRect(); }
    static bool Inside(const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f && r.yMax() <= outer.yMax() + 0.5f;
    }
    static bool Coloured(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.12f; }
    RankingManager& ranking() { return *RankingManager::instance; }
    // The rows shown inside the list show their place, name and time; their flags have arrived.
    int CheckRows() {
        const Rect list = Widget("Rankings/RankingsWindow/Panel/RankingsList")->GetComponent<RectTransform>()->screenRect();
        int shown = 0;
        for (const Ref<RankingItemBehaviour>& item : ranking().rankingItems) {
            if (!item->gameObject()->activeSelf()) continue;
            const Rect r = Of(item.get());
            if (r.yMax() > list.yMax() + 0.5f) continue;  // scrolled out of the list's sight
            SCOPED_TRACE(item->data.playerName);
            ++shown;
            EXPECT_TRUE(Inside(list, r));
            EXPECT_GT(Count(Of(item->playerNameTxt.get()), LabelInk), 30) << "its name";
            EXPECT_GT(Count(Of(item->timeTxt.get()), LabelInk), 30) << "its time";
            EXPECT_EQ(item->flag->sprite, RankingManager::FlagSprite(item->data.code));
            EXPECT_GT(Count(Of(item->flag.get()), Coloured), 300) << "its flag";
        }
        return shown;
    }
    TimeOptionButton* Period(TimeOption t) {
        const Transform& options = Widget("Rankings/RankingsWindow/Panel/Options")->transform();
        for (int i = 0; i < options.childCount(); ++i)
            if (auto* b = options.GetChild(i)->gameObject()->GetComponent<TimeOptionButton>(); b && b->timeType == t) return b;
        return nullptr;
    }
    static inline std::unique_ptr<LocalGameServer> server;
};

TEST_F(RankingsOnScreen, TheWindowShowsTheServersRowsWithTheirFlagsInEachLanguage) {
    // The player sent a time before: the own row shows it.
    PlayerPrefs::SetString("rankingName", "Ana <b>la</b>");
    PlayerPrefs::SetFloat("ranking_2_0", 61.25f);
    Open(0);
    Advance(3.0f);
    ASSERT_NE(StartMenuManager::instance, nullptr);
    Settle();  // the start tab's rows are asked for at once

    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        StartMenuManager::instance->ShowRankingsWindow();
        Settle();
        ASSERT_TRUE(ranking().window->activeSelf());
        Keep("rankings-daily-world-" + language);
        CheckButtons({"Rankings/RankingsWindow/Panel/CloseButton"});
        const Rect panel = Widget("Rankings/RankingsWindow/Panel")->GetComponent<RectTransform>()->screenRect();
        for (const RankingSectionItem& tab : ranking().sections) {
            const Rect r = Of(tab.item.get());
            EXPECT_TRUE(Inside(panel, r));
            EXPECT_GT(Count(r, LabelInk), 20) << "a tab's label";
            EXPECT_EQ(Count(r, LabelInk, true, 4), 0) << "a tab's label spills out";
        }
        const Transform& options = Widget("Rankings/RankingsWindow/Panel/Options")->transform();
        for (int i = 0; i < options.childCount(); ++i) {
            const Rect r = options.GetChild(i)->gameObject()->GetComponent<RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(panel, r));
            EXPECT_GT(Count(r, LabelInk), 20) << "a filter's label";
        }
        EXPECT_EQ(CheckRows(), 3) << "the three times of the last day";
        // The own row: the stored name as typed, markup and all, and the stored time.
        Transform& own = ranking().ownRankingItem->transform();
        ASSERT_TRUE(ranking().ownRankingItem->activeSelf());
        EXPECT_EQ(own.GetChild(1)->gameObject()->GetComponent<Text>()->text, "Ana <b>la</b>");
        EXPECT_FALSE(own.GetChild(1)->gameObject()->GetComponent<Text>()->supportRichText);
        EXPECT_EQ(own.GetChild(2)->gameObject()->GetComponent<Text>()->text, "01:01.250");
        EXPECT_GT(Count(Of(own.GetChild(1)->gameObject()->GetComponent<Text>()), [](const Color& c) { return c.r > 0.6f && c.b < 0.5f; }),
                  60);

        // The week's list has every time of the server's last seven days.
        ranking().OnSelectOption(Period(TimeOption::WEEKLY));
        Settle();
        Keep("rankings-weekly-world-" + language);
        EXPECT_EQ(CheckRows(), 6) << "the six rows the list shows at once";
        ranking().OnSelectOption(Period(TimeOption::DAILY));
        ranking().HideWindow();
        Step(2);
    }
}

TEST_F(RankingsOnScreen, TheNameWindowShowsTheRunsTimeAndTheNameFieldInEachLanguage) {
    Open(0);
    Advance(3.0f);
    ranking().elapsedTimeRecordMode = std::chrono::seconds(95) + std::chrono::milliseconds(40);
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        ranking().ShowEnterNameWindow();
        Step(3);
        Keep("ranking-name-" + language);
        auto* window = ranking().enterNameWindow->GetComponent<RankingEnterNameWindow>();
        EXPECT_EQ(window->scoreTxt->text, "01:35.040");
        EXPECT_GT(Count(Of(window->scoreTxt.get()), [](const Color& c) { return c.r > 0.5f && c.b < 0.55f * c.r; }), 200);
        CheckButtons({"Rankings/RankingNameCanvas/EnterNameWindow/Panel/SendButton",
                      "Rankings/RankingNameCanvas/EnterNameWindow/Panel/CloseButton"});
        EXPECT_GT(Count(Of(window->nameInput.get()), LabelInk), 20) << "the field's hint";
        ranking().OnCloseEnterNameWindow();
    }
}

}  // namespace
