#pragma once
#include <optional>
#include <string>

// Difficulty of a run. Dream mode stores 5 in VariablesGlobales::difficultyMode, which is none of these.
enum class Difficulty { EASY = 0, NORMAL = 1, HARD = 2, GHOST = 3, EXTREME = 4 };
// Escape routes; also the escape achievements and the run's escapeType.
enum class EscapeOption { MAINDOOR = 0, PARKING = 1, RESCUE = 2 };

// The player's settings after they are loaded, the menu choices for the next run and a few facts
// about the last one. One copy for the whole process; scene loads never touch it. Texts that start
// "null" in the game are empty optionals.
struct VariablesGlobales {
    static constexpr int kDreamMode = 5;

    static inline bool musicEnabled = false;
    static inline float musicVolume = 0.5f;
    static inline bool soundEnabled = false;
    static inline float soundVolume = 0.5f;
    static inline std::optional<std::string> currentLanguage;
    static inline int plays = 0;
    static inline std::optional<std::string> randomName;
    static inline bool adsEnabled = true;
    static inline bool tutorialEnabled = true;
    static inline bool randomYoutubeName = false;
    static inline bool ownName = false;
    static inline bool recordMode = false;
    static inline bool skipIntro = false;
    static inline std::optional<std::string> playerOwnName;
    static inline int difficultyMode = 1;
    static inline int shopSection = -1;
    static inline int achievementsSection = -1;
    static inline int rankingsSection = -1;
    static inline int qualityMode = 1;
    static inline float distanceToInteract = 1.5f;  // metres, length of the interaction ray
    static inline bool bloodEnabled = true;
    static inline std::optional<std::string> youtuberName;
    static inline bool recordSent = false;
    static inline int escapeType = -1;  // EscapeOption of the last escape, -1 before the first
    static inline int lastDifficulty = 0;
    static inline int currencyCoinsInSchool = 0;

    // The remove-ads purchase is owned.
    static bool removeAdsBought() { return _removeAdsBought; }
    static void SetRemoveAdsBought(bool v) { _removeAdsBought = v; }

    // True only for the five Difficulty values; dream mode (5) is none of them.
    static bool IsDifficulty(int mode, Difficulty d) { return mode == static_cast<int>(d); }
    static bool IsDreamMode() { return difficultyMode == kDreamMode; }

    // Back to the values the class holds when first used.
    static void ResetToDefaults();

private:
    static inline bool _removeAdsBought = false;
};
