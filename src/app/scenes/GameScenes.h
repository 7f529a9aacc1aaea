#pragma once

class SceneManager;

// The six scenes of the game, registered by build index and name. Each is code that builds the
// scene's objects; the game scene "myScene" (5) will read the school from assets/levels/.
struct GameScenes {
    static void RegisterAll(SceneManager& scenes);

    static constexpr float kLogoClipSeconds = 1.5f;
};
