#pragma once
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "foundation/VariablesGlobales.h"
#include "meta/AchievementGroup.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/Clock.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "progress/CompleteAchievementSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "routes/player/Ledger.h"
#include "routes/player/Route.h"
#include "routes/player/ScriptedPlayer.h"
#include "screens/GameUIController.h"
#include "support/TestWorld.h"

// The whole game headless, as the program runs it, for the scripted player: the six scenes, the game's
// sounds and texts, a fixed date, preferences in memory. Only errors are logged.
class RouteWorld : public TestWorld {
protected:
    RouteWorld() {
        Log::SetAllEnabled(false);
        Localization::LoadFolder(Localization::DefaultFolder());
        Clock::SetFixedUtcNow(Clock::FromUtc(2026, 12, 26, 21, 0, 0));
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        GameScenes::RegisterAll(engine().scenes());
        GameScenes::SetGameLevel("");
        // Another seed, to play a route again where the nun walks other ways: CLOISTER_ROUTE_SEED=n.
        if (const char* seed = std::getenv("CLOISTER_ROUTE_SEED")) {
            Random::InitState(static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)));
            std::printf("route seed %u\n", Random::seed());
        }
    }

    // The player's whole journal, appended to the file CLOISTER_ROUTE_JOURNAL names, to study a run.
    ~RouteWorld() override {
        const char* path = std::getenv("CLOISTER_ROUTE_JOURNAL");
        if (!path) return;
        if (FILE* out = std::fopen(path, "a")) {
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::fprintf(out, "==== %s.%s\n%s", test ? test->test_suite_name() : "", test ? test->name() : "",
                         player.Journal(1 << 30).c_str());
            std::fclose(out);
        }
    }

    // The queued save events of one type.
    static std::vector<LocalSaveDataEvent> Queued(DataEventType type) {
        std::vector<LocalSaveDataEvent> found;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            if (e.type == type) found.push_back(e);
        return found;
    }
    // The steps done so far in the achievements of one type.
    static int AchievementSteps(AchievementType type) {
        int steps = 0;
        if (AchievementsManager* a = AchievementsManager::instance)
            for (AchievementGroup* group : a->GetAchievementsByType(type))
                for (const AchievementUnit& unit : group->units) steps += unit.currentSteps;
        return steps;
    }
    // The save events queued from the `queued`th on that are not a catch's. On normal each catch steps the
    // punishment's achievement once (checked, from `punishedBefore` steps), and its group, reporting to the server,
    // queues one event a step (checked): the rest is the route's own.
    std::vector<LocalSaveDataEvent> SavedBesidesTheCatches(size_t queued, int punishedBefore) {
        const int stepped = AchievementSteps(AchievementType::BE_PUNISHED) - punishedBefore;
        EXPECT_EQ(stepped, player.catches) << "each catch steps the punishment's achievement";
        const auto groups = AchievementsManager::instance->GetAchievementsByType(AchievementType::BE_PUNISHED);
        EXPECT_EQ(groups.size(), 1u);
        int unsaved = groups.size() == 1 && groups[0]->sendServer ? stepped : 0;
        std::vector<LocalSaveDataEvent> rest;
        const auto& events = DataSyncController::StoredQueue().events;
        for (size_t i = queued; i < events.size(); ++i) {
            const bool punished = unsaved > 0 && events[i].type == DataEventType::COMPLETE_ACHIEVEMENT &&
                                  CompleteAchievementSaveEvent::FromJSON(events[i].properties).id == groups[0]->id;
            if (punished) --unsaved;
            else rest.push_back(events[i]);
        }
        EXPECT_EQ(unsaved, 0) << "a catch's step is not saved";
        return rest;
    }
    // What was logged that is not the headless runtime's note that it plays no sound.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : logLines())
            if (line.rfind("[SoundManager] sound device", 0) != 0) errors.push_back(line);
        return errors;
    }

    // What the player sees at an escape's end: the escape screen (within `seconds`) with the escape's reward
    // for the mode, the escape paid once in the queue with its id, reward and mode, no game over, its
    // achievement stepped past `stepsBefore`, a ledger without fault, no catch on the ghost's mode and no
    // error line.
    void ExpectTheEscapeScreen(EscapeOption option, Difficulty mode, AchievementType achievement, int stepsBefore,
                               float seconds) {
        GameUIController* ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(ui->gameComplete_menuButton); }, seconds))
            << player.Journal();
        const int reward = ShopManager::instance->EscapeReward(static_cast<int>(option), static_cast<int>(mode));
        EXPECT_GT(reward, 0);
        EXPECT_EQ(ui->rewardAmountLabel->text, std::to_string(reward));
        player.Wait(4);
        const auto paid = Queued(DataEventType::COMPLETE_ESCAPE);
        ASSERT_EQ(paid.size(), 1u) << "paid once";
        const CompleteEscapeSaveEvent escape = CompleteEscapeSaveEvent::FromJSON(paid[0].properties);
        EXPECT_EQ(escape.id, static_cast<int>(option));
        EXPECT_EQ(escape.reward, reward);
        EXPECT_EQ(escape.mode, static_cast<int>(mode));
        EXPECT_TRUE(Queued(DataEventType::GAME_OVER).empty());
        EXPECT_GT(AchievementSteps(achievement), stepsBefore) << "the escape's achievement is stepped";
        ExpectACleanEnd(mode);
    }
    // What every route's end shows besides its own: a ledger without fault, no catch on the ghost's mode and
    // fewer than three on the others, no error line.
    void ExpectACleanEnd(Difficulty mode) {
        EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
        if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
        EXPECT_LT(player.catches, 3);
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }

    ScriptedPlayer player{runtime()};
};
