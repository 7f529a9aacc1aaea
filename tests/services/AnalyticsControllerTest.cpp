/*
 * Drives AnalyticsController through its public calls and checks what arrives at the two service
 * ports behind it. One group of tests uses the local services, whose shared log file is compared
 * line by line; another uses a scripted service whose readiness answer the test gives by hand. The
 * ports are filled before the controller is made and emptied again at the end. Counters in
 * PlayerPrefs, settings in VariablesGlobales and the clock keep their values between calls of one
 * test, so the order of calls decides the expected numbers. Entry triggers and achievement groups
 * are checked on the scripted service too.
 */
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "platform/device/Clock.h"
#include "platform/json/JsonReader.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalCustomEventService.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/ShopItemData.h"
#include "platform/physics/BoxCollider.h"
#include "services/AnalyticsController.h"
#include "services/AnalyticsTrigger.h"
#include "chapters/MuseumBehaviour.h"
#include "meta/AchievementsManager.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "support/ScriptedAnalytics.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {
using P = AnalyticsParameter;
}  // namespace

// The controller on the analytics services of this machine, both writing one log file in a
// temporary folder; each line of the log is read back as
// "service kind name key=value ...", integers written "key=#n".
class AnalyticsLogTest : public TestWorld {
protected:
    // Both services get the same path, so their lines stand in one file in the order in which the
    // reports are made. The escape cases rely on this: they expect the custom event after the two
    // analytics lines.
    AnalyticsLogTest() : first(folder.File("analytics.log")), second(folder.File("analytics.log")) {
        VariablesGlobales::ResetToDefaults();
        // A fixed clock moves when a test advances it, not with real time. Otherwise the Duration
        // values would depend on how long the run takes.
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 13, 0, 0));
        engine().AddSystem(&first);
        runtime().services().analytics = &first;
        runtime().services().customEvents = &second;
    }
    // Takes the services out of the runtime and the engine while they are still alive. The members
    // are destroyed after this body and the TestWorld base after them, so a pointer left in the
    // world would outlive the service it points to.
    ~AnalyticsLogTest() override {
        runtime().services() = ServicePorts();
        engine().RemoveSystem(&first);
        Clock::UseSystemClock();
        VariablesGlobales::ResetToDefaults();
    }
    // With true, two steps are run, which is enough for the first service to answer, and the gate
    // is open on return. With false, no step is asked for and the controller is left as it is
    // before that answer.
    void StartController(bool waitForReadiness = true) {
        controller = Make("Managers")->AddComponent<AnalyticsController>();
        Step(waitForReadiness ? 2 : 0);
    }

    // Turns one JSON line into the short text that the cases compare: the fixed fields, then a
    // value or class if there is one, then the parameters in their stored order. A string is
    // copied as it is and another value is read as an integer behind "#". So Duration=#90 was
    // written as a number, while Duration=90 was written as text.
    static std::string Describe(const JsonValue& line) {
        std::string out = line.GetString("service") + " " + line.GetString("kind") + " " + line.GetString("name");
        if (line.Has("value")) out += " " + line.GetString("value");
        if (line.Has("class")) out += " class=" + line.GetString("class");
        // Looking under both list names lets one reader serve both services. A line with nothing
        // under either, such as a property or a screen, ends after its fixed fields.
        for (const char* list : {"parameters", "data"})
            for (auto& [key, value] : line.Get(list).Members())
                out += " " + key + "=" + (value.IsString() ? value.AsString() : "#" + std::to_string(value.AsLong()));
        return out;
    }
    // The log's lines written since the last call.
    std::vector<std::string> NewLines() {
        std::vector<std::string> all;
        std::istringstream in(TempFolder::Read(folder.File("analytics.log")));
        for (std::string l; std::getline(in, l);) all.push_back(Describe(JsonReader::Parse(l)));
        // The min keeps the start inside the vector if the file has fewer lines than were seen
        // before; the result is then empty instead of an invalid range.
        std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }

    // Must stay declared before the services: members are built in declaration order and both
    // services take a path from this folder. They are also destroyed in reverse order, so the
    // folder outlives them.
    TempFolder folder;
    LocalAnalyticsService first;
    LocalCustomEventService second;
    AnalyticsController* controller = nullptr;
    size_t seen = 0;
};

// Runs the reports one after another on a single controller. The cases share their state:
// CompleteTimes is 1 in the first escape and 2 in the second, and the Level property changes with
// it. Moving, adding or removing a case can therefore change what later cases must expect.
TEST_F(AnalyticsLogTest, EveryReportReachesTheLogWithItsNameAndParametersInOrder) {
    StartController();
    // Changed after the controller has started, so Blood=False in the first case shows that the
    // setting is read when the report is made. The default gives Blood=True, as the next test
    // expects.
    VariablesGlobales::bloodEnabled = false;
    ShopItemData bunker;
    bunker.id = 100;
    bunker.name = "bunker_name";
    // `lines` is the complete output of one report, so an extra line fails just as a missing one
    // does. An empty list says that the report must log nothing.
    struct Case {
        const char* what;
        std::function<void()> report;
        std::vector<std::string> lines;
    };
    // The clock is moved once, by 90.4 seconds in the game over case, and this comes out as 90.
    // The leave and escape cases after it show 90 as well, because no time passes between them.
    const std::vector<Case> cases = {
        {"match start", [&] { controller->OnStartGame(); },
         {"analytics event StartGame Mode=normal Tutorial=True Blood=False StartTimes=1"}},
        {"tutorial start", [&] { controller->OnStartTutorial(); },
         {"analytics event Tutorial Mode=normal Step=Start", "analytics property Level Starter"}},
        {"tutorial step", [&] { controller->OnCompleteTutorialStep(2); },
         {"analytics event Tutorial Mode=normal Step=Step-2 StepName=Step-Crouch"}},
        {"unnamed tutorial step", [&] { controller->OnCompleteTutorialStep(7); },
         {"analytics event Tutorial Mode=normal Step=Step-7 StepName=Step-"}},
        {"tutorial end", [&] { controller->OnCompleteAllTutorial(); },
         {"analytics event Tutorial Mode=normal Step=Step-Complete StepName=Step-Complete"}},
        {"day lost", [&] { controller->OnDied(); }, {"analytics event DayOver Mode=normal Tutorial=True"}},
        {"game over 90 s in", [&] { Clock::Advance(90.4); controller->OnGameOver(); },
         {"analytics event GameOver Mode=normal Duration=#90 Tutorial=True"}},
        {"left from the pause", [&] { controller->OnGameClose(2); },
         {"analytics event LeaveGame Mode=normal Day=#2 Duration=#90 Tutorial=True"}},
        {"chapter start", [&] { controller->OnStartChapter(3); }, {"analytics event StartChapter Mode=normal Chapter=#3"}},
        {"chapter complete", [&] { controller->OnCompleteChapter(4); },
         {"analytics event CompleteChapter Mode=normal Chapter=#4"}},
        {"puzzle", [&] { controller->OnSolvePuzzle("elevator_fix", 0); },
         {"analytics event SolvePuzzle Mode=normal PuzzleName=elevator_fix Step=#0"}},
        {"puzzle step 2 logs nothing", [&] { controller->OnSolvePuzzle("Minigame", 2); }, {}},
        {"item taken", [&] { controller->OnTakeItem("hammer"); }, {"analytics event TakeItem Mode=normal ItemName=hammer"}},
        {"gallery game", [&] { controller->OnPlayMinigame(true); }, {"analytics event PlayMinigame Mode=normal Ad=True"}},
        {"gallery prize", [&] { controller->OnWinMinigameReward("mask_piece"); },
         {"analytics event MinigameReward Mode=normal Reward=mask_piece"}},
        {"easter egg", [&] { controller->OnActivateEasterEgg("pirrolat"); },
         {"analytics event ActivateEasterEgg Mode=normal EasterEgg=pirrolat"}},
        {"picture", [&] { controller->OnUnlockNewPicture(3); },
         {"analytics event UnlockPicture Mode=normal PictureAmount=#3"}},
        {"shop item", [&] { controller->OnBuyShopItem(bunker); },
         {"analytics event BuyShopItem ItemID=#100 ItemName=bunker_name"}},
        {"coins spent", [&] { controller->SpendCurrencyInGame(CurrencySpendType::DRINK_MACHINE, 30); },
         {"analytics event SpendCurrencyInGame SpendItemName=DRINK_MACHINE CurrencyAmount=#30"}},
        {"purchase", [&] { controller->OnPurchase("Store_MainMenu", "com.vexmoor.coins1", "199", "EUR"); },
         {"analytics event Purchase Mode=normal Placement=Store_MainMenu ItemName=com.vexmoor.coins1 Price=199 Currency=EUR",
          "analytics property Premmium True"}},
        {"advert watched", [&] { controller->OnCompleteAd("Interstitial", "dayover"); },
         {"analytics event ShowAd Interstitial=dayover", "analytics property AdLevel Starter"}},
        {"advert start", [&] { controller->OnStartAd("RewardedVideo", "hint"); }, {"analytics event StartAd RewardedVideo=hint"}},
        {"advert click", [&] { controller->OnClickAd("RewardedVideo", "hint"); }, {"analytics event ClickAd RewardedVideo=hint"}},
        {"rate", [&] { controller->OnClickRateGame("later"); }, {"analytics event GameButton RateGame=later"}},
        {"maker's page", [&] { controller->OnClickTolbrandsAccount(); }, {"analytics event GameButton TolbrandsGames=MainMenu"}},
        {"other game", [&] { controller->OnClickDunmarsh(); }, {"analytics event GameButton Dunmarsh=MainMenu"}},
        {"follow link", [&] { controller->OnSocialNetworkClicked("youtube"); }, {"analytics event GameButton Social=youtube"}},
        {"screen", [&] { controller->SetAnalyticsScreen("Menu", "Settings"); }, {"analytics screen Menu class=Settings"}},
        {"escape by the van", [&] { controller->OnCompleteGame(3, AchievementType::ESCAPE_PARKING); },
         {"analytics event CompleteGame Mode=normal Type=ESCAPE_PARKING Days=3 Duration=90 Tutorial=True CompleteTimes=1",
          "analytics property Level Intermediate", "custom event CompleteGame days=#3 escapetype=ESCAPE_PARKING gamemode=normal"}},
        {"escape by balloon", [&] { controller->OnCompleteGame(1, AchievementType::ESCAPE_RESCUE); },
         {"analytics event CompleteGame Mode=normal Type=ESCAPE_RESCUE Days=1 Duration=90 Tutorial=True CompleteTimes=2",
          "analytics property Level Proffesional", "custom event CompleteGame days=#1 escapetype=ESCAPE_RESCUE gamemode=normal"}},
        {"first room left", [&] { controller->SendCustomEvent("Exit_First_Room"); }, {"custom event Exit_First_Room"}},
    };
    // Drops what was logged while the controller started, so that the first case is compared with
    // its own lines.
    NewLines();
    for (const Case& c : cases) {
        c.report();
        EXPECT_EQ(NewLines(), c.lines) << c.what;
    }
    // The escape reports also leave values in the globals. These are checked after the last
    // escape, an ESCAPE_RESCUE; after the ESCAPE_MAINDOOR of the next test escapeType is 0.
    EXPECT_EQ(VariablesGlobales::escapeType, 2);
    EXPECT_EQ(VariablesGlobales::lastDifficulty, 1);
}

// Makes four reports while the gate is closed and then opens it. The early analytics reports are
// dropped, not kept for later: after the two steps the log gains just the line of the second
// OnStartGame. Its StartTimes=2 shows that the first call was counted although it was not logged.
TEST_F(AnalyticsLogTest, NothingReachesTheFirstServiceBeforeItIsReadyButCountersAndTheSecondServiceGoOn) {
    StartController(false);
    controller->OnStartGame();
    controller->OnCompleteAd("RewardedVideo", "hint");
    controller->SetAnalyticsScreen("Play", "Playing");
    controller->OnCompleteGame(2, AchievementType::ESCAPE_MAINDOOR);
    // OnCompleteGame reports to both services. The custom event does not wait for the first
    // service to be ready, so it stands here alone, without the analytics lines.
    EXPECT_EQ(NewLines(), std::vector<std::string>{"custom event CompleteGame days=#2 escapetype=ESCAPE_MAINDOOR gamemode=normal"});
    // The counters are kept in PlayerPrefs and move whether or not the gate is open. Tying them to
    // the gate would lose the matches and adverts that come before the service answers.
    EXPECT_EQ(PlayerPrefs::GetInt("matchStartTimes"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("adAmount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("completedTimes"), 1);
    EXPECT_EQ(VariablesGlobales::escapeType, 0);

    Step(2);  // the service answers: from now on it hears the reports
    controller->OnStartGame();
    EXPECT_EQ(NewLines(), std::vector<std::string>{"analytics event StartGame Mode=normal Tutorial=True Blood=True StartTimes=2"});
}

// The gate itself, on the scripted service: a refused readiness keeps it closed for the run.
class AnalyticsGateTest : public TestWorld {
protected:
    // One scripted object fills both ports, so `service.reports` collects the reports of both in
    // one list and Find() tells them apart by kind. It gives no readiness answer until a test
    // calls Answer().
    AnalyticsGateTest() {
        VariablesGlobales::ResetToDefaults();
        runtime().services().analytics = &service;
        runtime().services().customEvents = &service;
    }
    ~AnalyticsGateTest() override { runtime().services() = ServicePorts(); }
    // Makes a controller and runs one step so that its start-up work is done, but leaves the
    // readiness question open for the test. A second call in the same test plays a later start of
    // the game, with the PlayerPrefs of the first still in place.
    AnalyticsController* Start() {
        auto* c = Make("Managers")->AddComponent<AnalyticsController>();
        Step();
        return c;
    }
    ScriptedAnalytics service;
};

// With UnavailableMissing as the answer the controller sends nothing, but the refusal leaves a
// trace: the name of the status is expected in the game's log.
TEST_F(AnalyticsGateTest, ARefusedReadinessKeepsTheGateClosed) {
    AnalyticsController* c = Start();
    service.Answer(AnalyticsService::DependencyStatus::UnavailableMissing);
    c->OnDied();
    c->OnClickRateGame("menu");
    EXPECT_TRUE(service.reports.empty());
    EXPECT_TRUE(Logged(AnalyticsService::StatusName(AnalyticsService::DependencyStatus::UnavailableMissing)));
}

// An install counts as new while PlayerPrefs has no "existingUser". The first start finds none, so
// the left-over 7 becomes 0 and the key is set to 1. The second start finds the key, so the 4
// stays.
TEST_F(AnalyticsGateTest, ANewInstallResetsTheEscapeCountOnceAndTheTutorialSettingSilencesTutorialEvents) {
    PlayerPrefs::SetInt("completedTimes", 7);
    Start();
    // The default of -1 makes a missing key fail this check, so the 0 must really have been
    // stored.
    EXPECT_EQ(PlayerPrefs::GetInt("completedTimes", -1), 0) << "no \"existingUser\": a new install";
    EXPECT_EQ(PlayerPrefs::GetInt("existingUser"), 1);
    PlayerPrefs::SetInt("completedTimes", 4);
    AnalyticsController* again = Start();
    EXPECT_FALSE(again->isNewUser);
    EXPECT_EQ(PlayerPrefs::GetInt("completedTimes"), 4);

    // The gate has to be open before silence proves anything about the tutorial setting. With it
    // closed, the list would be empty whatever "tutorial" holds.
    service.Answer(AnalyticsService::DependencyStatus::Available);
    PlayerPrefs::SetInt("tutorial", 0);
    again->OnStartTutorial();
    again->OnCompleteTutorialStep(0);
    again->OnCompleteAllTutorial();
    EXPECT_TRUE(service.reports.empty());

    // The single report that arrives now shows that the gate was open during the three silent
    // calls, so it was the tutorial setting that held them back. The Mode parameter is still sent
    // in dream mode, with an empty text.
    VariablesGlobales::difficultyMode = VariablesGlobales::kDreamMode;
    again->OnDied();
    ASSERT_EQ(service.reports.size(), 1u);
    EXPECT_EQ(std::get<std::string>(service.reports[0].parameters[0].value), "") << "dream mode has no Mode text";
}

// The tested counts lie at the edges of the ranges. TimesBucket gives 1 and 5 as they are and then
// names the lower end of a range: 6 and 10 give "5-", 11 and 20 give "10-", 21 and 30 give "20-",
// and 31 gives "30-".
TEST(AnalyticsBuckets, PlayCountsAndAdvertLevels) {
    struct Times {
        int n;
        const char* bucket;
    };
    for (Times t : {Times{1, "1"}, Times{5, "5"}, Times{6, "5-"}, Times{10, "5-"}, Times{11, "10-"}, Times{20, "10-"},
                    Times{21, "20-"}, Times{30, "20-"}, Times{31, "30-"}})
        EXPECT_EQ(AnalyticsController::TimesBucket(t.n), t.bucket) << t.n;
    // An advert level is named at some counts and left out at others, where no property is to be
    // written. For example 9 still gives "Beginner", 10 gives nothing and 11 gives "Intermediate".
    struct Level {
        int n;
        const char* level;  // null: not written
    };
    for (Level l : {Level{1, "Starter"}, Level{2, "Starter"}, Level{3, nullptr}, Level{4, "Beginner"}, Level{9, "Beginner"},
                    Level{10, nullptr}, Level{11, "Intermediate"}, Level{20, nullptr}, Level{21, "Professional"},
                    Level{50, nullptr}, Level{51, "Dolphin"}, Level{100, nullptr}, Level{101, "Whale"}, Level{300, nullptr},
                    Level{301, "Pro Whale"}}) {
        auto got = AnalyticsController::AdLevelBucket(l.n);
        // value_or turns a missing level into the readable mismatch "none" instead of reading an
        // empty optional.
        if (l.level) EXPECT_EQ(got.value_or("none"), l.level) << l.n;
        else EXPECT_FALSE(got.has_value()) << l.n;
    }
}

// The tag decides who counts: the nun's body has no "Player" tag and sends nothing. The player's
// first entry sends the event and sets "analytics_trigger_0" in PlayerPrefs, and the second entry
// adds no further event.
TEST_F(AnalyticsGateTest, LeavingTheFirstRoomIsReportedOncePerInstallAndOnlyForThePlayer) {
    // No readiness answer is given in this test, because the custom event does not pass the gate
    // of the first service.
    Start();
    GameObject* door = Make("FirstRoomDoor");
    auto* trigger = door->AddComponent<AnalyticsTrigger>();
    GameObject* nun = Make("Nun");
    GameObject* player = Make("Child");
    player->tag = "Player";
    Collider* nunBody = nun->AddComponent<BoxCollider>();
    Collider* playerBody = player->AddComponent<BoxCollider>();

    trigger->OnTriggerEnter(nunBody);
    EXPECT_TRUE(service.Find("custom", "Exit_First_Room").empty());
    trigger->OnTriggerEnter(playerBody);
    trigger->OnTriggerEnter(playerBody);
    EXPECT_EQ(service.Find("custom", "Exit_First_Room").size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("analytics_trigger_0"), 1);
}

// The first walk into the bunker in a run finds it; later walks in report nothing more.
TEST_F(AnalyticsGateTest, TheFirstWalkIntoTheBunkerFindsIt) {
    Start();
    auto* achievements = Make("Achievements")->AddComponent<AchievementsManager>();
    auto* museum = Make("Museum")->AddComponent<MuseumBehaviour>();
    auto* trigger = Make("BunkerEntry")->AddComponent<AnalyticsTrigger>();
    trigger->type = AnalyticsTrigger::AnalyticsTriggerType::ENTER_BUNKER;
    GameObject* player = Make("Child");
    player->tag = "Player";
    Collider* body = player->AddComponent<BoxCollider>();
    Collider* other = Make("Nun")->AddComponent<BoxCollider>();
    // Gives the components made above a step to start up before the trigger is used.
    Step();

    trigger->OnTriggerEnter(other);
    EXPECT_FALSE(museum->entered);
    EXPECT_FALSE(achievements->isAchievementCompleted(AchievementType::BUNKER));
    trigger->OnTriggerEnter(body);
    EXPECT_TRUE(museum->entered);
    EXPECT_TRUE(achievements->isAchievementCompleted(AchievementType::BUNKER));
    // Clearing the achievement makes a second report visible. Without this, BUNKER would still
    // read as completed from the first entry and the last check could not tell the two entries
    // apart.
    achievements->ResetData();
    trigger->OnTriggerEnter(body);
    EXPECT_FALSE(achievements->isAchievementCompleted(AchievementType::BUNKER)) << "only the first entry of the run";
}

// An escape advances its own group and, outside ghost mode, the groups of an escape made without
// hiding and without being seen, by what the body under control went through.
TEST_F(AnalyticsGateTest, AnEscapeWithoutHidingOrBeingSeenAdvancesThoseGroupsOutsideGhostMode) {
    auto* achievements = Make("Achievements")->AddComponent<AchievementsManager>();
    ChildRig rig = ChildRig::Build(scene(), {0, 0, 0}, 0);
    AnalyticsController* c = Start();
    // A row sets the difficulty and the child's two counters, then says whether the escape
    // advances the no-hiding and the no-seen group. In {1, 1, 0, false, true} one hiding rules out
    // the first group but not the second. Difficulty 3 is ghost mode: both are false there even
    // with the counters at 0.
    struct Case {
        int difficulty, hidden, seen;
        bool noHiding, noSeen;
    } cases[] = {
        {1, 0, 0, true, true},   {1, 1, 0, false, true},  {1, 0, 3, true, false}, {1, 2, 1, false, false},
        {0, 0, 0, true, true},   {4, 0, 0, true, true},   {3, 0, 0, false, false}, {3, 1, 1, false, false},
    };
    // The unit of that difficulty in the group of that type, by its id or its place.
    auto steps = [&](AchievementType type, int difficulty) {
        // Looks at the first group of the type, since both paths through the loop body return.
        // Without ids the difficulty is the index, and at() throws if it lies outside the list.
        // The result is -1 if there is no such unit or no group.
        for (AchievementGroup* g : achievements->GetAchievementsByType(type)) {
            AchievementUnit* u = g->unitsByID ? g->UnitWithId(difficulty) : &g->units.at(static_cast<size_t>(difficulty));
            return u ? u->currentSteps : -1;
        }
        return -1;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << k.difficulty << ", hidden " << k.hidden << ", seen " << k.seen);
        const int d = k.difficulty;
        // Steps pile up over the rows, and difficulty 1 comes up four times. The checks therefore
        // compare with the values from just before the escape and not with fixed totals.
        const int escapes = steps(AchievementType::ESCAPE_MAINDOOR, d);
        const int unhidden = steps(AchievementType::ESCAPE_NO_HIDING, d), unseen = steps(AchievementType::ESCAPE_NO_SEEN, d);
        VariablesGlobales::difficultyMode = d;
        // Both counters are set again for each row, so that a hiding or sighting from the row
        // before cannot decide this one.
        rig.child->hiddenTimes = k.hidden;
        rig.child->seenByNunTimes = k.seen;
        c->OnCompleteGame(1, AchievementType::ESCAPE_MAINDOOR);
        // The escape's own group advances in each row, ghost mode included.
        EXPECT_EQ(steps(AchievementType::ESCAPE_MAINDOOR, d), escapes + 1);
        // Compares two truth values: the group must gain exactly one step where the row says so
        // and must not where it does not. A missing unit gives -1 before and after, which counts
        // as not advanced.
        EXPECT_EQ(steps(AchievementType::ESCAPE_NO_HIDING, d) == unhidden + 1, k.noHiding);
        EXPECT_EQ(steps(AchievementType::ESCAPE_NO_SEEN, d) == unseen + 1, k.noSeen);
    }
}
