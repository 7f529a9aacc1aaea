/*
 * Builds the purchase windows in code and wires them to the components that run them. Each builder
 * puts a canvas with its own sort order on a holder object, fills the panel that
 * MenuWidgets::Window hands back, and stores the labels, buttons and window in the component's
 * public fields. The components work through those fields, so a builder has to run before its
 * component shows a window. Button callbacks hold a Ref to the component and test it before the
 * call, since a button may outlive it.
 */
#include "screens/PurchaseWindowsScreen.h"

#include <string>

#include "meta/StarterPackManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Image.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "services/IAPHelperWindow.h"
#include "services/IAPItemBehaviour.h"
#include "services/RemoveAdsWindow.h"

namespace {
using P = ScreenPalette;
constexpr Vector2 kPopupSize{560, 300};

// One popup: a window with a message and, when `closable`, a close button.
GameObject* Popup(Scene& scene, GameObject* parent, const char* name, const char* message, bool closable,
                  const Ref<IAPHelperWindow>& owner) {
    // Window returns the outer object, which is what gets shown and hidden, and passes back the
    // inner panel, which takes the contents.
    GameObject* panel = nullptr;
    GameObject* popup = MenuWidgets::Window(scene, parent, name, "purchase_title", kPopupSize, &panel);
    // The message covers 112 to 192 units below the top of a 300-unit panel. The close button
    // covers 28 to 86 above the bottom, which is 214 to 272 from the top, so 22 units stay free
    // between them.
    RectTransform* words = UiBuild::Place(scene, panel, "Message", {0.5f, 1}, {0.5f, 1}, {0, -112}, {480, 80});
    MenuWidgets::Term(words, message, FontFace::Sans, 24, P::kOffWhite, TextAnchor::MiddleCenter);
    if (closable)
        MenuWidgets::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 58},
                              {P::kAccent, 26}, [owner] {
                                  if (owner) owner->CloseCurrentPopUp();
                              });
    return popup;
}
}  // namespace

void PurchaseWindowsScreen::BuildPopups(Scene& scene, IAPHelperWindow& popups) {
    GameObject* holder = scene.CreateGameObject("PurchasePopups");
    MenuWidgets::OwnCanvas(holder, kPopupOrder);
    // The canvas travels with the popups' persistent object.
    holder->transform().SetParent(&popups.transform(), false);
    // One Ref serves all four popups; the two closable ones copy it into their button callbacks.
    Ref<IAPHelperWindow> owner = &popups;
    // Processing and restoring get no close button, so the player cannot dismiss them from the
    // popup itself while the store is at work. Done and failed are end states and can be closed.
    popups.processingPanel = Popup(scene, holder, "processingPanel", "purchase_processing", false, owner);
    popups.purchaseDonePanel = Popup(scene, holder, "purchaseDonePanel", "purchase_done", true, owner);
    popups.purchaseFailedPanel = Popup(scene, holder, "purchaseFailedPanel", "purchase_failed", true, owner);
    popups.restoringPanel = Popup(scene, holder, "restoringPanel", "purchase_restoring", false, owner);
}

void PurchaseWindowsScreen::BuildRemoveAdsWindow(Scene& scene, RemoveAdsWindow& owner) {
    // The canvas goes on the component's own object, with the window as a child, so hiding the
    // window leaves the component's object active.
    GameObject* holder = owner.gameObject();
    MenuWidgets::OwnCanvas(holder, kRemoveAdsOrder);
    GameObject* panel = nullptr;
    GameObject* window = MenuWidgets::Window(scene, holder, "Window", "remove_ads_title", {640, 380}, &panel);
    // The text ends 116 + 90 = 206 units below the top. The product row starts 380 - 110 - 64 =
    // 206 from the top, so the two meet exactly, and a taller text box would run into the row.
    RectTransform* words = UiBuild::Place(scene, panel, "RemoveAdsText", {0.5f, 1}, {0.5f, 1}, {0, -116}, {560, 90});
    MenuWidgets::Term(words, "remove_ads_text", FontFace::Sans, 21, P::kOffWhite, TextAnchor::UpperCenter);

    // The product's row: its store price and a buy button that works once there is a price.
    RectTransform* row = UiBuild::Place(scene, panel, "RemoveAdsRow", {0.5f, 0}, {0.5f, 0}, {0, 110}, {560, 64});
    auto* item = row->gameObject()->AddComponent<IAPItemBehaviour>();
    // Both platform fields get the same product id, so the product has to carry this id in both
    // stores.
    item->android_sku = item->ios_sku = "com.vexmoor.remove_ads";
    // The price starts out empty and takes 20 to 240 of the 560-unit row; the buy button takes 320
    // to 550.
    item->priceTxt = UiBuild::Label(UiBuild::Place(scene, row->gameObject(), "priceTxt", {0, 0.5f}, {0, 0.5f}, {20, 0},
                                                   {220, 50}),
                                    "", FontFace::Sans, 30, P::kGold, TextAnchor::MiddleLeft);
    Ref<IAPItemBehaviour> itemRef = item;
    Button* buy = MenuWidgets::MakeButton(scene, row->gameObject(), "BuyButton", "shop_buy", {1, 0.5f}, {1, 0.5f},
                                        {-10, 0}, {230, 58}, {P::kAccent, 26}, [itemRef] {
                                            if (itemRef) itemRef->OnClickBuyItem();
                                        });
    item->buyButton = buy;
    // The window's component finds its products through this list, so another product row would
    // have to be added to it as well.
    owner.iaps.push_back(item);

    Ref<RemoveAdsWindow> self = &owner;
    MenuWidgets::MakeButton(scene, panel, "LaterButton", "remove_ads_later", {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 58},
                          {P::kGrey, 26}, [self] {
                              if (self) self->Later();
                          });
    owner.window = window;
}

void PurchaseWindowsScreen::BuildStarterPackWindow(Scene& scene, StarterPackManager& pack) {
    GameObject* holder = pack.gameObject();
    MenuWidgets::OwnCanvas(holder, kStarterPackOrder);
    GameObject* panel = nullptr;
    GameObject* window = MenuWidgets::Window(scene, holder, "Window", "shop_starter_pack", {640, 420}, &panel);
    // Places a child of the panel by its top centre; a negative y is the distance down from the
    // panel's top edge.
    auto place = [&](const char* name, Vector2 pos, Vector2 size) {
        return UiBuild::Place(scene, panel, name, {0.5f, 1}, {0.5f, 1}, pos, size);
    };
    MenuWidgets::Term(place("StarterPackText", {0, -110}, {560, 56}), "shop_starter_pack_desc", FontFace::Sans, 21,
                    P::kOffWhite, TextAnchor::UpperCenter);
    // The three labels start empty and are stacked without overlap, measured from the top: price
    // 172 to 220, real value 220 to 248, timer 252 to 280. The buttons begin at 420 - 28 - 58 =
    // 334.
    pack.iapPriceLabel = UiBuild::Label(place("iapPriceLabel", {0, -172}, {300, 48}), "", FontFace::Sans, 38, P::kGold,
                                        TextAnchor::MiddleCenter);
    pack.iapPriceRealValueLabel = UiBuild::Label(place("iapPriceRealValueLabel", {0, -220}, {300, 28}), "",
                                                 FontFace::Sans, 20, P::kMuted, TextAnchor::MiddleCenter);
    pack.timerLabel = UiBuild::Label(place("timerLabel", {0, -252}, {300, 28}), "", FontFace::Sans, 22,
                                     P::kOffWhite, TextAnchor::MiddleCenter);
    // The balance in the top-right corner.
    RectTransform* coins = UiBuild::Place(scene, panel, "Coins", {1, 1}, {1, 1}, {-18, -18}, {150, 40});
    // The coin picture is decoration, so it is kept from taking pointer hits.
    UiBuild::Fill(UiBuild::Place(scene, coins->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {6, 0}, {26, 26}), P::kGold,
                  MenuIcons::kCoin)
        ->raycastTarget = false;
    pack.coinsLabel = UiBuild::Label(UiBuild::Place(scene, coins->gameObject(), "coinsLabel", {1, 0.5f}, {1, 0.5f},
                                                    {-6, 0}, {100, 36}),
                                     "0", FontFace::Sans, 24, P::kGold, TextAnchor::MiddleRight);
    Ref<StarterPackManager> self = &pack;
    // Both buttons hang from the panel's bottom centre, close by its right edge and buy by its
    // left. With offsets of -10 and 10 they cover -240 to -10 and 10 to 240, a gap of 20.
    MenuWidgets::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {1, 0}, {-10, 28}, {230, 58},
                          {P::kGrey, 26}, [self] {
                              if (self) self->CloseWindow();
                          });
    MenuWidgets::MakeButton(scene, panel, "BuyButton", "shop_buy", {0.5f, 0}, {0, 0}, {10, 28}, {230, 58},
                          {P::kAccent, 26}, [self] {
                              if (self) self->OnClickBuy();
                          });
    pack.window = window;
}
