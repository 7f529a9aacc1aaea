#pragma once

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
};
