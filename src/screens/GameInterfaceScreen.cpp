/*
 * Builds the in-game canvas in code and hands its widgets to the controllers that drive them.
 * Build makes an inactive root, adds the controller, lets a short-lived Builder lay out the parts
 * and store them in the controller's fields, then turns the root on. Parts are added from back to
 * front, so the order of the calls decides what covers what and which widget meets a touch first.
 * Clicks go from a Button to its controller through a Ref tested at click time. BindTutorial runs
 * on a finished interface and lends some of its widgets to the tutorial.
 */
#include "screens/GameInterfaceScreen.h"

#include <functional>
#include <string>

#include "meta/BuyBunkerButton.h"
#include "meta/BuyCokeButton.h"
#include "level/MiniGameLogicBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "player/DragZone.h"
#include "player/MaskPowerBehaviour.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/ExtraTimeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/HudIcons.h"
#include "screens/Joystick.h"
#include "screens/MenuIcons.h"
#include "screens/MessagesManager.h"
#include "screens/ScreenPalette.h"
#include "screens/TutorialController.h"
#include "services/RateGameWindowController.h"

namespace {
constexpr Color kOffWhite = ScreenPalette::kOffWhite;
constexpr Color kMuted = ScreenPalette::kMuted;
constexpr Color kAccent = ScreenPalette::kAccent;
constexpr Color kGrey = ScreenPalette::kGrey;
constexpr Color kGold = ScreenPalette::kGold;
constexpr Color kHudFace{0.10f, 0.09f, 0.09f, 0.62f};  // a dark see-through disc under each control
constexpr Color kBlack{0, 0, 0, 1};
using G = GameUIController;

// Lives as a local of Build, so no click handler may hold a pointer to it; handlers copy a Ref
// instead. The methods that take the root add layers to the canvas itself, while those that take
// the hud add controls to the group kept as UIgroup.
struct Builder {
    Scene& scene;
    GameUIController& ui;
    // The same controller as ui, in a form that can be copied into a callback and tested later; a
    // plain reference could not tell that the controller is gone.
    Ref<GameUIController> self;

    // The position is the offset of the pivot from the anchor, with y pointing up. With anchor and
    // pivot both {1, 1} and a position of {-140, -34}, the widget's top right corner lies 140
    // units left of its parent's top right corner and 34 below it.
    RectTransform* Place(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                         Vector2 size) {
        return UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    }
    std::function<void()> Call(void (G::*handler)()) {
        // Takes the Ref and the member pointer by value, not the Builder. Inside the lambda ui is
        // the captured Ref and hides the member of that name, so a click after the controller's
        // end does nothing.
        return [ui = self, handler] {
            if (ui) ((*ui).*handler)();
        };
    }

    // A disc with a light ring and a line picture `side` units square, `iconOffset` from its centre.
    RectTransform* Disc(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size, Color face,
                        const char* icon, float side, Vector2 iconOffset, std::function<void()> onClick) {
        RectTransform* rt = Place(parent, name, anchor, {0.5f, 0.5f}, pos, {size, size});
        // The face stays the disc's touch target. The ring and the picture drawn over it give
        // theirs up, so a touch on them lands on the object that carries the Button.
        UiBuild::Fill(rt, face, HudIcons::kDot);
        rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(std::move(onClick));
        RectTransform* ring = UiBuild::Stretch(scene, rt->gameObject(), "ring");
        UiBuild::Fill(ring, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.55f), HudIcons::kRing)->raycastTarget = false;
        RectTransform* picture = Place(rt->gameObject(), "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, iconOffset, {side, side});
        UiBuild::Fill(picture, kOffWhite, icon)->raycastTarget = false;
        return rt;
    }
    // A round control, hidden unless `shown`.
    GameObject* Round(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, float size,
                      const char* icon, std::function<void()> onClick, bool shown = false, Color face = kHudFace) {
        // The picture takes 0.52 of the disc, so a control 100 units wide gets a picture of 52
        // with 24 units of face on either side.
        RectTransform* rt = Disc(parent, name, anchor, pos, size, face, icon, size * 0.52f, {}, std::move(onClick));
        rt->gameObject()->SetActive(shown);
        return rt->gameObject();
    }
    // A round item control with a short caption under its picture, hidden.
    GameObject* Item(GameObject* column, const std::string& name, const char* icon, const std::string& term,
                     std::function<void()> onClick) {
        // The position stays zero because the column's layout group places the item. The picture
        // sits 10 above the centre to make room for the caption, whose box runs from 10 to 32
        // units above the disc's lower edge.
        RectTransform* rt = Disc(column, name, {0.5f, 0.5f}, {}, GameInterfaceScreen::kSmallSize, kHudFace, icon, 34, {0, 10},
                                 std::move(onClick));
        RectTransform* caption = Place(rt->gameObject(), "caption", {0.5f, 0}, {0.5f, 0}, {0, 10}, {80, 22});
        Text* t = UiBuild::Term(caption, term, FontFace::Sans, 16, kOffWhite, TextAnchor::MiddleCenter)->gameObject()->GetComponent<Text>();
        // The caption stays on one line and shrinks from 16 towards 10 to fit its 80 units, since
        // the length of the words depends on the language.
        t->wrap = false;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 16;
        rt->gameObject()->SetActive(false);
        return rt->gameObject();
    }
    // A rounded, labelled button.
    GameObject* Labelled(GameObject* parent, const std::string& name, const std::string& term, Vector2 anchor,
                         Vector2 pivot, Vector2 pos, Vector2 size, Color face, std::function<void()> onClick) {
        RectTransform* rt = Place(parent, name, anchor, pivot, pos, size);
        UiBuild::Fill(rt, face, TextureLibrary::kButton);
        rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(std::move(onClick));
        RectTransform* label = UiBuild::Stretch(scene, rt->gameObject(), "label");
        // Takes 16 off the stretched width and nothing off the height: a button 250 units wide
        // leaves its words 234.
        label->sizeDelta = {-16, 0};
        UiBuild::Term(label, term, FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);
        return rt->gameObject();
    }
    // A full-screen panel of `colour` with nothing on it yet, hidden.
    GameObject* Cover(GameObject* parent, const std::string& name, Color colour) {
        RectTransform* rt = UiBuild::Stretch(scene, parent, name);
        // The fill keeps its touch target, so a shown cover holds touches back from the controls
        // beneath it, even when its colour is fully clear.
        UiBuild::Fill(rt, colour);
        rt->gameObject()->SetActive(false);
        return rt->gameObject();
    }
    // A centred text on a panel.
    Text* Caption(GameObject* panel, const std::string& name, const std::string& term, Vector2 pos, Vector2 size,
                  FontFace face, int fontSize, Color colour) {
        RectTransform* rt = Place(panel, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        // Without a term the result is a plain label for its holder to fill. With one, the object
        // also carries a LocalizedText, and the Text is fetched from beside it, so callers get the
        // same type either way.
        if (term.empty()) return UiBuild::Label(rt, "", face, fontSize, colour, TextAnchor::MiddleCenter);
        return UiBuild::Term(rt, term, face, fontSize, colour, TextAnchor::MiddleCenter)->gameObject()->GetComponent<Text>();
    }
    // A coin amount: the coin picture and a gold number beside it.
    Text* Coins(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos, int fontSize,
                const std::string& start) {
        // The row's measures follow from the font size. At 40, h is 60: the row is 300 by 60, the
        // coin 48 square, and the number starts at 60 and is 240 wide, which ends it at the row's
        // right edge.
        float h = static_cast<float>(fontSize) * 1.5f;
        RectTransform* row = Place(parent, name + "Row", anchor, pivot, pos, {h * 5, h});
        RectTransform* coin = Place(row->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {0, 0}, {h * 0.8f, h * 0.8f});
        UiBuild::Fill(coin, kGold, MenuIcons::kCoin)->raycastTarget = false;
        RectTransform* amount = Place(row->gameObject(), name, {0, 0.5f}, {0, 0.5f}, {h, 0}, {h * 4, h});
        Text* t = UiBuild::Label(amount, start, FontFace::Sans, fontSize, kGold, TextAnchor::MiddleLeft);
        t->wrap = false;
        // The start text stays until a holder of this Text changes it. The row around it has its
        // own name, the given one with "Row" added, so a search by path has to go through that
        // row.
        return t;
    }
    // A window: a dark blocker and a bordered panel in the middle with a serif title and a text.
    GameObject* Window(GameObject* parent, const std::string& name, const std::string& titleTerm,
                       const std::string& textTerm, Vector2 size, GameObject** panelOut) {
        // The caller gets two handles: the returned root is the one to show and hide, and the
        // panel is where buttons and prices go. panelOut is written untested, so it must point to
        // a variable.
        RectTransform* root = UiBuild::Stretch(scene, parent, name);
        // The blocker fills the screen and keeps its touch target, so while the window is up,
        // touches outside the panel do not reach the game's controls.
        UiBuild::Fill(UiBuild::Stretch(scene, root->gameObject(), "Blocker"), Color(0, 0, 0, 0.62f));
        // Laid twice: the level under it must not read through its text.
        UiBuild::Fill(Place(root->gameObject(), "Backing", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size), Color::white(), TextureLibrary::kPanel);
        RectTransform* panel = Place(root->gameObject(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
        UiBuild::Fill(panel, Color::white(), TextureLibrary::kPanel);
        // Measured down from the panel's top, the title takes 22 to 82, the rule 88 to 90 and the
        // text 104 to 174. In a panel 300 high, buttons 64 high and 28 above the bottom begin at
        // 208, leaving 34 units free. Change these offsets together with the callers' sizes.
        RectTransform* title = Place(panel->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -22}, {size.x - 60, 60});
        UiBuild::Term(title, titleTerm, FontFace::Serif, 44, kOffWhite, TextAnchor::MiddleCenter);
        RectTransform* rule = Place(panel->gameObject(), "Rule", {0.5f, 1}, {0.5f, 1}, {0, -88}, {140, 2});
        UiBuild::Fill(rule, Color(kAccent.r, kAccent.g, kAccent.b, 0.9f))->raycastTarget = false;
        RectTransform* words = Place(panel->gameObject(), "Text", {0.5f, 1}, {0.5f, 1}, {0, -104}, {size.x - 80, 70});
        UiBuild::Term(words, textTerm, FontFace::Sans, 22, kMuted, TextAnchor::UpperCenter);
        *panelOut = panel->gameObject();
        root->gameObject()->SetActive(false);
        return root->gameObject();
    }

    void LookArea(GameObject* root) {
        // Must be added before the other parts so that it lies at the back: a touch on a control
        // then goes to the control, and the rest of the screen is left for dragging. Added later,
        // it would take the touches meant for the buttons.
        RectTransform* look = UiBuild::Stretch(scene, root, "DragZone");
        UiBuild::Fill(look, Color(0, 0, 0, 0));  // seen by touches only
        look->gameObject()->AddComponent<DragZone>();
    }

    void Stick(GameObject* hud) {
        RectTransform* base = Place(hud, "joystickUI", {0, 0}, {0.5f, 0.5f}, {190, 180}, GameInterfaceScreen::kStickSize);
        // The base keeps its touch target because the Joystick sits on it. The ring and the knob
        // give theirs up, so a finger on the knob still touches the base.
        UiBuild::Fill(base, Color(0.08f, 0.08f, 0.08f, 0.45f), HudIcons::kDot);
        RectTransform* ring = UiBuild::Stretch(scene, base->gameObject(), "ring");
        UiBuild::Fill(ring, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.5f), HudIcons::kRing)->raycastTarget = false;
        RectTransform* knob = Place(base->gameObject(), "knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, GameInterfaceScreen::kKnobSize);
        UiBuild::Fill(knob, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.8f), HudIcons::kDot)->raycastTarget = false;
        auto* stick = base->gameObject()->AddComponent<Joystick>();
        stick->knob = knob->gameObject();
        // The controller keeps both the behaviour and its object; the object is also what
        // BindTutorial lends to the tutorial.
        ui.j = stick;
        ui.joystickUI = base->gameObject();
        base->gameObject()->SetActive(false);
    }

    void Centre(GameObject* hud) {
        RectTransform* dot = Place(hud, "centerPoint", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
        // Neither the dot nor the ring around it takes touches, so a drag that starts in the
        // middle of the screen still reaches the look area behind them.
        UiBuild::Fill(dot, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.85f), HudIcons::kDot)->raycastTarget = false;
        dot->gameObject()->SetActive(false);
        ui.centerPoint = dot->gameObject();
        RectTransform* hint = Place(hud, "interactionEnabledSprite", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {46, 46});
        UiBuild::Fill(hint, kOffWhite, HudIcons::kRing)->raycastTarget = false;
        hint->gameObject()->SetActive(false);
        ui.interactionEnabledSprite = hint->gameObject();
    }

    void RightHand(GameObject* hud) {
        // The controls below hang from the lower right corner, so a negative x goes left and a
        // positive y goes up: the action button's centre is 130 units in and 150 up.
        const float a = GameInterfaceScreen::kActionSize, b = GameInterfaceScreen::kButtonSize;
        ui.actionButton = Round(hud, "actionButton", {1, 0}, {-130, 150}, a, HudIcons::kHand, Call(&G::OnClickAction), false,
                                Color(kAccent.r, kAccent.g, kAccent.b, 0.78f));
        ui.releaseButton = Round(hud, "releaseButton", {1, 0}, {-290, 100}, b, HudIcons::kDrop, Call(&G::OnClickRelease));
        // The stand button's picture is its posture, standing or crawling.
        ui.standupButton = Round(hud, "standupButton", {1, 0}, {-275, 265}, b, HudIcons::kStand, Call(&G::OnClickStandUp));
        // The first of the two pictures matches the one the button was just built with, so the
        // button and the controller start from the same posture.
        ui.standupSprite = HudIcons::kStand;
        ui.crawlSprite = HudIcons::kCrawl;

        // The quick-hide button: a wide button with its word.
        RectTransform* hide = Place(hud, "fastHiddingUI", {1, 0}, {0.5f, 0.5f}, {-150, 300}, {210, 64});
        UiBuild::Fill(hide, kHudFace, TextureLibrary::kButton);
        hide->gameObject()->AddComponent<Button>()->onClick.Subscribe(Call(&G::OnClickFastHidding));
        // Across the 210 unit button, the eye takes 16 to 52 and the word 60 to 200, which leaves
        // 10 free at the right.
        RectTransform* eye = Place(hide->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {16, 0}, {36, 36});
        UiBuild::Fill(eye, kOffWhite, HudIcons::kEye)->raycastTarget = false;
        RectTransform* word = Place(hide->gameObject(), "hideButtonTxt", {0, 0}, {0, 0}, {60, 0}, {140, 64});
        ui.hideButtonTxt = UiBuild::Label(word, "", FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleLeft);
        hide->gameObject()->SetActive(false);
        ui.fastHiddingUI = hide->gameObject();

        // The item buttons: a column above the action button; hidden ones leave no gap. It stands left of the
        // shop and hint buttons and ends under the coins, so that no button it shows lies under them.
        RectTransform* column = Place(hud, "ItemButtons", {1, 0}, {0.5f, 0}, {-185, 350}, {GameInterfaceScreen::kSmallSize, 300});
        // The column starts 350 units up and grows from its lower edge. The quick-hide button, 64
        // high and centred at 300, ends at 332, so 18 units stay between them.
        auto* layout = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 12;
        layout->childForceExpandHeight = false;
        layout->childForceExpandWidth = false;
        // Packs the shown buttons towards the bottom: a single one sits nearest the action button,
        // and more stack upwards with 12 units between them.
        layout->childAlignment = TextAnchor::LowerCenter;
        GameObject* c = column->gameObject();
        // The buttons of the gallery, the carried tools and the coin offers do nothing until their items
        // bind them; here they are placed and shown by the game like the rest.
        ui.startDollButton = Item(c, "startDollButton", HudIcons::kSpark, "hud_use_doll", Call(&G::OnClickUseDoll));
        ui.explodeButton = Item(c, "explodeButton", HudIcons::kSpark, "hud_explode", Call(&G::OnClickExplodeButton));
        ui.startBootsButton = Item(c, "startBootsButton", HudIcons::kSpark, "hud_boots", Call(&G::OnClickUseBootsOfHaste));
        ui.shootButton = Item(c, "shootButton", HudIcons::kSpark, "hud_shoot", Call(&G::OnClickShoot));
        ui.rechargeGunButton = Item(c, "rechargeGunButton", MenuIcons::kCoin, "hud_recharge", Call(&G::OnClickPayForChargeWeapon));
        ui.rechargeFoodButton = Item(c, "rechargeFoodButton", MenuIcons::kCoin, "hud_food", [] {});
        ui.useExtintorButton = Item(c, "useExtintorButton", HudIcons::kSpark, "hud_extinguish", Call(&G::OnClickUseExtintor));
        ui.useFireGunButton = Item(c, "useFireGunButton", HudIcons::kSpark, "hud_flame", Call(&G::OnClickUseFireGun));
        // The instance is looked up at each click, not while the interface is built, so the button
        // also works for a mask that appears later and does nothing while there is none.
        ui.activateMaskPower = Item(c, "activateMaskPower", HudIcons::kSpark, "hud_mask_power", [] {
            if (MaskPowerBehaviour* power = MaskPowerBehaviour::instance) power->OnSwitchMaskPower();
        });
        ui.useMaskPowerButton = Item(c, "useMaskPowerButton", HudIcons::kSpark, "hud_jump", Call(&G::OnUseMaskPower));
        ui.leaveLookingHoleButton = Item(c, "leaveLookingHoleButton", HudIcons::kEye, "hud_leave", [] {});
        // As with the mask, the gallery is looked up at the click, and without one the click does
        // nothing.
        ui.minigameFinishButton = Item(c, "minigameFinishButton", HudIcons::kEye, "hud_leave", [] {
            if (MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance) gallery->OnFinishButtonClicked();
        });
        ui.adForDynamiteButton = Item(c, "adForDynamiteButton", MenuIcons::kCoin, "hud_dynamite", Call(&G::OnClickBuyDynamite));
        ui.adForOllaButton = Item(c, "adForOllaButton", MenuIcons::kCoin, "hud_pot", Call(&G::OnClickBuyOlla));
        ui.adForTipButton = Item(c, "adForTipButton", HudIcons::kBulb, "hud_hint", [] {});
        ui.buyMaskPieceButton = Item(c, "buyMaskPieceButton", MenuIcons::kCoin, "hud_mask_piece", [] {});
        ui.buyCokeButton = Item(c, "buyCokeButton", MenuIcons::kCoin, "hud_drink", [] {});
        ui.buyBunkerButton = Item(c, "buyBunkerButton", MenuIcons::kCoin, "hud_bunker", [] {});
        // The drink machine and the bunker are bought with coins, their price over the coin. The
        // drink button finds the level's drink machine at its first click.
        auto* coke = ui.buyCokeButton->AddComponent<BuyCokeButton>();
        coke->priceLabel = PriceTag(ui.buyCokeButton.get());
        // Item needs a handler before the behaviour can exist, so it was given an empty one. This
        // adds the real handler beside it once the behaviour is on the button.
        Subscribe(ui.buyCokeButton.get(), Ref<BuyCokeButton>(coke), &BuyCokeButton::OnClickBuy);
        auto* bunker = ui.buyBunkerButton->AddComponent<BuyBunkerButton>();
        bunker->priceLabel = PriceTag(ui.buyBunkerButton.get());
        Subscribe(ui.buyBunkerButton.get(), Ref<BuyBunkerButton>(bunker), &BuyBunkerButton::OnClickBuy);
    }
    // The tag hangs 4 units below the button's upper edge and takes no touches, so a press on the
    // price still buys. It starts blank and is handed back for the buying behaviour to keep.
    Text* PriceTag(GameObject* button) {
        RectTransform* tag = Place(button, "priceLabel", {0.5f, 1}, {0.5f, 1}, {0, -4}, {80, 22});
        Text* t = UiBuild::Label(tag, "", FontFace::Sans, 16, kGold, TextAnchor::MiddleCenter);
        t->wrap = false;
        t->raycastTarget = false;
        return t;
    }
    // Does for a behaviour of another type what Call does for the main controller: the Ref is
    // copied into the handler and tested at the click. The object must already carry a Button, as
    // those made by Item do, because the result of GetComponent is used untested.
    template <class T>
    static void Subscribe(GameObject* button, Ref<T> owner, void (T::*handler)()) {
        button->GetComponent<Button>()->onClick.Subscribe([owner, handler] {
            if (owner) ((*owner).*handler)();
        });
    }

    void TopRow(GameObject* hud) {
        const float s = GameInterfaceScreen::kSmallSize;
        // The pause panel, built after the interface, binds this button to itself.
        ui.pauseButton = Round(hud, "pauseButton", {0, 1}, {70, -64}, s, HudIcons::kPause, [] {});
        // The coins, with the shop beside them and the hint under them.
        RectTransform* purse = Place(hud, "Purse", {1, 1}, {1, 1}, {-140, -34}, {150, 60});
        // The purse hangs by its top right corner at 34 down and is 60 high, so its middle is at
        // 64, level with the centre of the shop button beside it.
        UiBuild::Fill(purse, Color(0.10f, 0.09f, 0.09f, 0.55f), TextureLibrary::kButton)->raycastTarget = false;
        RectTransform* coin = Place(purse->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {14, 0}, {34, 34});
        UiBuild::Fill(coin, kGold, MenuIcons::kCoin)->raycastTarget = false;
        RectTransform* amount = Place(purse->gameObject(), "coinsInGameLabel", {1, 0.5f}, {1, 0.5f}, {-18, 0}, {86, 50});
        ui.coinsInGameLabel = UiBuild::Label(amount, "0", FontFace::Sans, 30, kGold, TextAnchor::MiddleRight);
        ui.coinsInGameLabel->wrap = false;
        ui.shopButton = Round(hud, "shopButton", {1, 1}, {-70, -64}, s, HudIcons::kBag, Call(&G::OnClickOpenShop));

        RectTransform* hints = Place(hud, "hintsButtonParent", {1, 1}, {0.5f, 0.5f}, {-70, -166}, {s, s});
        // The button itself is shown and its parent is hidden, so turning the parent on is enough
        // to bring up the hint.
        ui.hintsButton = Round(hints->gameObject(), "hintsButton", {0.5f, 0.5f}, {}, s, HudIcons::kBulb, [] {}, true);
        hints->gameObject()->SetActive(false);
        ui.hintsButtonParent = hints->gameObject();

        // The boots' step counter: a picture and, as its second child, the steps left.
        RectTransform* boots = Place(hud, "boots_countdown", {0.5f, 1}, {0.5f, 1}, {0, -110}, {150, 48});
        UiBuild::Fill(boots, kHudFace, TextureLibrary::kButton)->raycastTarget = false;
        // The icon has to be created before the steps, or the steps would no longer be the second
        // child. It covers 12 to 42 across, and the steps' box starts at 50.
        UiBuild::Fill(Place(boots->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {12, 0}, {30, 30}), kOffWhite, HudIcons::kSpark)->raycastTarget = false;
        UiBuild::Label(Place(boots->gameObject(), "steps", {0, 0}, {0, 0}, {50, 0}, {90, 48}), "", FontFace::Sans, 24, kOffWhite, TextAnchor::MiddleLeft);
        boots->gameObject()->SetActive(false);
        ui.boots_countdown = boots->gameObject();


        // The dream run's bar: the time left, then the five letters, faint until found.
        RectTransform* dream = Place(hud, "dreamModeUI", {0.5f, 1}, {0.5f, 1}, {0, -16}, {430, 60});
        UiBuild::Fill(dream, Color(0.06f, 0.06f, 0.12f, 0.6f), TextureLibrary::kButton)->raycastTarget = false;
        RectTransform* time = Place(dream->gameObject(), "timerLabel", {0, 0.5f}, {0, 0.5f}, {18, 0}, {120, 50});
        ui.dreamTimerLabel = UiBuild::Label(time, "03:00", FontFace::Sans, 34, kOffWhite, TextAnchor::MiddleLeft);
        ui.dreamTimerLabel->wrap = false;
        // Five letters of 44 with four gaps of 10 need 260 of these 270 units. The row starts 146
        // units into the bar, just after the timer, which ends at 138.
        RectTransform* row = Place(dream->gameObject(), "letters", {1, 0.5f}, {1, 0.5f}, {-14, 0}, {270, 56});
        auto* spacing = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        spacing->spacing = 10;
        // Without forced expansion the letters stay together at their set gap instead of spreading
        // over the row.
        spacing->childForceExpandWidth = false;
        spacing->childAlignment = TextAnchor::MiddleCenter;
        // The letters are created in the order of the word, and that is also their order as
        // children and from left to right.
        for (const char* letter : {"D", "R", "E", "A", "M"})
            UiBuild::Label(Place(row->gameObject(), letter, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {44, 56}), letter,
                           FontFace::Serif, 42, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.22f), TextAnchor::MiddleCenter);
        dream->gameObject()->SetActive(false);
        ui.dreamModeUI = dream->gameObject();

        RectTransform* record = Place(hud, "recordModeTimerTxt", {0.5f, 1}, {0.5f, 1}, {0, -18}, {300, 40});
        ui.recordModeTimerTxt = UiBuild::Label(record, "", FontFace::Sans, 28, kOffWhite, TextAnchor::MiddleCenter);
        record->gameObject()->SetActive(false);
        // The gallery's score and seconds left, shown while a game runs.
        RectTransform* score = Place(hud, "minigameScoreTxt", {0.5f, 1}, {0.5f, 1}, {-90, -30}, {160, 64});
        // The score and the seconds share one line, 90 units to either side of the middle. At 160
        // wide they cover -170 to -10 and 10 to 170, so they do not meet.
        ui.minigameScoreTxt = UiBuild::Label(score, "0", FontFace::Sans, 48, kGold, TextAnchor::MiddleCenter);
        score->gameObject()->SetActive(false);
        RectTransform* seconds = Place(hud, "minigameTimerTxt", {0.5f, 1}, {0.5f, 1}, {90, -30}, {160, 64});
        ui.minigameTimerTxt = UiBuild::Label(seconds, "30", FontFace::Sans, 48, kOffWhite, TextAnchor::MiddleCenter);
        seconds->gameObject()->SetActive(false);
        RectTransform* left = Place(hud, "schoolLeftTimeMessage", {0.5f, 1}, {0.5f, 1}, {0, -56}, {500, 34});
        ui.schoolLeftTimeMessage = UiBuild::Label(left, "", FontFace::Sans, 22, kMuted, TextAnchor::MiddleCenter);
        left->gameObject()->SetActive(false);

        // The secret button: its first child is the label that names the mode.
        RectTransform* secret = Place(hud, "secretButton", {0, 1}, {0.5f, 0.5f}, {70, -170}, {s, s});
        // Created before the icon so that it stays the first child; Round would have put its ring
        // there, which is why this control is put together by hand. The label's upper edge hangs 4
        // units under the disc.
        UiBuild::Label(Place(secret->gameObject(), "mode", {0.5f, 0}, {0.5f, 1}, {0, -4}, {120, 24}), "NORMAL", FontFace::Sans, 18,
                       kOffWhite, TextAnchor::MiddleCenter);
        UiBuild::Fill(secret, kHudFace, HudIcons::kDot);
        UiBuild::Fill(Place(secret->gameObject(), "icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {s * 0.5f, s * 0.5f}), kOffWhite,
                      HudIcons::kSpark)->raycastTarget = false;
        secret->gameObject()->AddComponent<Button>()->onClick.Subscribe(Call(&G::OnClickSecretButton));
        secret->gameObject()->SetActive(false);
        ui.secretButton = secret->gameObject();
        RectTransform* fps = Place(hud, "fpsText", {0, 1}, {0, 1}, {20, -230}, {160, 28});
        ui.fpsText = UiBuild::Label(fps, "", FontFace::Sans, 18, kMuted, TextAnchor::MiddleLeft);
        fps->gameObject()->SetActive(false);
    }

    // The tutorial's pictures, hidden until it shows them: a hand over the look area, where a drag turns the
    // view, and a large hand in the middle of the screen at its start.
    void TutorialPictures(GameObject* hud) {
        // BindTutorial finds this object and hands_panel by their names under UIgroup, so renaming
        // either here means changing the path there. The anchor puts the hand at two thirds of the
        // width: 800 units in on a canvas 1200 wide.
        RectTransform* look = Place(hud, "cameraInteractionPanel", {2.0f / 3.0f, 0.5f}, {0.5f, 0.5f}, {}, {170, 170});
        UiBuild::Fill(look, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.85f), HudIcons::kHand)->raycastTarget = false;
        look->gameObject()->SetActive(false);
        RectTransform* hands = Place(hud, "hands_panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {260, 260});
        // Besides being inactive, the large hand starts fully transparent, so activating it is not
        // enough to make it visible: its alpha has to be raised as well.
        UiBuild::Fill(hands, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.0f), HudIcons::kHand)->raycastTarget = false;
        hands->gameObject()->SetActive(false);
    }

    void MessageLine(GameObject* root) {
        RectTransform* box = Place(root, "msgContent", {0.5f, 1}, {0.5f, 1}, {0, -96}, {820, 64});
        UiBuild::Fill(box, Color::white(), TextureLibrary::kPanel)->raycastTarget = false;
        RectTransform* words = UiBuild::Stretch(scene, box->gameObject(), "label");
        // Leaves a margin inside the box, so the words get 780 by 56 of its 820 by 64. A longer
        // message shrinks from 24 towards 16 to fit there.
        words->sizeDelta = {-40, -8};
        LocalizedText* binding = UiBuild::Term(words, "", FontFace::Sans, 24, kOffWhite, TextAnchor::MiddleCenter);
        Text* label = words->gameObject()->GetComponent<Text>();
        label->resizeTextForBestFit = true;
        label->resizeTextMinSize = 16;
        label->resizeTextMaxSize = 24;
        box->gameObject()->SetActive(false);
        // The manager sits on the root and not on the box, so it stays active while the box is
        // hidden and can show it again.
        auto* messages = root->AddComponent<MessagesManager>();
        messages->msgContent = box->gameObject();
        messages->label = label;
        // The binding is handed over along with the label, so a message can be set as a term as
        // well as a plain text.
        messages->messageLocalize = binding;
    }

    void Overlays(GameObject* root) {
        RectTransform* blood = UiBuild::Stretch(scene, root, "bloodDecals");
        // The overlays lie over the controls, so they must not take touches, or the buttons would
        // stop answering while one is shown.
        UiBuild::Fill(blood, Color(0.45f, 0.02f, 0.02f, 0.85f), HudIcons::kVignette)->raycastTarget = false;
        blood->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        blood->gameObject()->SetActive(false);
        ui.bloodDecals = blood->gameObject();
        RectTransform* mask = UiBuild::Stretch(scene, root, "cameraMaskGraphic");
        UiBuild::Fill(mask, Color(0.02f, 0.02f, 0.02f, 0.92f), HudIcons::kVignette)->raycastTarget = false;
        mask->gameObject()->SetActive(false);
        ui.cameraMaskGraphic = mask->gameObject();
        // On the mask's view, its energy and under it the rest after a jump: two thin bars.
        RectTransform* bars = Place(mask->gameObject(), "maskPowerBars", {0.5f, 1}, {0.5f, 1}, {0, -166}, {220, 22});
        // The bars are children of the mask's picture, so they appear and vanish with it and need
        // no switching of their own.
        UiBuild::Fill(bars, kHudFace, TextureLibrary::kButton)->raycastTarget = false;
        auto bar = [&](const char* name, float y, float h, Color colour) {
            Image* image = UiBuild::Fill(Place(bars->gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {200, h}), colour);
            // Horizontal filling lets the bar be cut to a share of its width while its rectangle
            // keeps its size.
            image->fillMethod = Image::FillMethod::Horizontal;
            image->raycastTarget = false;
            return image;
        };
        // Measured from the box's middle, the energy bar covers -1 to 7 in height and the rest bar
        // -6.5 to -3.5, which leaves 2.5 units between them. Both leave 10 units free at either
        // end.
        ui.maskEnergyBar = bar("energy", 3, 8, Color(0.45f, 0.85f, 0.95f, 0.9f));
        ui.maskRestBar = bar("rest", -5, 3, Color(kOffWhite.r, kOffWhite.g, kOffWhite.b, 0.8f));
    }

    void RunPanels(GameObject* root) {
        // The new day: black, with the serif day text.
        GameObject* day = Cover(root, "newDayPanel", kBlack);
        ui.newDayPanel = day;
        RectTransform* dayText = Place(day, "txt", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {900, 120});
        UiBuild::Term(dayText, "day", FontFace::Serif, 84, kOffWhite, TextAnchor::MiddleCenter);
        ui.txt = dayText->gameObject()->GetComponent<Text>();
        ui.txt->wrap = false;
        RectTransform* letters = Place(day, "dreammodeCaracters", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -90}, {420, 70});
        auto* row = letters->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 22;
        // Five letters of 56 with four gaps of 22 need 368 of the row's 420 units, and centring
        // leaves 26 at either end.
        row->childForceExpandWidth = false;
        row->childAlignment = TextAnchor::MiddleCenter;
        for (const char* letter : {"D", "R", "E", "A", "M"})
            UiBuild::Label(Place(letters->gameObject(), letter, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56, 70}), letter,
                           FontFace::Serif, 56, kMuted, TextAnchor::MiddleCenter);
        letters->gameObject()->SetActive(false);
        ui.dreammodeCaracters = letters->gameObject();

        // The chapter's cover is fully clear, so the level stays in view behind the title.
        GameObject* chapter = Cover(root, "newChapterPanel", Color(0, 0, 0, 0));
        ui.newChapterPanel = chapter;
        ui.chapterTxt = Caption(chapter, "chapterTxt", "", {0, 0}, {1000, 110}, FontFace::Serif, 72, kOffWhite);

        // Game over: a deep red-black, the title, and the way back.
        GameObject* over = Cover(root, "gameOverPanel", Color(0.09f, 0.01f, 0.01f, 0.88f));
        ui.gameOverPanel = over;
        Caption(over, "Title", "hud_game_over", {0, 90}, {900, 120}, FontFace::Serif, 96, Color(0.78f, 0.2f, 0.18f, 1));
        Caption(over, "Words", "hud_game_over_text", {0, 6}, {800, 40}, FontFace::Sans, 24, kMuted);
        Labelled(over, "menuButton", "hud_menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {300, 68}, kAccent, Call(&G::OnClickMenu));

        // The escape: the title, the reward, then the way back and the closing words.
        GameObject* escape = Cover(root, "gamecompletePanel", Color(0.03f, 0.04f, 0.06f, 0.88f));
        ui.gamecompletePanel = escape;
        Caption(escape, "Title", "hud_escaped", {0, 150}, {900, 110}, FontFace::Serif, 88, kOffWhite);
        Caption(escape, "RewardCaption", "hud_reward", {0, 64}, {600, 36}, FontFace::Sans, 24, kMuted);
        // A short number fills just the left part of its wide box, so the row is moved 40 units to
        // the right to keep the coin and the number near the middle.
        ui.rewardAmountLabel = Coins(escape, "rewardAmountLabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 10}, 48, "0");
        ui.exitTxt = Caption(escape, "exitTxt", "hud_exit_text", {0, -60}, {900, 40}, FontFace::Sans, 24, kOffWhite)->gameObject();
        // This text and the menu button below start hidden inside the panel. Showing the panel
        // brings up the title and the reward alone; these two have to be turned on separately.
        ui.exitTxt->SetActive(false);
        ui.gameComplete_menuButton =
            Labelled(escape, "gameComplete_menuButton", "hud_menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -150}, {300, 68}, kAccent, Call(&G::OnClickMenu));
        ui.gameComplete_menuButton->SetActive(false);

        GameObject* dream = Cover(root, "dreamCompletePanel", Color(0.03f, 0.03f, 0.07f, 0.88f));
        ui.dreamCompletePanel = dream;
        Caption(dream, "Title", "hud_dream_complete", {0, 120}, {900, 110}, FontFace::Serif, 80, kOffWhite);
        ui.dreamModeRewardTxt = Coins(dream, "dreamModeRewardTxt", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, 48, "250");
        Labelled(dream, "menuButton", "hud_menu", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {300, 68}, kAccent, Call(&G::OnClickMenu));

        GameObject* panel = nullptr;
        // The rate prompt: the escape's own message is its title.
        ui.rateWindow = Window(root, "rateWindow", "message_complete_game_basic", "hud_rate_text", {620, 300}, &panel);
        // Relies on Window naming its title object "Title" and giving it a LocalizedText. The
        // result of Find is used untested, so a new name there must be followed here.
        ui.completeGameText = panel->transform().Find("Title")->gameObject()->GetComponent<LocalizedText>();
        // Its two answers; the window's own behaviour rates or puts it off.
        auto* rate = ui.rateWindow->AddComponent<RateGameWindowController>();
        RectTransform* answers = Place(panel, "optionsButtons", {0.5f, 0}, {0.5f, 0}, {0, 28}, {540, 64});
        rate->optionsButtons = answers->gameObject();
        // The answers outlive this method, so they hold a copy of this Ref and do nothing once the
        // window's behaviour is gone.
        Ref<RateGameWindowController> r = rate;
        // The two answers meet at the middle: this one ends 10 units left of it and the other
        // starts 10 right of it. At 250 wide they span -260 to 260, inside the 540 unit row.
        Labelled(answers->gameObject(), "RateButton", "menu_rate", {0.5f, 0}, {1, 0}, {-10, 0}, {250, 64}, kAccent,
                 [r] { if (r) r->ClickRateGame(); });
        Labelled(answers->gameObject(), "LaterButton", "hud_later", {0.5f, 0}, {0, 0}, {10, 0}, {250, 64}, kGrey,
                 [r] { if (r) r->ClickRateLater(); });

        // Added after the panels above, so it covers them as well as the controls. The two windows
        // built next come later still and lie over it.
        ui.blackScreen = Cover(root, "blackScreen", kBlack);
    }

    void Windows(GameObject* root) {
        GameObject* panel = nullptr;
        // Both window behaviours sit on the root, so they stay active while their windows are
        // hidden and can open them.
        auto* life = root->AddComponent<ExtraLifeWindowController>();
        life->window = Window(root, "ExtraLifeWindow", "hud_extra_life_title", "hud_extra_life_text", {640, 380}, &panel);
        // Counted from the panel's middle, the price takes 0 down to -60. The text above ends at
        // 16 and the buttons begin at -98, so it touches neither.
        life->priceLabel = Coins(panel, "priceLabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -30}, 40, "10");
        Ref<ExtraLifeWindowController> l = life;
        Labelled(panel, "BuyButton", "hud_buy", {0.5f, 0}, {1, 0}, {-10, 28}, {250, 64}, kAccent, [l] { if (l) l->ClickBuyLife(); });
        Labelled(panel, "ContinueButton", "hud_give_up", {0.5f, 0}, {0, 0}, {10, 28}, {250, 64}, kGrey, [l] { if (l) l->ClickContinue(); });

        auto* time = root->AddComponent<ExtraTimeWindowController>();
        // This call points panel at the second window, so anything meant for the first has to be
        // added before it.
        time->window = Window(root, "ExtraTimeWindow", "hud_extra_time_title", "hud_extra_time_text", {640, 380}, &panel);
        time->priceLabel = Coins(panel, "priceLabel", {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -30}, 40, "50");
        Ref<ExtraTimeWindowController> t = time;
        Labelled(panel, "BuyButton", "hud_buy", {0.5f, 0}, {1, 0}, {-10, 28}, {250, 64}, kAccent, [t] { if (t) t->ClickBuyTime(); });
        Labelled(panel, "ContinueButton", "hud_give_up", {0.5f, 0}, {0, 0}, {10, 28}, {250, 64}, kGrey, [t] { if (t) t->ClickContinue(); });
    }
};
}  // namespace

GameUIController* GameInterfaceScreen::Build(Scene& scene) {
    // Both icon sets are registered before a widget is made, because the fills further down ask
    // for these pictures.
    HudIcons::Register();
    MenuIcons::Register();
    // The search takes in inactive objects too, so a scene that already has an event system does
    // not get a second one.
    if (!GameObject::FindObjectOfType<EventSystem>(true)) scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = scene.CreateGameObject("GameUICanvas");
    // The root stays inactive until its parts are in place, so that the behaviours added below do
    // not start with their fields still unset.
    root->SetActive(false);
    auto* canvas = root->AddComponent<Canvas>();
    // A match of 1 scales the layout by the screen's height alone. Vertical offsets keep their
    // proportions, while a wider screen just gains room between the left and right controls.
    canvas->matchWidthOrHeight = 1.0f;
    auto* ui = root->AddComponent<GameUIController>();
    Builder b{scene, *ui, ui};

    b.LookArea(root);
    RectTransform* hud = UiBuild::Stretch(scene, root, "UIgroup");
    // The group holds the controls alone. The look area, messages, overlays, panels and windows
    // hang from the root, so fading or blocking the group does not touch them.
    ui->UIgroup = hud->gameObject()->AddComponent<CanvasGroup>();
    b.Stick(hud->gameObject());
    b.Centre(hud->gameObject());
    b.RightHand(hud->gameObject());
    b.TopRow(hud->gameObject());
    b.TutorialPictures(hud->gameObject());
    b.MessageLine(root);
    b.Overlays(root);
    b.RunPanels(root);
    b.Windows(root);

    // Turned on last, when the fields are bound; the parts that hid themselves stay hidden.
    root->SetActive(true);
    return ui;
}

// Call it after Build, since it reads the fields that Build filled and searches the canvas by
// name.
void GameInterfaceScreen::BindTutorial(GameUIController& ui, TutorialController& tutorial) {
    // Gives null for a path that is not there, and fill then leaves the tutorial's field as it
    // was.
    auto widget = [&ui](const char* path) -> GameObject* {
        Transform* found = ui.transform().Find(path);
        return found ? found->gameObject() : nullptr;
    };
    // Writes to an empty field only, so a widget the tutorial already holds is kept, and a second
    // call does not replace what the first one set.
    auto fill = [](Ref<GameObject>& field, GameObject* widget) {
        if (!field && widget) field = widget;
    };
    fill(tutorial.cameraInteractionPanel, widget("UIgroup/cameraInteractionPanel"));
    fill(tutorial.hands_panel, widget("UIgroup/hands_panel"));
    fill(tutorial.joystickPanel, ui.joystickUI.get());
    // The panel and the interaction image are one object here, so hiding or changing one of them
    // acts on the other too.
    fill(tutorial.joystickInteractionImage, ui.joystickUI.get());
    // The crouch step uses the stand button, since that one control serves both postures.
    fill(tutorial.crouchButton, ui.standupButton.get());
    fill(tutorial.actionButton, ui.actionButton.get());
    fill(tutorial.pauseButton, ui.pauseButton.get());
}
