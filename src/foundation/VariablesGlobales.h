#pragma once
#include <optional>
#include <string>

// Difficulty of a run. Dream mode stores 5 in VariablesGlobales::difficultyMode, which is none of these.
enum class Difficulty { EASY = 0, NORMAL = 1, HARD = 2, GHOST = 3, EXTREME = 4 };
// Escape routes; also the escape achievements and the run's escapeType.
enum class EscapeOption { MAINDOOR = 0, PARKING = 1, RESCUE = 2 };

// The player's settings after they are loaded, the menu choices for the next run and a few facts
// about the last one. One copy for the whole process; scene loads never touch it. Texts that start
// "null" in the game are empty optionals. The fields are defined in the source file, so whatever
// uses them also brings in the reset that gives each test the defaults.
struct VariablesGlobales {
    static constexpr int kDreamMode = 5;

    static bool musicEnabled;
    static float musicVolume;
    static bool soundEnabled;
    static float soundVolume;
    static std::optional<std::string> currentLanguage;
    static int plays;
    static std::optional<std::string> randomName;
    static bool adsEnabled;
    static bool tutorialEnabled;
    static bool randomYoutubeName;
    static bool ownName;
    static bool recordMode;
    static bool skipIntro;
    static std::optional<std::string> playerOwnName;
    static int difficultyMode;
    static int shopSection;
    static int achievementsSection;
    static int rankingsSection;
    static int qualityMode;
    static float distanceToInteract;  // metres, length of the interaction ray
    static bool bloodEnabled;
    static std::optional<std::string> youtuberName;
    static bool recordSent;
    static int escapeType;  // EscapeOption of the last escape, -1 before the first
    static int lastDifficulty;
    static int currencyCoinsInSchool;

    // The remove-ads purchase is owned.
    static bool removeAdsBought() { return _removeAdsBought; }
    static void SetRemoveAdsBought(bool v) { _removeAdsBought = v; }

    // True only for the five Difficulty values; dream mode (5) is none of them.
    static bool IsDifficulty(int mode, Difficulty d) { return mode == static_cast<int>(d); }
    static bool IsDreamMode() { return difficultyMode == kDreamMode; }

    // Back to the values the class holds when first used.
    static void ResetToDefaults();

private:
    static bool _removeAdsBought;
};
