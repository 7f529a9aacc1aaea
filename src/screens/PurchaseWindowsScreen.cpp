#include "screens/PurchaseWindowsScreen.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/ScreenKit.h"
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
    GameObject* panel = nullptr;
    GameObject* popup = ScreenKit::Window(scene, parent, name, "purchase_title", kPopupSize, &panel);
    RectTransform* words = UiBuild::Place(scene, panel, "Message", {0.5f, 1}, {0.5f, 1}, {0, -112}, {480, 80});
    ScreenKit::Term(words, message, FontFace::Sans, 24, P::kOffWhite, TextAnchor::MiddleCenter);
    if (closable)
        ScreenKit::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 58},
                              {P::kAccent, 26}, [owner] {
                                  if (owner) owner->CloseCurrentPopUp();
                              });
    return popup;
}
}  // namespace

void PurchaseWindowsScreen::BuildPopups(Scene& scene, IAPHelperWindow& popups) {
    GameObject* holder = scene.CreateGameObject("PurchasePopups");
    ScreenKit::OwnCanvas(holder, kPopupOrder);
    // The canvas travels with the popups' persistent object.
    holder->transform().SetParent(&popups.transform(), false);
    Ref<IAPHelperWindow> owner = &popups;
    popups.processingPanel = Popup(scene, holder, "processingPanel", "purchase_processing", false, owner);
    popups.purchaseDonePanel = Popup(scene, holder, "purchaseDonePanel", "purchase_done", true, owner);
    popups.purchaseFailedPanel = Popup(scene, holder, "purchaseFailedPanel", "purchase_failed", true, owner);
    popups.restoringPanel = Popup(scene, holder, "restoringPanel", "purchase_restoring", false, owner);
}

void PurchaseWindowsScreen::BuildRemoveAdsWindow(Scene& scene, RemoveAdsWindow& owner) {
    GameObject* holder = owner.gameObject();
    ScreenKit::OwnCanvas(holder, kRemoveAdsOrder);
    GameObject* panel = nullptr;
    GameObject* window = ScreenKit::Window(scene, holder, "Window", "remove_ads_title", {640, 380}, &panel);
    RectTransform* words = UiBuild::Place(scene, panel, "RemoveAdsText", {0.5f, 1}, {0.5f, 1}, {0, -116}, {560, 90});
    ScreenKit::Term(words, "remove_ads_text", FontFace::Sans, 21, P::kOffWhite, TextAnchor::UpperCenter);

    // The product's row: its store price and a buy button that works once there is a price.
    RectTransform* row = UiBuild::Place(scene, panel, "RemoveAdsRow", {0.5f, 0}, {0.5f, 0}, {0, 110}, {560, 64});
    auto* item = row->gameObject()->AddComponent<IAPItemBehaviour>();
    item->android_sku = item->ios_sku = "com.vexmoor.remove_ads";
    item->priceTxt = UiBuild::Label(UiBuild::Place(scene, row->gameObject(), "priceTxt", {0, 0.5f}, {0, 0.5f}, {20, 0},
                                                   {220, 50}),
                                    "", FontFace::Sans, 30, P::kGold, TextAnchor::MiddleLeft);
    Ref<IAPItemBehaviour> itemRef = item;
    Button* buy = ScreenKit::MakeButton(scene, row->gameObject(), "BuyButton", "shop_buy", {1, 0.5f}, {1, 0.5f},
                                        {-10, 0}, {230, 58}, {P::kAccent, 26}, [itemRef] {
                                            if (itemRef) itemRef->OnClickBuyItem();
                                        });
    item->buyButton = buy;
    owner.iaps.push_back(item);

    Ref<RemoveAdsWindow> self = &owner;
    ScreenKit::MakeButton(scene, panel, "LaterButton", "remove_ads_later", {0.5f, 0}, {0.5f, 0}, {0, 28}, {240, 58},
                          {P::kGrey, 26}, [self] {
                              if (self) self->Later();
                          });
    owner.window = window;
}
