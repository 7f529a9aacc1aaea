// The rankings as the player sees them: the rows a getscores reply gives, each reply kept under the
// filter it was asked for, the player's own score placed into the cached lists, daily rows merged
// into the weekly list, the refresh button's wait, the record timer with its pauses, and the name
// window that sends the score.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "meta/EscapeOptionButton.h"
#include "meta/LocalizationOptionButton.h"
#include "meta/RankingEnterNameWindow.h"
#include "meta/RankingItemBehaviour.h"
#include "meta/TimeOptionButton.h"
#include "platform/device/Clock.h"
#include "platform/device/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/ServerWorld.h"
#include "screens/RankingsScreen.h"

namespace {

using R = RankingItemData;

std::string Row(const std::string& l, const std::string& p, int id, const std::string& name, int days = 1) {
    return "{\"l\":\"" + l + "\",\"p\":\"" + p + "\",\"c\":\"x\",\"i\":" + std::to_string(id) + ",\"n\":\"" + name +
           "\",\"a\":" + std::to_string(days) + "}";
}

std::vector<int> Ids(const std::vector<R>& rows) {
    std::vector<int> ids;
    for (const R& r : rows) ids.push_back(r.id);
    return ids;
}

class RankingsTest : public ServerWorld {
protected:
    void SetUp() override {
        Reachability::SetInternetReachable(false);
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 27, 12));
        PlayerPrefs::SetString("iplocation", R"({"country_code2":"ES"})");
    }
    // The configuration scene's managers, with the rankings window built as the game builds it; the
    // start tab's rows are asked for at once.
    void Begin(const std::string& firstReply = R"({"daily":[]})") {
        server.Answer("/api/v3/getscores", Json(firstReply));
        MakeManagers(false);
        client->playerID = 7;
        ranking = RankingsScreen::Build(scene());
        Step();
        Settle();
    }
    RankingFilter Filter() const { return ranking->CurrentFilter(); }
    template <class T>
    T* Button(bool (*match)(const T&)) {
        for (Transform* t : AllUnder(ranking->window->transform()))
            if (T* b = t->gameObject()->GetComponent<T>(); b && match(*b)) return b;
        ADD_FAILURE() << "no such button";
        return nullptr;
    }
    static std::vector<Transform*> AllUnder(Transform& root) {
        std::vector<Transform*> out{&root};
        for (std::size_t i = 0; i < out.size(); ++i)
            for (int c = 0; c < out[i]->childCount(); ++c) out.push_back(out[i]->GetChild(c));
        return out;
    }
    TimeOptionButton* Weekly() {
        return Button<TimeOptionButton>([](const TimeOptionButton& b) { return b.timeType == TimeOption::WEEKLY; });
    }
    TimeOptionButton* Daily() {
        return Button<TimeOptionButton>([](const TimeOptionButton& b) { return b.timeType == TimeOption::DAILY; });
    }
    LocalizationOptionButton* Local() {
        return Button<LocalizationOptionButton>([](const LocalizationOptionButton& b) { return b.locType == LocalizationOption::LOCAL; });
    }
    std::vector<std::string> ShownNames() const {
        std::vector<std::string> names;
        for (const Ref<RankingItemBehaviour>& item : ranking->rankingItems)
            if (item->gameObject()->activeSelf()) names.push_back(item->playerNameTxt->text);
        return names;
    }
    RankingCombination List(std::vector<R> rows, TimeOption time = TimeOption::DAILY) {
        return RankingCombination(Difficulty::HARD, time, EscapeOption::MAINDOOR, LocalizationOption::WORLD, std::move(rows));
    }
    RankingManager* ranking = nullptr;
};

TEST_F(RankingsTest, AReplyRowGivesItsTimeItsPlaceAndItsCountry) {
    struct Case {
        const char* l;
        const char* p;
        float score;
        const char* shown;
        const char* code;
    };
    const Case cases[] = {
        {"75.5", "ES", 75.005f, "01:15.005", "es"},     // the part after the dot is whole milliseconds
        {"83", "fr", 83.0f, "01:23.000", "fr"},         // no dot: no milliseconds
        {"59.999", "", 59.999f, "00:59.999", "us"},     // no country: the flag of "us"
        {"3725.040", "Br", 3725.04f, "02:05.040", "br"},  // an hour and more: the hours are not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l);
        const std::string reply = "{\"weekly\":[" + Row("1.0", "it", 1, "first") + "," + Row(c.l, c.p, 9, "<b>me</b>", 4) + "]}";
        std::vector<R> rows = RankingManager::ParseRows(reply, TimeOption::WEEKLY);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[1].position, 2);
        EXPECT_NEAR(rows[1].score, c.score, 1e-4f);
        EXPECT_EQ(rows[1].time, c.shown);
        EXPECT_EQ(rows[1].code, c.code);
        EXPECT_EQ(rows[1].days, 4);
        EXPECT_EQ(rows[1].playerName, "<b>me</b>");
        EXPECT_TRUE(RankingManager::ParseRows(reply, TimeOption::DAILY).empty()) << "a daily view reads only \"daily\"";
    }
}

TEST_F(RankingsTest, EachReplyIsKeptUnderItsOwnFilterAndShownOnlyWhileItIsSelected) {
    Begin("{\"daily\":[" + Row("50", "es", 1, "hard-daily-world") + "]}");
    ASSERT_EQ(ShownNames(), std::vector<std::string>{"hard-daily-world"});
    // The weekly list answers slowly; the player moves on to the country's daily list before it arrives.
    server.Answer("/api/v3/getscores", Delayed("{\"weekly\":[" + Row("40", "es", 2, "hard-weekly-world") + "]}", 300));
    server.Answer("/api/v3/getscores", Json("{\"daily\":[" + Row("60", "es", 3, "hard-daily-local") + "]}"));
    Weekly()->OnClickButton();
    RunUntil([&] { return CountTo("/api/v3/getscores") == 2; });
    Daily()->OnClickButton();
    Local()->OnClickButton();
    Settle();
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"hard-daily-local"}) << "the late weekly reply is not shown";
    const RankingCombination* weekly =
        ranking->Find({Difficulty::HARD, EscapeOption::MAINDOOR, TimeOption::WEEKLY, LocalizationOption::WORLD});
    ASSERT_NE(weekly, nullptr);
    ASSERT_EQ(weekly->rankings.size(), 1u);
    EXPECT_EQ(weekly->rankings[0].playerName, "hard-weekly-world");
    // Going back to the weekly world list shows the cached rows without a new request.
    const std::size_t asked = CountTo("/api/v3/getscores");
    Local()->OnClickButton();  // the selected scope again: nothing happens
    EXPECT_EQ(CountTo("/api/v3/getscores"), asked);
    Button<LocalizationOptionButton>([](const LocalizationOptionButton& b) { return b.locType == LocalizationOption::WORLD; })
        ->OnClickButton();
    Weekly()->OnClickButton();
    Settle();
    EXPECT_EQ(CountTo("/api/v3/getscores"), asked);
    // The daily world list, seen again on the way, joined the short weekly list at its end.
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"hard-weekly-world", "hard-daily-world"}));
}

TEST_F(RankingsTest, ThePlayersScoreIsPlacedBeforeTheFirstSlowerRow) {
    Begin();
    const std::vector<R> three = {R(1, 1, "es", "a", 1, "", 10), R(2, 2, "es", "b", 1, "", 20), R(3, 3, "es", "c", 1, "", 30)};
    struct Case {
        const char* name;
        std::vector<R> rows;
        float score;
        std::vector<int> ids;
        int position;  // of the player's row; 0 when not placed
        float kept;    // the player's score in the list
    };
    const Case cases[] = {
        {"an empty list", {}, 25, {7}, 1, 25},
        {"between two rows", three, 25, {1, 2, 7, 3}, 3, 25},
        {"the fastest", three, 5, {7, 1, 2, 3}, 1, 5},
        {"slower than every row", three, 35, {1, 2, 3}, 0, 0},
        {"the player's slower row takes the better time", {R(1, 1, "es", "a", 1, "", 10), R(2, 7, "es", "me", 1, "", 40)}, 25, {1, 7}, 2, 25},
        {"a worse time than the player's row changes nothing", {R(1, 7, "es", "me", 1, "", 10)}, 25, {7}, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankingCombination list = List(c.rows);
        ranking->InjectLastPlayerRecordOnCombination(list, c.score);
        EXPECT_EQ(Ids(list.rankings), c.ids);
        for (const R& r : list.rankings)
            if (r.id == 7) {
                EXPECT_EQ(r.position, c.position);
                EXPECT_FLOAT_EQ(r.score, c.kept);
                EXPECT_EQ(r.code, "es");
            }
    }
    // Only rows that have a widget are looked at: a place beyond the last widget is not taken.
    std::vector<R> many;
    for (int i = 0; i < static_cast<int>(ranking->rankingItems.size()) + 5; ++i) many.emplace_back(i + 1, 100 + i, "es", "x", 1, "", i + 1.0f);
    RankingCombination list = List(many);
    ranking->InjectLastPlayerRecordOnCombination(list, static_cast<float>(ranking->rankingItems.size()) + 2.5f);
    EXPECT_EQ(list.rankings.size(), many.size());
}

TEST_F(RankingsTest, DailyRowsMoveUpAndJoinTheWeeklyListWhichKeepsItsLength) {
    Begin();
    RankingCombination weekly = List({R(1, 1, "es", "a", 1, "", 10), R(2, 2, "es", "b", 1, "", 20), R(3, 3, "es", "c", 1, "", 30),
                                      R(4, 4, "es", "d", 1, "", 40)},
                                     TimeOption::WEEKLY);
    RankingCombination daily = List({R(1, 3, "es", "c", 1, "", 15),    // c improves: up from third to second
                                     R(2, 9, "es", "new", 1, "", 25),  // a newcomer: the last row goes
                                     R(3, 1, "es", "a", 1, "", 50)});  // a is faster in the week: unchanged
    ranking->MergeRankings(daily, weekly);
    EXPECT_EQ(Ids(weekly.rankings), (std::vector<int>{1, 3, 2, 9}));
    EXPECT_FLOAT_EQ(weekly.rankings[1].score, 15);
    EXPECT_EQ(weekly.rankings[1].position, 2);
    EXPECT_EQ(Ids(daily.rankings), (std::vector<int>{3, 9, 1})) << "the daily list stays as loaded";

    // A short weekly list takes a slower newcomer at its end.
    RankingCombination shortWeek = List({R(1, 1, "es", "a", 1, "", 10)}, TimeOption::WEEKLY);
    RankingCombination late = List({R(1, 5, "es", "e", 1, "", 99)});
    ranking->MergeRankings(late, shortWeek);
    EXPECT_EQ(Ids(shortWeek.rankings), (std::vector<int>{1, 5}));
    EXPECT_EQ(shortWeek.rankings[1].position, 2);
}

TEST_F(RankingsTest, TheRefreshButtonShowsAMinuteAfterADailyLoadAndSixAfterAWeeklyOne) {
    Begin("{\"daily\":[" + Row("50", "es", 1, "a") + "]}");
    server.Answer("/api/v3/getscores", Json("{\"weekly\":[" + Row("50", "es", 1, "a") + "]}"));
    struct Case {
        bool weekly;
        double before, after;  // seconds since the load
    };
    const Case cases[] = {{false, 59.5, 60}, {true, 359.5, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        (c.weekly ? Weekly() : Daily())->OnClickButton();
        Settle();
        ranking->refreshRankingButton->SetActive(false);
        ranking->OnGetRankings();  // the cached list shown again: its wait starts over from its load
        const Clock::TimePoint loaded = ranking->Find(Filter())->lastLoadedTime;
        Clock::SetFixedUtcNow(loaded + std::chrono::milliseconds(static_cast<long long>(c.before * 1000)));
        Step(2);
        EXPECT_FALSE(ranking->refreshRankingButton->activeSelf());
        Clock::SetFixedUtcNow(loaded + std::chrono::milliseconds(static_cast<long long>(c.after * 1000)));
        Step(2);
        EXPECT_TRUE(ranking->refreshRankingButton->activeSelf());
    }
    // The refresh asks again for the same list, whatever the cache holds.
    const std::size_t asked = CountTo("/api/v3/getscores");
    ranking->RefreshRanking();
    Settle();
    EXPECT_EQ(CountTo("/api/v3/getscores"), asked + 1);
    EXPECT_FALSE(ranking->refreshRankingButton->activeSelf());
}

TEST_F(RankingsTest, AFailedLoadEmptiesItsListAndOffersARetryASecondLater) {
    Begin("{\"daily\":[" + Row("50", "es", 1, "a") + "]}");
    server.Answer("/api/v3/getscores", Json("", 502));
    server.Answer("/api/v3/getscores", Json("{\"daily\":[" + Row("50", "es", 1, "back") + "]}"));
    ranking->RefreshRanking();
    Settle();
    EXPECT_TRUE(ranking->noConnectionErrorPanel->activeSelf());
    EXPECT_TRUE(ShownNames().empty());
    EXPECT_TRUE(ranking->Find(Filter())->rankings.empty());
    EXPECT_FALSE(ranking->noConnectionRefreshButton->activeSelf());
    Advance(1.1f);
    ASSERT_TRUE(ranking->noConnectionRefreshButton->activeSelf());
    ranking->RefreshConnection();
    Settle();
    EXPECT_FALSE(ranking->noConnectionErrorPanel->activeSelf());
    EXPECT_EQ(ShownNames(), std::vector<std::string>{"back"});
}

TEST_F(RankingsTest, ARowOfThePlayerIsHighlightedAndItsFlagArrivesOnce) {
    const std::string png = "/static/flags/us_64.png";
    Begin();
    UseGeoService(server.Url(""));
    server.Answer(png, Json("not a picture"));  // a failed picture: stored without one, not asked again
    ranking->OnGetRankingsFromServer("{\"daily\":[" + Row("10", "", 7, "other name") + "," + Row("20", "", 8, "b") + "," +
                                         Row("30", "US", 9, "c") + "]}",
                                     Filter());
    Settle();
    EXPECT_EQ(CountTo(png), 1u) << "three rows of one country: one download";
    ASSERT_EQ(ShownNames().size(), 3u);
    EXPECT_EQ(ranking->rankingItems[0]->timeTxt->color, ranking->localRankingHighlightColor) << "the same id, another name";
    EXPECT_EQ(ranking->rankingItems[1]->timeTxt->color, Color::white());
    EXPECT_EQ(ranking->rankingItems[0]->positionTxt->text, "1.");
    EXPECT_TRUE(ranking->rankingItems[0]->flag->sprite.empty()) << "no picture: the row keeps its image";
}

TEST_F(RankingsTest, APauseOfTenMinutesLeavesTheRecordTimeAsItWas) {
    Begin();
    VariablesGlobales::recordMode = true;
    ranking->StartRecordMode();
    ASSERT_EQ(ranking->timerState, RankingManager::TimerState::Running);
    Clock::Advance(30.25);
    Step();
    ranking->OnPauseTimer();
    EXPECT_EQ(ranking->timerState, RankingManager::TimerState::Paused);
    Clock::Advance(600);
    Step(3);
    ranking->OnResumeTimer();
    Clock::Advance(15);
    Step();
    EXPECT_FLOAT_EQ(ranking->score(), 45.25f);
    ranking->OnFinishRecordMode();
    Clock::Advance(5);
    Step(2);
    EXPECT_FLOAT_EQ(ranking->score(), 45.25f) << "the finished timer keeps its last time";

    // Back to the menu stops it, also once record mode has been switched off under it.
    ranking->StartRecordMode();
    VariablesGlobales::recordMode = false;
    ranking->OnForceStopRecordMode();
    EXPECT_EQ(ranking->timerState, RankingManager::TimerState::None);
    Clock::Advance(5);
    Step(2);
    EXPECT_EQ(ranking->score(), 0) << "a fresh start counts from zero";
}

TEST_F(RankingsTest, TheTimerLabelShowsMinutesUnderAnHourAndTheFullSpanAfter) {
    using namespace std::chrono;
    struct Case {
        RankingManager::Duration span;
        const char* text;
    };
    const Case cases[] = {
        {minutes(59) + seconds(59) + milliseconds(999), "59:59.999"},
        {hours(1), "01:00:00"},
        {hours(1) + seconds(2) + milliseconds(500), "01:00:02.5000000"},
        {hours(26) + minutes(3), "1.02:03:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(RankingManager::TimerText(c.span), c.text);
}

TEST_F(RankingsTest, TheNameWindowStoresTheNameBeforeSendingAndLetsAFailedSendBeTriedAgain) {
    Begin();
    ranking->elapsedTimeRecordMode = std::chrono::seconds(83) + std::chrono::milliseconds(5);
    VariablesGlobales::escapeType = 0;
    auto* window = ranking->enterNameWindow->GetComponent<RankingEnterNameWindow>();
    ranking->ShowEnterNameWindow();
    Step();
    EXPECT_EQ(window->scoreTxt->text, "01:23.005");
    EXPECT_TRUE(window->nameInput->interactable);
    window->OnAccept();  // no name: nothing
    EXPECT_TRUE(window->sendButton->interactable);
    EXPECT_FALSE(PlayerPrefs::HasKey("rankingName"));

    // The server cannot be reached: the name stays, the error shows, send comes back after a second.
    client->loggedIn = true;
    UseServerAt("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    window->nameInput->SetText("Ana");
    window->OnAccept();
    EXPECT_EQ(PlayerPrefs::GetString("rankingName"), "Ana");
    EXPECT_EQ(ranking->rankingName, "Ana");
    EXPECT_FALSE(window->sendButton->interactable);
    Settle();
    EXPECT_TRUE(window->errorMessage->activeSelf());
    EXPECT_FALSE(window->sendButton->interactable);
    Advance(1.1f);
    EXPECT_TRUE(window->sendButton->interactable);

    // A later window shows the stored name and cannot change it; send uploads at once and closes it.
    UseServerAt(server.Url(""));
    server.Answer("/api/v3/score//", Json("ok"));
    ranking->OnCloseEnterNameWindow();
    ranking->ShowEnterNameWindow();
    Step();
    EXPECT_FALSE(window->nameInput->interactable);
    EXPECT_EQ(window->nameInput->text(), "Ana");
    window->OnAccept();
    Settle();
    ASSERT_EQ(CountTo("/api/v3/score//"), 1u);
    EXPECT_EQ(RequestsTo("/api/v3/score//")[0].form.front(), (std::pair<std::string, std::string>{"nickname", "Ana"}));
    EXPECT_FALSE(ranking->enterNameWindow->activeSelf());
    EXPECT_TRUE(VariablesGlobales::recordSent);
}

}  // namespace
