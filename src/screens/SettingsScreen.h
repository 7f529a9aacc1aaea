#pragma once
#include "platform/core/Vector2.h"

class GameObject;
class Scene;
class StartMenuManager;

// The main menu's settings window, drawn into its panel: the music and sound sliders, the advert box
// with its "on" and "off" texts, and the button to the language window; and the language window, one
// Selection box per language of the game, each labelled in its own language.
struct SettingsScreen {
    static constexpr Vector2 kWindowSize{600, 560};

    // Fills the settings window's panel and binds the menu's sliders and advert box.
    static void Fill(Scene& scene, GameObject* panel, StartMenuManager& menu);
    // The language window (hidden) under `root`, with its picker.
    static void BuildLanguageWindow(Scene& scene, GameObject* root);
};
