#pragma once
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "foundation/VariablesGlobales.h"
#include "meta/AchievementGroup.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/device/Clock.h"
#include "platform/localization/Localization.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataPackage.h"
#include "routes/player/Route.h"
#include "routes/player/ScriptedPlayer.h"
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
    // What was logged that is not the headless runtime's note that it plays no sound.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& line : logLines())
            if (line.rfind("[SoundManager] sound device", 0) != 0) errors.push_back(line);
        return errors;
    }

    ScriptedPlayer player{runtime()};
};
