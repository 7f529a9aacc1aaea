#pragma once
#include "foundation/VariablesGlobales.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/TutorialController.h"

// A returning player: the tutorial finished in an earlier run, which stored its preference as 0. The settings
// hold it as the configuration scene's load gives it, so a run started now, from the menus or straight in
// the game scene, plays without the tutorial.
inline void FinishedTheTutorial() {
    PlayerPrefs::SetInt(TutorialController::kPrefKey, 0);
    VariablesGlobales::tutorialEnabled = PlayerPrefs::GetInt(TutorialController::kPrefKey, 1) == 1;
}
