#include "foundation/VariablesGlobales.h"

#include "platform/core/StaticState.h"

namespace {
const bool registered = StaticState::Register([] { VariablesGlobales::ResetToDefaults(); });
}

void VariablesGlobales::ResetToDefaults() {
    musicEnabled = false;
    musicVolume = 0.5f;
    soundEnabled = false;
    soundVolume = 0.5f;
    currentLanguage.reset();
    plays = 0;
    randomName.reset();
    adsEnabled = true;
    tutorialEnabled = true;
    randomYoutubeName = false;
    ownName = false;
    recordMode = false;
    skipIntro = false;
    playerOwnName.reset();
    difficultyMode = 1;
    shopSection = achievementsSection = rankingsSection = -1;
    qualityMode = 1;
    distanceToInteract = 1.5f;
    bloodEnabled = true;
    youtuberName.reset();
    recordSent = false;
    escapeType = -1;
    lastDifficulty = 0;
    currencyCoinsInSchool = 0;
    _removeAdsBought = false;
}
