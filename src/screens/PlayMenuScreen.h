#pragma once
#include "platform/core/Vector2.h"

class MenuManager;
class Scene;

// The play menu's interface, built in code on a canvas of 1280 x 720 reference units that follows the
// screen's height. Top: the back button, the title and the coins. Left: the difficulty tabs and the
// graphics quality. Middle: the chosen mode's description with the coins hidden in the school, its
// escape prizes (or the dream's reward and countdown). Right: the run options, the run's name with the
// name-card button, and the play button at the bottom. The name card is a window over it all.
struct PlayMenuScreen {
    // Builds everything under one inactive root with the menu, its pickers and the card, binds their
    // fields, then activates the root.
    static MenuManager* Build(Scene& scene);

    static constexpr float kMargin = 40;
    static constexpr Vector2 kPlaySize{380, 76}, kTabSize{270, 52}, kPanelSize{520, 484};
};
