#pragma once

class IAPHelperWindow;
class RemoveAdsWindow;
class StarterPackManager;
class Scene;

// The store's windows, drawn in the menus' look: the four popups every purchase shares (on a canvas
// of their own over every screen, surviving scene loads with the popups' component), the main
// menu's remove-ads window with the product's price, a buy button and "later", and the starter
// pack's window.
struct PurchaseWindowsScreen {
    // The processing, done, failed and restoring popups of `popups`, hidden until the store needs one.
    static void BuildPopups(Scene& scene, IAPHelperWindow& popups);
    // The remove-ads window on the object of `window` (which gets a canvas over the menu), hidden.
    static void BuildRemoveAdsWindow(Scene& scene, RemoveAdsWindow& window);

    // The starter-pack window on the object of `pack`: the offer, its two prices, the time left, the
    // balance, buy and close; hidden.
    static void BuildStarterPackWindow(Scene& scene, StarterPackManager& pack);

    static constexpr int kPopupOrder = 40;     // over the shop
    static constexpr int kRemoveAdsOrder = 12;  // over the main menu and its consent window
    static constexpr int kStarterPackOrder = 35;  // over the shop, under the popups
};
