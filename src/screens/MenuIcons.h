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

    // Draws a white picture of size x size (64 unless told) whose ink is where `inside` is true (u, v
    // across it, 0..1) with soft edges, and registers it under `name` with a nine-slice border of
    // `border` pixels. The shop's pictures are drawn with it too.
    static void Paint(const char* name, const std::function<bool(float u, float v)>& inside, int size = 64,
                      int border = 0);
    // Distance from p to the segment a-b, and from p to a circle, in picture units.
    static float Segment(float px, float py, float ax, float ay, float bx, float by);
    static float Ring(float px, float py, float cx, float cy, float r);
    static constexpr float kLine = 0.045f;  // half the stroke width
};
