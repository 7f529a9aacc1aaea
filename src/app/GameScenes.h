#pragma once

class SceneManager;

// The six scenes of the game, registered by build index and name.
struct GameScenes {
    static void RegisterAll(SceneManager& scenes);
};
