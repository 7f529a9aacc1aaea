#pragma once
#include <functional>

// The menus' small pictures, drawn in code as white line drawings (tinted by the image that
// shows them) and registered in the texture library once.
struct MenuIcons {
    static constexpr const char* kCoin = "menu/coin";        // a coin: disc with an inner ring
    static constexpr const char* kGamepad = "menu/gamepad";  // the game-services sign-in picture
    static constexpr const char* kStar = "menu/star";        // achievements
    static constexpr const char* kTrophy = "menu/trophy";    // rankings
    static constexpr const char* kGear = "menu/gear";        // settings
    static constexpr const char* kBoxTicked = "menu/box_ticked";    // a filled check box with its tick cut out
    static constexpr const char* kTabOutline = "menu/tab_outline";  // a tab's outline, nine-slice
    static constexpr const char* kBack = "menu/back";               // an arrow pointing left
    static constexpr const char* kForward = "menu/forward";         // an arrow pointing right
    static constexpr const char* kCard = "menu/card";               // a name card: a frame with lines
    static constexpr const char* kMoon = "menu/moon";               // dream mode: a crescent

    // Registers every picture that is not yet in the library.
    static void Register();
};
