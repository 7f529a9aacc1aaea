/*
 * Builds the shop window's tree of objects and connects its buttons to the components that act on
 * them. Build creates an inactive root with the ShopManager, adds one tab and one page per
 * section, and activates the root last, when the fields are filled. A catalogue page gets an empty
 * list plus a card maker for its items, while the coin page gets its entries at once. Click
 * handlers hold a Ref, or look up the shop when pressed, and do nothing if the target is gone.
 * ListCoinPacks reads the finished tree, so it has to follow Build.
 */
#include "screens/ShopScreen.h"

#include <string>

#include "foundation/EasedScrollRectMover.h"
#include "foundation/ScrollFocusController.h"
#include "foundation/SizeDeltaFocusEffect.h"
#include "meta/RVForCoinsBehaviour.h"
#include "meta/StarterPackButtonBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "progress/ShopIconGlow.h"
#include "progress/ShopItemIAPBehaviour.h"
#include "progress/ShopItemNunWeaponBehaviour.h"
#include "progress/ShopItemPlayerDecorationBehaviour.h"
#include "progress/ShopItemPlayerWeaponBehaviour.h"
#include "progress/ShopItemProgressBehaviour.h"
#include "progress/ShopManager.h"
#include "progress/ShopScrollController.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "screens/ShopIcons.h"
#include "services/IAPManager.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
// Scene data: the coins of the free-coins panel's three videos.
constexpr int kFreeCoinsSteps[] = {20, 30, 50};
// A page stands 24 above the window's bottom, so in a window 640 high its top is at 640 - 24 - 420
// = 196, below the tab row, which ends at 112 + 54 = 166.
constexpr Vector2 kPageSize{1080, 420};
// Build hands these to the shop as the selected, not selected and locked background colours, in
// this order.
constexpr Color kOwned{0.52f, 0.42f, 0.2f, 1}, kOwnedNotWorn{0.34f, 0.3f, 0.22f, 1}, kLocked{0.18f, 0.17f, 0.17f, 1};

// A tab's look follows its check box: the open tab is lit in the accent colour, the others grey.
class ShopTabLook : public Behaviour {
public:
    Ref<CustomCheckBoxBehaviour> box;
    Ref<Image> face;
    // Reads the state anew on each call instead of listening for changes, so the tab's colour is
    // right however the state was changed.
    void LateUpdate() override {
        if (box && face) face->color = box->state ? P::kAccent : P::kDimGrey;
    }
};

// Turns a ShopManager method into a click handler. Only the method pointer is captured; the shop
// is looked up at the press, and without one the press does nothing.
std::function<void()> OnShop(void (ShopManager::*handler)()) {
    return [handler] {
        if (ShopManager* shop = ShopManager::instance) (shop->*handler)();
    };
}

// Places a rectangle and puts a text on it in one call. The words may be left out for labels that
// are filled in later.
Text* Label(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
            FontFace face, int textSize, Color colour, TextAnchor alignment, const std::string& words = "") {
    return UiBuild::Label(UiBuild::Place(scene, parent, name, anchor, pivot, pos, size), words, face, textSize, colour,
                          alignment);
}

// A button showing a coin and a number (the price), for the item cards.
Button* PriceButton(Scene& scene, GameObject* parent, Text** priceOut) {
    // The button is returned without a handler, which the caller subscribes. priceOut is written
    // without a test, so it must point to a real variable.
    RectTransform* rt = UiBuild::Place(scene, parent, "BuyButton", {0.5f, 0}, {0.5f, 0}, {0, 18}, {180, 52});
    UiBuild::Fill(rt, P::kAccent, TextureLibrary::kButton);
    Button* button = rt->gameObject()->AddComponent<Button>();
    // The coin lies on top of the button; with raycastTarget off it does not take the press away
    // from it. The other decorative images here are treated the same way.
    UiBuild::Fill(UiBuild::Place(scene, rt->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {22, 0}, {28, 28}), P::kGold,
                  MenuIcons::kCoin)
        ->raycastTarget = false;
    *priceOut = Label(scene, rt->gameObject(), "price", {0.5f, 0.5f}, {0.5f, 0.5f}, {16, 0}, {110, 40}, FontFace::Sans,
                      26, P::kOffWhite, TextAnchor::MiddleCenter);
    return button;
}

// One item card in a slot of the list; the card in the slot grows as it nears the list's middle.
template <class View>
View* ItemCard(Scene& scene, GameObject* parent) {
    // View has to offer the fields filled in below as well as OnClickItem and ClickBuyButton;
    // nothing else ties the template to the item kinds.
    const Vector2 size = ShopScreen::kCardSize;
    // The slot is what the row lays out and it keeps the full size; the card inside it is what the
    // focus effect resizes. If they were one object, each change of width would shift the
    // neighbouring cards.
    RectTransform* slot = UiBuild::Place(scene, parent, "ShopItem", {0, 0.5f}, {0.5f, 0.5f}, {}, size);
    GameObject* s = slot->gameObject();
    RectTransform* card = UiBuild::Place(scene, s, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    UiBuild::Fill(card, Color(0.16f, 0.15f, 0.15f, 0.96f), TextureLibrary::kPanel);
    View* view = s->AddComponent<View>();
    // The handlers capture this Ref and test it, so a press that comes after the view is gone is
    // ignored.
    Ref<View> self = view;
    card->gameObject()->AddComponent<Button>()->onClick.Subscribe([self] {
        if (self) self->OnClickItem();
    });
    auto* effect = s->AddComponent<SizeDeltaFocusEffect>();
    effect->rectTransform = card;
    effect->referenceSize = size;
    effect->useY = false;  // the card's rows keep their places; only its width follows the focus
    effect->minEffectDistance = 0.3f;
    effect->minEffectValue = 0.86f;

    RectTransform* content = UiBuild::Stretch(scene, card->gameObject(), "Content");
    // The group covers the icon, name and description only. The buy button and the locked message
    // hang on the card itself, so changes to the group leave them alone.
    view->lockedContentPanel = content->gameObject()->AddComponent<CanvasGroup>();
    GameObject* c = content->gameObject();
    // Heights are fixed by hand. From the top: icon 22 to 142, name 152 to 188, description 190 to
    // 244. From the bottom: button 18 to 70, message 78 to 104, whose top is 350 - 104 = 246 from
    // the card's top. Only 2 units remain between description and message, so growing one row
    // means moving others.
    RectTransform* back = UiBuild::Place(scene, c, "IconBackground", {0.5f, 1}, {0.5f, 1}, {0, -22}, {120, 120});
    view->iconBackground = UiBuild::Fill(back, P::kGrey, TextureLibrary::kButton);
    view->iconBackground->raycastTarget = false;
    // Made before the icon, its sibling, so that it lies beneath it. At 150 it also reaches past
    // the background of 120 on each side.
    RectTransform* glow = UiBuild::Place(scene, back->gameObject(), "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150, 150});
    UiBuild::Fill(glow, Color(P::kGold.r, P::kGold.g, P::kGold.b, 0.35f), ShopIcons::kGlow)->raycastTarget = false;
    RectTransform* icon = UiBuild::Place(scene, back->gameObject(), "ItemIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {84, 84});
    view->itemIcon = UiBuild::Fill(icon, P::kOffWhite, ShopIcons::kStar);
    view->itemIcon->raycastTarget = false;
    icon->gameObject()->AddComponent<ShopIconGlow>()->glow = glow->gameObject();
    view->nameLabel = Label(scene, c, "Name", {0.5f, 1}, {0.5f, 1}, {0, -152}, {size.x - 24, 36}, FontFace::Serif, 27,
                            P::kOffWhite, TextAnchor::MiddleCenter);
    // A long name stays on one line, since the row below starts right under this label.
    view->nameLabel->wrap = false;
    view->descriptionLabel = Label(scene, c, "Description", {0.5f, 1}, {0.5f, 1}, {0, -190}, {size.x - 32, 54},
                                   FontFace::Sans, 17, P::kMuted, TextAnchor::UpperCenter);
    Text* price = nullptr;
    Button* buy = PriceButton(scene, card->gameObject(), &price);
    buy->onClick.Subscribe([self] {
        if (self) self->ClickBuyButton();
    });
    view->buyButton = buy->gameObject();
    view->priceLabel = price;
    view->lockedMessage = Label(scene, card->gameObject(), "LockedMessage", {0.5f, 0}, {0.5f, 0}, {0, 78},
                                {size.x - 24, 26}, FontFace::Sans, 18, Color(0.85f, 0.42f, 0.36f, 1), TextAnchor::MiddleCenter);
    return view;
}

// Takes the common card and adds the mark and caption that tell whether a look is worn.
ShopItemBehaviour* NunCard(Scene& scene, GameObject* parent) {
    auto* view = ItemCard<ShopItemNunWeaponBehaviour>(scene, parent);
    // Relies on the child name given in ItemCard, and the result of Find is used without a test,
    // so both must be renamed together. Hanging the additions on the card rather than the slot
    // lets them follow its width.
    GameObject* card = view->transform().Find("Card")->gameObject();
    RectTransform* check = UiBuild::Place(scene, card, "CheckImage", {1, 1}, {1, 1}, {-14, -14}, {40, 40});
    view->checkImage = UiBuild::Fill(check, P::kGold, ShopIcons::kCheck);
    view->checkImage->raycastTarget = false;
    // Names of registered pictures for the two states of the check image, which starts out with
    // the tick.
    view->selected = ShopIcons::kCheck;
    view->notSelected = ShopIcons::kRing;
    // Takes up 30 to 60 above the card's bottom, inside the buy button's 18 to 70, so the two are
    // not meant to be seen together.
    view->selectedTxt = Label(scene, card, "SelectedTxt", {0.5f, 0}, {0.5f, 0}, {0, 30}, {200, 30}, FontFace::Sans, 20,
                              P::kGold, TextAnchor::MiddleCenter);
    return view;
}

// The card maker of a catalogue tab: the kind of view its items get.
std::function<ShopItemBehaviour*(GameObject*)> CardMaker(ShopSectionType section) {
    // The makers capture nothing and take the scene from the parent they are given, so they can be
    // stored in the tab and called after Build has returned.
    switch (section) {
    case ShopSectionType::NUN: return [](GameObject* p) { return NunCard(*p->scene(), p); };
    case ShopSectionType::PLAYER:
        return [](GameObject* p) { return ItemCard<ShopItemPlayerWeaponBehaviour>(*p->scene(), p); };
    case ShopSectionType::PROGRESS:
        return [](GameObject* p) { return ItemCard<ShopItemProgressBehaviour>(*p->scene(), p); };
    // Serves the decoration tab. The coin section would land here too, but Build does not ask for
    // a maker for it.
    default: return [](GameObject* p) { return ItemCard<ShopItemPlayerDecorationBehaviour>(*p->scene(), p); };
    }
}

// A catalogue tab's page: a horizontal focus list of cards whose first and last card can be centred.
void CataloguePage(Scene& scene, GameObject* page, ShopSectionItem& tab) {
    // Fills in the tab's itemsParent and scrollController as well as the page, so it must run
    // before Build moves the tab into the shop's list.
    auto* group = page->AddComponent<CanvasGroup>();
    RectTransform* viewport = UiBuild::Stretch(scene, page, "Viewport");
    // Practically invisible, but it gives the viewport a surface that can receive a drag starting
    // between the cards.
    UiBuild::Fill(viewport, Color(0, 0, 0, 0.001f));
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // Anchor and pivot are both at the left edge, so the content grows to the right as cards are
    // added and the first card keeps its place.
    RectTransform* content = UiBuild::Place(scene, viewport->gameObject(), "Content", {0, 0.5f}, {0, 0.5f}, {},
                                            {kPageSize.x, kPageSize.y});
    auto* row = content->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 26;
    // Without expansion the slots keep their own size instead of being spread over the spare room.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleLeft;
    // The padding is (1080 - 250) / 2 = 415. The first card then spans 415 to 665 with the list at
    // its start, its centre at 540, the middle of the page; the right padding does the same for
    // the last card.
    float side = (kPageSize.x - ShopScreen::kCardSize.x) / 2;
    row->padding.left = row->padding.right = side;
    // The width follows the cards. One card gives 415 + 250 + 415 = 1080, exactly the page, so
    // there is nothing to scroll; three give 830 + 750 + 2 * 26 = 1632.
    content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    auto* list = content->gameObject()->AddComponent<ScrollFocusController>();
    list->scrollRect = scroll;
    auto* mover = page->AddComponent<EasedScrollRectMover>();
    mover->scrollController = list;
    mover->scrollRect = scroll;
    mover->canvasGroup = group;
    // List and mover point at each other, so this link can only be made once both exist.
    list->scrollMover = mover;
    auto* controller = page->AddComponent<ShopScrollController>();
    controller->controller = list;
    // Cards have to be created under the content, where the layout group arranges them, and not
    // under the page.
    tab.itemsParent = content->gameObject();
    tab.scrollController = controller;
}

// A coin pack of the store: its coins, the store's price and a buy button.
void CoinPack(Scene& scene, GameObject* row, const char* product, int coins) {
    RectTransform* card = UiBuild::Place(scene, row, product, {0, 0.5f}, {0.5f, 0.5f}, {}, {220, 236});
    UiBuild::Fill(card, Color(0.16f, 0.15f, 0.15f, 0.96f), TextureLibrary::kPanel);
    auto* pack = card->gameObject()->AddComponent<ShopItemIAPBehaviour>();
    // The product id is also the key under which ListCoinPacks enters the pack with the store.
    pack->bundleName = product;
    pack->currency = coins;
    GameObject* c = card->gameObject();
    UiBuild::Fill(UiBuild::Place(scene, c, "icon", {0.5f, 1}, {0.5f, 1}, {0, -18}, {70, 70}), P::kGold, ShopIcons::kCoins)
        ->raycastTarget = false;
    pack->currencyAmmountLabel = Label(scene, c, "Amount", {0.5f, 1}, {0.5f, 1}, {0, -92}, {200, 40}, FontFace::Sans,
                                       32, P::kGold, TextAnchor::MiddleCenter, std::to_string(coins));
    // The dash stands in until the store reports a price through the callback set up in
    // ListCoinPacks.
    pack->priceLabel = Label(scene, c, "Price", {0.5f, 1}, {0.5f, 1}, {0, -132}, {200, 28}, FontFace::Sans, 20,
                             P::kOffWhite, TextAnchor::MiddleCenter, "-");
    Ref<ShopItemIAPBehaviour> self = pack;
    // Only this button buys; unlike an item card, the pack's panel has no click of its own.
    MenuWidgets::MakeButton(scene, c, "BuyButton", "shop_buy", {0.5f, 0}, {0.5f, 0}, {0, 16}, {170, 50},
                          {P::kAccent, 24}, [self] {
                              if (self) self->ClickBuyIAPButton();
                          });
}

// A wide entry of the coin tab: a picture, a title term, a second line, and the whole entry pressable.
GameObject* CoinEntry(Scene& scene, GameObject* row, const char* name, const char* icon, const char* term,
                      std::function<void()> onClick, Text** lineOut) {
    RectTransform* rt = UiBuild::Place(scene, row, name, {0, 0.5f}, {0.5f, 0.5f}, {}, {330, 96});
    UiBuild::Fill(rt, P::kGrey, TextureLibrary::kButton);
    // A handler often needs a component that is added to the entry afterwards. Such callers pass
    // an empty function here and subscribe the real one to the returned object's Button.
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(std::move(onClick));
    GameObject* e = rt->gameObject();
    UiBuild::Fill(UiBuild::Place(scene, e, "icon", {0, 0.5f}, {0, 0.5f}, {20, 0}, {56, 56}), P::kOffWhite, icon)
        ->raycastTarget = false;
    RectTransform* title = UiBuild::Place(scene, e, "Title", {0, 1}, {0, 1}, {92, -14}, {224, 36});
    MenuWidgets::Term(title, term, FontFace::Sans, 24, P::kOffWhite, TextAnchor::MiddleLeft);
    *lineOut = Label(scene, e, "Line", {0, 0}, {0, 0}, {92, 14}, {224, 30}, FontFace::Sans, 19, P::kMuted,
                     TextAnchor::MiddleLeft);
    return e;
}

// The free-coins panel: the whole entry is its watch button; its second line says "watch" (or the
// wait), beside the three steps' markers and coins; a badge while videos can be watched.
void FreeCoinsPanel(Scene& scene, GameObject* row) {
    // CoinEntry writes the second line's text here; the label is then cut down to share its row
    // with the steps.
    Text* line = nullptr;
    GameObject* e = CoinEntry(scene, row, "FreeCoins", ShopIcons::kVideo, "shop_free_coins", [] {}, &line);
    auto* panel = e->AddComponent<RVForCoinsBehaviour>();
    Ref<RVForCoinsBehaviour> self = panel;
    panel->button = e->GetComponent<Button>();
    panel->button->onClick.Subscribe([self] {
        if (self) self->OnClickWatchAd();
    });
    // Cut from 224 to 100, the line ends at 92 + 100 = 192, just before the steps, which begin at
    // 196.
    line->gameObject()->GetComponent<RectTransform>()->sizeDelta = {100, 30};
    line->wrap = false;
    // Translations differ in length, so the text shrinks between 19 and 13 rather than wrap or run
    // into the steps.
    line->resizeTextForBestFit = true;
    line->resizeTextMinSize = 13;
    line->resizeTextMaxSize = 19;
    panel->buttonLabel = line->gameObject()->AddComponent<LocalizedText>();
    panel->buttonLabel->SetTerm("extra_life_watch");
    panel->currentImage = TextureLibrary::kKnob;
    panel->completedImage = ShopIcons::kCheck;
    RectTransform* steps = UiBuild::Place(scene, e, "rewardsPanel", {0, 0}, {0, 0}, {196, 14}, {126, 30});
    // The count has to match kFreeCoinsSteps and the panel's width: three chips of 42 at 0, 42 and
    // 84 fill the 126 exactly.
    for (int i = 0; i < 3; ++i) {
        RewardByVideoItem item;
        item.coinsReward = kFreeCoinsSteps[i];
        RectTransform* chip = UiBuild::Place(scene, steps->gameObject(), "Step" + std::to_string(i), {0, 0.5f}, {0, 0.5f},
                                             {i * 42.0f, 0}, {42, 30});
        item.stateImage = UiBuild::Fill(UiBuild::Place(scene, chip->gameObject(), "state", {0, 0.5f}, {0, 0.5f}, {0, 0}, {14, 14}),
                                        P::kGold);
        item.stateImage->raycastTarget = false;
        item.coinsLabel = Label(scene, chip->gameObject(), "coins", {0, 0.5f}, {0, 0.5f}, {16, 0}, {26, 30}, FontFace::Sans, 16,
                                P::kGold, TextAnchor::MiddleLeft, std::to_string(item.coinsReward));
        // The item is added after its image and label are set, so the list receives it complete.
        panel->items.push_back(item);
    }
    panel->rewardsPanel = steps->gameObject();
    // Has the same position and size as the steps panel, so only one of them should be active;
    // this one starts hidden.
    RectTransform* none = UiBuild::Place(scene, e, "noVideosPanel", {0, 0}, {0, 0}, {196, 14}, {126, 30});
    W::Term(none, "shop_free_coins_later", FontFace::Sans, 16, P::kMuted, TextAnchor::MiddleLeft);
    none->gameObject()->SetActive(false);
    panel->noVideosPanel = none->gameObject();
    panel->alertNotification = W::Badge(scene, e, "alertNotification", 22, true);
}

void CoinPage(Scene& scene, GameObject* page, ShopManager& shop) {
    // Four packs of 220 with three gaps of 22 take 946 of the 1080 available.
    RectTransform* packs = MenuWidgets::Row(scene, page, "CoinPacks", {0.5f, 1}, {0.5f, 1}, {0, -8}, {kPageSize.x, 240}, 22);
    const std::pair<const char*, int> products[] = {
        {"com.vexmoor.coins1", 500}, {"com.vexmoor.coins2", 2700}, {"com.vexmoor.coins3", 10500}, {"com.vexmoor.coins4", 32000}};
    for (const auto& [product, coins] : products) CoinPack(scene, packs->gameObject(), product, coins);

    // Three entries of 330 with two gaps of 22 take 1034 of 1080, so a fourth would not fit.
    RectTransform* more = MenuWidgets::Row(scene, page, "CoinOffers", {0.5f, 0}, {0.5f, 0}, {0, 22}, {kPageSize.x, 100}, 22);
    Text* line = nullptr;
    FreeCoinsPanel(scene, more->gameObject());
    // Uses the same component as the coin packs but sets no bundleName, which is how ListCoinPacks
    // tells it apart.
    auto* daily = CoinEntry(scene, more->gameObject(), "DailyReward", ShopIcons::kGift, "shop_daily_reward", [] {},
                            &line)->AddComponent<ShopItemIAPBehaviour>();
    Ref<ShopItemIAPBehaviour> dailyRef = daily;
    daily->gameObject()->GetComponent<Button>()->onClick.Subscribe([dailyRef] {
        if (dailyRef) dailyRef->ClickDailyReward();
    });
    // Must be stored before the next CoinEntry call, which overwrites line with the starter pack's
    // label.
    shop.rewardsLeftText = line;
    line->text = "0/7";
    GameObject* packButton = CoinEntry(scene, more->gameObject(), "StarterPackButton", ShopIcons::kGift,
                                       "shop_starter_pack", [] {}, &line);
    auto* starter = packButton->AddComponent<StarterPackButtonBehaviour>();
    Ref<StarterPackButtonBehaviour> starterRef = starter;
    packButton->GetComponent<Button>()->onClick.Subscribe([starterRef] {
        if (starterRef) starterRef->OnClickButton();
    });
    starter->timerLabel = line;
    // The shop gets the component because the button itself is switched off just below and has to
    // be reached to be shown again.
    shop.starterPackButton = starter;
    packButton->SetActive(false);  // shown while the offer is on
}

// The term serves as the tab's caption and name, and as the ending of its button's and page's
// object names.
struct TabEntry {
    ShopSectionType section;
    int id;
    const char* term;
};
}  // namespace

ShopManager* ShopScreen::Build(Scene& scene) {
    // The pictures are registered first because the widgets built below refer to them by name.
    MenuIcons::Register();
    ShopIcons::Register();
    GameObject* root = scene.CreateGameObject("Shop");
    // Kept inactive while it is being built, so that components do not start working before their
    // fields and the tabs are in place.
    root->SetActive(false);
    MenuWidgets::OwnCanvas(root, 0);
    auto* shop = root->AddComponent<ShopManager>();
    shop->shopCanvas = root->GetComponent<Canvas>();
    shop->deselectedTextColor = shop->selectedTextColor = P::kOffWhite;
    shop->unlockedBackgroundColor = P::kGrey;
    shop->selectedBackgroundColor = kOwned;
    shop->notSelectedBackgroundColor = kOwnedNotWorn;
    shop->lockedBackgroundColor = kLocked;

    GameObject* panel = nullptr;
    GameObject* window = MenuWidgets::Window(scene, root, "ShopWindow", "shop_title", kWindowSize, &panel);
    shop->window = window;
    // Over a whole screen of buttons: darker than a menu window's blocker.
    window->transform().Find("Blocker")->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0.82f);
    // The title sits on the left, the coins and the close button on the right.
    RectTransform* title = panel->transform().Find("Title")->gameObject()->GetComponent<RectTransform>();
    // With anchors and pivot all in the top left corner, the position below is simply the distance
    // from that corner. Title, Rule and Blocker are found by name and used without a test, so
    // MenuWidgets::Window must go on creating them.
    title->anchorMin = title->anchorMax = title->pivot = {0, 1};
    title->anchoredPosition = {40, -20};
    title->sizeDelta = {420, 64};
    title->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    RectTransform* rule = panel->transform().Find("Rule")->gameObject()->GetComponent<RectTransform>();
    rule->anchorMin = rule->anchorMax = rule->pivot = {0, 1};
    rule->anchoredPosition = {44, -88};

    MenuWidgets::MakeButton(scene, panel, "CloseButton", "menu_close", {1, 1}, {1, 1}, {-28, -26}, {150, 52},
                          {P::kGrey, 24}, OnShop(&ShopManager::CloseShop));
    // The close button takes up 28 to 178 from the right edge, so 196 leaves a gap of 18.
    RectTransform* coins = UiBuild::Place(scene, panel, "Coins", {1, 1}, {1, 1}, {-196, -26}, {200, 52});
    UiBuild::Fill(coins, P::kDimGrey, TextureLibrary::kButton)->raycastTarget = false;
    UiBuild::Fill(UiBuild::Place(scene, coins->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {14, 0}, {30, 30}), P::kGold,
                  MenuIcons::kCoin)
        ->raycastTarget = false;
    // Anchored and aligned to the right, so a growing number extends towards the coin, not out of
    // the box.
    shop->coinsLabel = Label(scene, coins->gameObject(), "coinsLabel", {1, 0.5f}, {1, 0.5f}, {-16, 0}, {130, 40},
                             FontFace::Sans, 28, P::kGold, TextAnchor::MiddleRight, "0");

    // The order here is the order of the tabs on screen and of shopSections, and each id equals
    // its index; keep them in step when adding a tab.
    const TabEntry tabs[] = {{ShopSectionType::NUN, 0, "shop_tab_nun"},
                            {ShopSectionType::PLAYER, 1, "shop_tab_player"},
                            {ShopSectionType::PROGRESS, 2, "shop_tab_progress"},
                            {ShopSectionType::DECORATION, 3, "shop_tab_decoration"},
                            {ShopSectionType::COINS, 4, "shop_tab_coins"}};
    // Five tabs of 196 with four gaps of 12 need 1028 of the 1120 - 80 = 1040 units, so another
    // tab would call for narrower ones.
    RectTransform* tabRow = MenuWidgets::Row(scene, panel, "Tabs", {0.5f, 1}, {0.5f, 1}, {0, -112}, {kWindowSize.x - 80, 54}, 12);
    for (const TabEntry& t : tabs) {
        ShopSectionItem tab;
        tab.section = t.section;
        tab.id = t.id;
        tab.name = t.term;
        // The click is empty at first because the handler needs the check box, which can only be
        // added once the button exists.
        Button* button = MenuWidgets::MakeButton(scene, tabRow->gameObject(), std::string("Tab_") + t.term, t.term, {0, 0.5f},
                                               {0.5f, 0.5f}, {}, {196, 52}, {P::kDimGrey, 22}, [] {});
        auto* box = button->gameObject()->AddComponent<CustomCheckBoxBehaviour>();
        box->type = CustomCheckBoxBehaviour::CheckBoxType::ShopSection;
        box->activationType = CustomCheckBoxBehaviour::CheckBoxActivationType::Selection;
        Ref<CustomCheckBoxBehaviour> boxRef = box;
        // A click on a tab asks for the negation of its state; the open tab ignores it.
        button->onClick.Subscribe([boxRef] {
            if (boxRef && ShopManager::instance) ShopManager::instance->OnSwitchSection(boxRef.get(), !boxRef->state);
        });
        auto* look = button->gameObject()->AddComponent<ShopTabLook>();
        look->box = box;
        look->face = button->gameObject()->GetComponent<Image>();
        tab.item = box;
        RectTransform* page = UiBuild::Place(scene, panel, std::string("Page_") + t.term, {0.5f, 0}, {0.5f, 0}, {0, 24},
                                             kPageSize);
        tab.content = page->gameObject();
        // The pages share one rectangle and would cover each other, so each starts hidden until
        // its tab is opened.
        page->gameObject()->SetActive(false);
        if (t.section == ShopSectionType::COINS) {
            // The coin page needs the shop itself, since it stores its reward label and starter
            // pack in it. Its tab keeps no item parent, scroll controller or card maker.
            CoinPage(scene, page->gameObject(), *shop);
            shop->dailyNotificationAlertIcon = W::Badge(scene, button->gameObject(), "dailyNotificationAlertIcon", 24, false, {-8, -6});
        } else {
            CataloguePage(scene, page->gameObject(), tab);
            tab.itemTemplate = CardMaker(t.section);
        }
        // The tab is moved away here, so whatever belongs in it must be set above this line.
        shop->shopSections.push_back(std::move(tab));
    }
    // Comes last: from here on the shop may use its sections, so they have to be complete.
    root->SetActive(true);
    return shop;
}

void ShopScreen::ListCoinPacks(ShopManager& shop, IAPManager& store) {
    // The argument true includes inactive objects. The coin page starts hidden, so without it the
    // packs would be missed.
    for (ShopItemIAPBehaviour* pack : shop.gameObject()->GetComponentsInChildren<ShopItemIAPBehaviour>(true)) {
        // Skips the daily reward, which has no product to be priced.
        if (pack->bundleName.empty()) continue;
        Ref<ShopItemIAPBehaviour> entry = pack;
        // Entries are appended without a check for duplicates, so a second call with the same
        // store would list each pack twice. The callback holds a Ref and drops a price that
        // arrives after its pack is gone.
        store.shopItems.emplace_back(pack->bundleName, [entry](const std::string& price) {
            if (entry) entry->LoadPrice(price);
        });
    }
}
