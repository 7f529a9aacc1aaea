#pragma once

// The in-game interface's pictures, white line drawings tinted by the images that show them.
struct HudIcons {
    static constexpr const char* kHand = "hud/hand";        // the action button
    static constexpr const char* kDrop = "hud/drop";        // release the held item
    static constexpr const char* kStand = "hud/standup";    // standing figure
    static constexpr const char* kCrawl = "hud/crawl";      // crawling figure
    static constexpr const char* kPause = "hud/pause";
    static constexpr const char* kBag = "hud/bag";          // the shop
    static constexpr const char* kBulb = "hud/bulb";        // a hint
    static constexpr const char* kEye = "hud/eye";          // hide and come out
    static constexpr const char* kSpark = "hud/spark";      // item buttons: use, explode, shoot
    static constexpr const char* kRing = "hud/ring";        // the stick's base and the interaction hint
    static constexpr const char* kDot = "hud/dot";          // the crosshair and the stick's knob
    static constexpr const char* kVignette = "hud/vignette";  // dark edges: the blood and mask overlays

    // Draws and registers every picture (again, when called again).
    static void Register();
};
