/*
 * Holds the storage for the process-wide settings and gives them their starting values. The
 * definitions carry no initialisers; while this unit's statics are set up, ResetToDefaults runs
 * once and is also handed to StaticState for later resets, so both uses share one list of values.
 */
#include "foundation/VariablesGlobales.h"

#include "platform/core/StaticState.h"

bool VariablesGlobales::musicEnabled;
float VariablesGlobales::musicVolume;
bool VariablesGlobales::soundEnabled;
float VariablesGlobales::soundVolume;
std::optional<std::string> VariablesGlobales::currentLanguage;
int VariablesGlobales::plays;
std::optional<std::string> VariablesGlobales::randomName;
bool VariablesGlobales::adsEnabled;
bool VariablesGlobales::tutorialEnabled;
bool VariablesGlobales::randomYoutubeName;
bool VariablesGlobales::ownName;
bool VariablesGlobales::recordMode;
bool VariablesGlobales::skipIntro;
std::optional<std::string> VariablesGlobales::playerOwnName;
int VariablesGlobales::difficultyMode;
int VariablesGlobales::shopSection;
int VariablesGlobales::achievementsSection;
int VariablesGlobales::rankingsSection;
int VariablesGlobales::qualityMode;
float VariablesGlobales::distanceToInteract;
bool VariablesGlobales::bloodEnabled;
std::optional<std::string> VariablesGlobales::youtuberName;
bool VariablesGlobales::recordSent;
int VariablesGlobales::escapeType;
int VariablesGlobales::lastDifficulty;
int VariablesGlobales::currencyCoinsInSchool;
bool VariablesGlobales::_removeAdsBought;

namespace {
// The defaults are set in one place, ResetToDefaults, at start and before every test.
const bool initialised = (VariablesGlobales::ResetToDefaults(), true);
// The bool is there so that its initialiser performs the registration during static
// initialisation; its value is not read.
const bool registered = StaticState::Register([] { VariablesGlobales::ResetToDefaults(); });
}  // namespace

// A new field needs a line here too: without one it would start at zero or empty and keep its last
// value across resets.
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
    // 1 is Difficulty::NORMAL.
    difficultyMode = 1;
    shopSection = achievementsSection = rankingsSection = -1;
    qualityMode = 1;
    distanceToInteract = 1.5f;
    bloodEnabled = true;
    youtuberName.reset();
    recordSent = false;
    // -1 means no escape yet, since 0 is already EscapeOption::MAINDOOR.
    escapeType = -1;
    lastDifficulty = 0;
    currencyCoinsInSchool = 0;
    _removeAdsBought = false;
}
