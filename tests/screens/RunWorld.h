#pragma once
#include <string>
#include <vector>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/localization/Localization.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataPackage.h"
#include "screens/CinematicsManager.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "support/ProgressWorld.h"

// The game scene's run as the player meets it: the progress managers with a wallet, the day counter,
// the cut-scene runner and the drawn interface, in English, started and past its first day text.
class RunWorld : public ProgressWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        StartManagers();
        shop().extraLifePrices = {{Difficulty::EASY, 40}, {Difficulty::NORMAL, 75}, {Difficulty::HARD, 90}};
        shop().escapeRewards = {
            {EscapeOption::MAINDOOR, {{Difficulty::EASY, 50}, {Difficulty::NORMAL, 75}}},
            {EscapeOption::PARKING, {{Difficulty::NORMAL, 90}, {Difficulty::HARD, 120}}},
            {EscapeOption::RESCUE, {{Difficulty::NORMAL, 120}, {Difficulty::EXTREME, 220}}},
        };
        VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
        GameObject* level = Make("Level");
        progress = level->AddComponent<ProgressManager>();
        cinematics = level->AddComponent<CinematicsManager>();
        ui = GameInterfaceScreen::Build(scene());
        Advance(1.2f);  // past the first day text
    }

    // The day text's translation as the label shows it.
    std::string DayText() { return ui->txt->text; }
    std::string DayTerm() { return ui->txt->gameObject()->GetComponent<LocalizedText>()->term; }
    bool LifeOfferShown() { return GameUIController::Shown(ExtraLifeWindowController::instance->window); }

    // The queued save events of one type.
    std::vector<LocalSaveDataEvent> Queued(DataEventType type) {
        std::vector<LocalSaveDataEvent> found;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            if (e.type == type) found.push_back(e);
        return found;
    }

    ProgressManager* progress = nullptr;
    CinematicsManager* cinematics = nullptr;
    GameUIController* ui = nullptr;
};
