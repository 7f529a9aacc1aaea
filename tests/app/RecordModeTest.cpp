// A record run of the assembled game against a scripted game server: the timer starts when the child
// first has control, holds while the game is paused, the escape sends the time once under the stored
// ranking name, and the rankings window of the main menu then places it in each of its four lists.
#include <string>
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementType.h"
#include "meta/LocalizationOptionButton.h"
#include "meta/RankingItemBehaviour.h"
#include "meta/RankingManager.h"
#include "meta/TimeOptionButton.h"
#include "platform/device/Clock.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "screens/GameUIController.h"
#include "screens/PauseController.h"
#include "services/AnalyticsController.h"
#include "support/LocalHttpServer.h"
#include "support/MenuClickTest.h"

namespace {

class RecordModeTest : public MenuClickTest {
protected:
    using Reply = LocalHttpServer::Reply;
    RecordModeTest() {
        HostSettings s;
        s.serverUrl = server.Url("");
        HostSettings::Set(s);
        VariablesGlobales::ResetToDefaults();
        GameScenes::SetGameLevel("player_test");
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 27, 20));
        Localization::LoadFolder(Localization::DefaultFolder());
        Localization::SetCurrentLanguage("English");
    }
    ~RecordModeTest() override {
        GameScenes::SetGameLevel("");
        VariablesGlobales::ResetToDefaults();
    }
    static Reply Json(std::string body) {
        Reply r;
        r.body = std::move(body);
        r.contentType = "application/json";
        return r;
    }
    void Settle() {
        for (int i = 0; i < 400 && web.inFlight() > 0; ++i) {
            web.WaitForActivity(20);
            Step();
        }
        Step(2);
    }
    std::vector<LocalHttpServer::Request> Scores() const {
        std::vector<LocalHttpServer::Request> out;
        for (const auto& r : server.requests())
            if (r.path == "/api/v3/score/7/h") out.push_back(r);
        return out;
    }
    // The place the player's row holds in the list shown, 0 when none.
    int OwnPlace(RankingManager& ranking) const {
        for (const Ref<RankingItemBehaviour>& item : ranking.rankingItems)
            if (item->gameObject()->activeSelf() && item->data.id == 7) return item->data.position;
        return 0;
    }
    template <class T, class V>
    static T* Option(RankingManager& ranking, V value, V T::*field) {
        std::vector<Transform*> all{&ranking.window->transform()};
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (int c = 0; c < all[i]->childCount(); ++c) all.push_back(all[i]->GetChild(c));
            if (T* b = all[i]->gameObject()->template GetComponent<T>(); b && (*b).*field == value) return b;
        }
        return nullptr;
    }

    LocalHttpServer server;
    WebSystem& web = *runtime().web();
};

TEST_F(RecordModeTest, ATimedEscapeSendsItsTimeOnceAndEachOfTheFourListsPlacesIt) {
    server.Answer("/api/v3/register//", Json(R"({"id":7,"hash":"h","nickname":"Ana"})"));
    server.Answer("/api/v3/register/7/h", Json(R"({"id":7,"hash":"h","nickname":"Ana"})"));
    server.Answer("/api/v3/score/7/h", Json("ok"));
    // Every list the server holds: a faster and a slower time than the run's.
    const std::string rows = R"([{"l":"12.0","p":"es","c":"","i":1,"n":"Eva","a":1},)"
                             R"({"l":"95.0","p":"fr","c":"","i":2,"n":"Lou","a":3}])";
    server.Answer("/api/v3/getscores", Json("{\"daily\":" + rows + ",\"weekly\":" + rows + "}"));
    PlayerPrefs::SetString("iplocation", R"({"country_code2":"ES"})");
    PlayerPrefs::SetString("rankingName", "Ana");
    OpenMenu();
    Settle();

    VariablesGlobales::recordMode = true;  // the play menu's record box
    VariablesGlobales::difficultyMode = 2;
    engine().scenes().LoadScene(5);
    Advance(7.0f);  // the first day text, then the hand-over
    RankingManager& ranking = *RankingManager::instance;
    ASSERT_EQ(ranking.timerState, RankingManager::TimerState::Running);
    GameUIController* ui = GameUIController::instance;
    ASSERT_TRUE(ui->recordModeTimerTxt->gameObject()->activeInHierarchy());

    Clock::Advance(40.5);
    Step();
    EXPECT_EQ(ui->recordModeTimerTxt->text, "00:40.500");
    PauseController::instance->OnPaused();
    Clock::Advance(600);  // ten minutes on the pause panel
    Step(5);
    EXPECT_EQ(ui->recordModeTimerTxt->text, "00:40.500") << "the label holds while paused";
    PauseController::instance->OnContinue();
    Clock::Advance(20.25);
    Step();

    // The escape through the main door, then its closing scene's end.
    AnalyticsController::instance->OnCompleteGame(1, AchievementType::ESCAPE_MAINDOOR);
    Clock::Advance(30);  // the closing scene takes its time: the score is already taken
    Step();
    ranking.OnCheckRecordForSend();
    Settle();
    ASSERT_EQ(Scores().size(), 1u) << "sent once, at the escape";
    EXPECT_EQ(Scores()[0].form, (std::vector<std::pair<std::string, std::string>>{
                                    {"nickname", "Ana"}, {"difficulty", "2"}, {"days", "1"}, {"scape", "0"}, {"length", "60.75"}}));
    EXPECT_FALSE(ranking.enterNameWindow->activeSelf()) << "a stored name needs no window";
    EXPECT_EQ(ui->schoolLeftTimeMessage->text, "You left the school in 01:00.750.");
    ASSERT_TRUE(VariablesGlobales::recordSent);

    // Back on the main menu, each list of the run's difficulty and route places the time once.
    engine().scenes().LoadScene(2);
    Advance(1.0f);
    ranking.ShowWindow();
    Settle();
    EXPECT_EQ(OwnPlace(ranking), 2) << "daily, world";
    Option<TimeOptionButton>(ranking, TimeOption::WEEKLY, &TimeOptionButton::timeType)->OnClickButton();
    Settle();
    EXPECT_EQ(OwnPlace(ranking), 2) << "weekly, world";
    Option<LocalizationOptionButton>(ranking, LocalizationOption::LOCAL, &LocalizationOptionButton::locType)->OnClickButton();
    Settle();
    EXPECT_EQ(OwnPlace(ranking), 2) << "weekly, the player's country";
    EXPECT_TRUE(VariablesGlobales::recordSent) << "one list still waits for it";
    Option<TimeOptionButton>(ranking, TimeOption::DAILY, &TimeOptionButton::timeType)->OnClickButton();
    Settle();
    EXPECT_EQ(OwnPlace(ranking), 2) << "daily, the player's country";
    EXPECT_FALSE(VariablesGlobales::recordSent) << "placed in all four lists";
    // The own row under the list shows the place and the time.
    EXPECT_EQ(ranking.ownRankingItem->transform().GetChild(0)->gameObject()->GetComponent<Text>()->text, "2");
    EXPECT_EQ(ranking.ownRankingItem->transform().GetChild(2)->gameObject()->GetComponent<Text>()->text, "01:00.750");
    EXPECT_EQ(Scores().size(), 1u);
}

TEST_F(RecordModeTest, WithoutAStoredNameTheEscapeSendsNothingAndTheClosingSceneAsksForAName) {
    server.Answer("/api/v3/register//", Json(R"({"id":7,"hash":"h"})"));
    server.Answer("/api/v3/register/7/h", Json(R"({"id":7,"hash":"h"})"));
    server.Answer("/api/v3/score/7/h", Json("ok"));
    OpenMenu();
    VariablesGlobales::recordMode = true;
    engine().scenes().LoadScene(5);
    Advance(7.0f);
    RankingManager& ranking = *RankingManager::instance;
    Clock::Advance(10);
    Step();
    AnalyticsController::instance->OnCompleteGame(1, AchievementType::ESCAPE_MAINDOOR);
    Settle();
    EXPECT_TRUE(Scores().empty());
    ranking.OnCheckRecordForSend();
    Step(2);
    EXPECT_TRUE(ranking.enterNameWindow->activeInHierarchy());

    // Back to the menu from the pause panel stops a running timer; the next level starts at None.
    ranking.OnCloseEnterNameWindow();
    ranking.StartRecordMode();
    PauseController::instance->BackToMenu();
    EXPECT_EQ(ranking.timerState, RankingManager::TimerState::None);
    EXPECT_FALSE(GameUIController::instance->recordModeTimerTxt->gameObject()->activeSelf());
}

}  // namespace
