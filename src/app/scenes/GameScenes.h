#pragma once
#include <string>
#include <string_view>

#include "level/LevelRules.h"

class SceneManager;

// The six scenes of the game, registered by build index and name. Each is code that builds the
// scene's objects; the game scene "myScene" (5) reads its level from assets/levels/, the school unless
// told another.
struct GameScenes {
    static void RegisterAll(SceneManager& scenes);
    // The level file of assets/levels the game scene is built on (its name, without ".json"); empty: the
    // school, where the menus' play button leads.
    static void SetGameLevel(std::string name);
    static const std::string& gameLevel();
    // How a run starts, always from the logo (0) and the configuration scene, which make the persistent
    // managers: with no level named, on to the main menu; with one, straight into the game scene on it.
    static void StartOn(const std::string& level);
    // The build index the start leads to after the configuration scene: 2 or 5.
    static int firstScene();
    // A level name is letters, digits, '_' and '-' only, so that it can only name a file of assets/levels.
    static bool IsLevelName(std::string_view name);

    static constexpr float kLogoClipSeconds = 1.5f;
    static constexpr std::string_view kSchool = "school";
    // The rules a level is held to: the school's in full, a trial level's without the whole game's items.
    static LevelRules::Scope RulesFor(std::string_view level) {
        return level == kSchool ? LevelRules::Scope::Game : LevelRules::Scope::Trial;
    }
};
