#pragma once
#include <functional>

// The main menu's small pictures, drawn in code as white line drawings (tinted by the image that
// shows them) and registered in the texture library once.
struct MenuIcons {
    static constexpr const char* kCoin = "menu/coin";        // a coin: disc with an inner ring
    static constexpr const char* kGamepad = "menu/gamepad";  // the game-services sign-in picture
    static constexpr const char* kStar = "menu/star";        // achievements
    static constexpr const char* kTrophy = "menu/trophy";    // rankings
    static constexpr const char* kGear = "menu/gear";        // settings

    // Registers every picture that is not yet in the library.
    static void Register();

    // Draws a 64 x 64 white picture whose ink is where `inside` is true (u, v across it, 0..1) with
    // soft edges, and registers it under `name`. The shop's pictures are drawn with it too.
    static void Paint(const char* name, const std::function<bool(float u, float v)>& inside);
    // Distance from p to the segment a-b, and from p to a circle, in picture units.
    static float Segment(float px, float py, float ax, float ay, float bx, float by);
    static float Ring(float px, float py, float cx, float cy, float r);
    static constexpr float kLine = 0.045f;  // half the stroke width
};
