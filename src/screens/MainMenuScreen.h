#pragma once
#include "platform/core/Vector2.h"

class Button;
class GDPRWindowController;
class Scene;
class StartMenuManager;

// The main menu's interface, built in code on a canvas of 1280 x 720 reference units that follows
// the screen's height (a wider phone screen only widens the room between the menu's two sides).
// Left: the title, the play button and the three window buttons. Top right: the coins, which open
// the shop, with the daily-reward badge. Right: the sign-in card. Along the bottom: the small link
// buttons, the version and the player id. The settings and credits windows start hidden.
struct MainMenuScreen {
    // Builds everything under one inactive root, binds StartMenuManager's fields and buttons, then
    // activates the root, so that the menu's creation steps find their widgets.
    static StartMenuManager* Build(Scene& scene);
    // The consent window's drawn panel (a text and two answers) for `consent`, hidden until it opens.
    static void BuildConsentWindow(Scene& scene, GDPRWindowController& consent);

    // Reference units of the main column.
    static constexpr float kMargin = 72;
    static constexpr Vector2 kPlaySize{340, 76}, kColumnButtonSize{340, 60};
};
