#pragma once

// The shop's pictures, white line drawings tinted by the image that shows them: one per kind of
// item (the catalogue names them) and the coin tab's entries.
struct ShopIcons {
    static constexpr const char* kVeil = "shop/veil";          // the nun's looks
    static constexpr const char* kHalo = "shop/halo";
    static constexpr const char* kPumpkin = "shop/pumpkin";
    static constexpr const char* kCrown = "shop/crown";
    static constexpr const char* kTool = "shop/tool";          // improved tools
    static constexpr const char* kFlame = "shop/flame";
    static constexpr const char* kCalendar = "shop/calendar";  // extra days
    static constexpr const char* kBox = "shop/box";            // the pots box, the bunker
    static constexpr const char* kMask = "shop/mask";          // mask pieces, the last chapter
    static constexpr const char* kStar = "shop/star";          // decorations
    static constexpr const char* kCoins = "shop/coins";        // coin packs
    static constexpr const char* kVideo = "shop/video";        // free coins
    static constexpr const char* kGift = "shop/gift";          // daily reward, starter pack
    static constexpr const char* kCheck = "shop/check";        // the selected look
    static constexpr const char* kRing = "shop/ring";          // an owned look not worn
    static constexpr const char* kGlow = "shop/glow";          // the glow behind an item not owned

    static void Register();
};
