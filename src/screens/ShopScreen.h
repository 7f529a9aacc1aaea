#pragma once
#include "platform/core/Vector2.h"

class IAPManager;
class Scene;
class ShopManager;

// The shop's window, built in code on a canvas of its own (1280 x 720 reference units following
// the screen's height) that survives scene loads with the shop: a title with the coin count, five
// tabs, a focus list of item cards per catalogue tab, and the coin tab's packs, free coins, daily
// reward and starter pack. The window starts hidden.
struct ShopScreen {
    // Builds the window and its tabs under a new object, adds the shop manager to it and wakes it,
    // so that the shop builds its item views from the tabs' card makers.
    static ShopManager* Build(Scene& scene);
    // Tells the store which coin packs of the shop take its prices.
    static void ListCoinPacks(ShopManager& shop, IAPManager& store);

    static constexpr Vector2 kWindowSize{1120, 640};
    static constexpr Vector2 kCardSize{250, 350};
};
