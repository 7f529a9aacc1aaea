#pragma once

class GameObject;
class RateGameWindowController;
class Scene;

// The rate-the-game window of the game scene, drawn in the menus' look: a title, the escape's
// message and the two answers. Built hidden under `parent` (a canvas); the in-game interface
// shows it after an escape.
struct RateWindowScreen {
    static RateGameWindowController* Build(Scene& scene, GameObject* parent);
};
