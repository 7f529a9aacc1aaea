/*
 * Lays out the main menu in code and wires it to StartMenuManager. Build creates the root and the
 * manager first, then passes both to one builder per screen area; each builder places its widgets,
 * subscribes the manager's handlers to the buttons and stores in the manager's fields the widgets
 * it needs later. The windows come after the areas, and the follow-us screen after the bottom
 * rows, because it looks up a button made there. The consent window is built separately, on a
 * canvas of its own that belongs to its controller.
 */
#include "screens/MainMenuScreen.h"

#include <functional>
#include <string>

#include "meta/SocialNetworksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/ScreenPalette.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/FollowUsScreen.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/SettingsScreen.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"

namespace {
constexpr Color kOffWhite = ScreenPalette::kOffWhite;
constexpr Color kMuted = ScreenPalette::kMuted;
constexpr Color kAccent = ScreenPalette::kAccent;
constexpr Color kGrey = ScreenPalette::kGrey;
constexpr Color kDimGrey = ScreenPalette::kDimGrey;
constexpr Color kGold = ScreenPalette::kGold;
// The screens' palette: off-white text, a dim red for the main action, grey for the rest, gold for coins.

constexpr int kButtonText = MenuWidgets::kButtonText, kSmallText = MenuWidgets::kSmallText,
              kInfoText = MenuWidgets::kInfoText;
using Face = MenuWidgets::Face;

// This wrapper and the ones for callbacks, buttons and windows forward their arguments unchanged
// to MenuWidgets, so a change of style made there reaches every caller here.
LocalizedText* Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                    TextAnchor alignment) {
    return MenuWidgets::Term(rt, term, face, size, colour, alignment);
}

// Ties a handler of the manager to the menu reference, so that a button is wired by naming a
// member function, as in Call(menu, &StartMenuManager::OnClickStart).
std::function<void()> Call(const Ref<StartMenuManager>& menu, void (StartMenuManager::*handler)()) {
    return MenuWidgets::Call(menu, handler);
}

Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& term, Vector2 anchor,
                   Vector2 pivot, Vector2 pos, Vector2 size, Face face, std::function<void()> onClick) {
    return MenuWidgets::MakeButton(scene, parent, name, term, anchor, pivot, pos, size, face, std::move(onClick));
}

// A row of buttons laid out from its pivot's side, `spacing` apart; hidden buttons leave no gap.
GameObject* Row(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, float height) {
    // The anchor also serves as the pivot, so a row grows inwards from its own corner: with anchor
    // {1, 0} and x = -40 its right edge stays 40 units from the screen's right edge.
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, anchor, pos, {620, height});
    auto* row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 12;
    // Expansion is off so that the buttons keep their own sizes instead of being stretched to fill
    // the row.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // An anchor on the right half packs the buttons to the right. The right row's three take 150 +
    // 160 + 190 and two gaps of 12, 524 of the 620 units, and the spare 96 stay on the inner side.
    row->childAlignment = anchor.x > 0.5f ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    return rt->gameObject();
}

// Returns the whole window, the object to show or hide, and hands back through panelOut the panel
// inside it, which is the parent for the window's contents.
GameObject* Window(Scene& scene, GameObject* parent, const std::string& name, const std::string& titleTerm,
                   Vector2 size, GameObject** panelOut) {
    return MenuWidgets::Window(scene, parent, name, titleTerm, size, panelOut);
}

// Stacks the column from the top left corner with hand-set offsets; y is negative because it runs
// down from the top edge. Moving one of the upper items means adjusting the offsets below it as
// well.
void BuildLeftColumn(Scene& scene, GameObject* root, const Ref<StartMenuManager>& menu, StartMenuManager& m) {
    const float x = MainMenuScreen::kMargin;
    RectTransform* title = UiBuild::Place(scene, root, "Title", {0, 1}, {0, 1}, {x - 4, -44}, {560, 120});
    UiBuild::Label(title, "Cloister", FontFace::Serif, 104, kOffWhite, TextAnchor::MiddleLeft);
    RectTransform* rule = UiBuild::Place(scene, root, "Rule", {0, 1}, {0, 1}, {x, -176}, {200, 3});
    // The rule is decoration only, so it is kept out of pointer hits.
    UiBuild::Fill(rule, Color(kAccent.r, kAccent.g, kAccent.b, 0.95f))->raycastTarget = false;

    Button* play = MakeButton(scene, root, "startButton", "menu_play", {0, 1}, {0, 1}, {x, -222},
                              MainMenuScreen::kPlaySize, {kAccent, 34}, Call(menu, &StartMenuManager::OnClickStart));
    m.startButton = play->gameObject();

    // One row per window button. The object name, label term, icon key and handler travel
    // together, so a further button needs only a further row, and the loop below finds its place.
    struct Entry {
        const char* name;
        const char* term;
        const char* icon;
        void (StartMenuManager::*handler)();
    };
    const Entry entries[] = {
        {"AchievementsButton", "menu_achievements", MenuIcons::kStar, &StartMenuManager::ShowAchievementsWindow},
        {"RankingsButton", "menu_rankings", MenuIcons::kTrophy, &StartMenuManager::ShowRankingsWindow},
        {"SettingsButton", "menu_settings", MenuIcons::kGear, &StartMenuManager::ShowWindow},
    };
    // The play button's top is at -222 and it is 76 high, so with a gap of 22 the first entry
    // starts at -320. Each step then goes down 60 + 14, which puts the next two at -394 and -468.
    float y = -222 - MainMenuScreen::kPlaySize.y - 22;
    for (const Entry& e : entries) {
        MakeButton(scene, root, e.name, e.term, {0, 1}, {0, 1}, {x, y}, MainMenuScreen::kColumnButtonSize,
                   {kGrey, kButtonText, e.icon}, Call(menu, e.handler));
        y -= MainMenuScreen::kColumnButtonSize.y + 14;
    }
}

// The whole coin display is one button: the coin picture, the amount and the badge are its
// children and move with it.
void BuildCoins(Scene& scene, GameObject* root, const Ref<StartMenuManager>& menu, StartMenuManager& m) {
    RectTransform* rt = UiBuild::Place(scene, root, "CurrencyButton", {1, 1}, {1, 1}, {-40, -36}, {210, 60});
    UiBuild::Fill(rt, kDimGrey, TextureLibrary::kButton);
    rt->gameObject()->AddComponent<Button>()->onClick.Subscribe(Call(menu, &StartMenuManager::OnClickCurrency));
    RectTransform* coin = UiBuild::Place(scene, rt->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {16, 0}, {34, 34});
    // The picture takes no pointer hits, so a press on the coin reaches the button behind it.
    UiBuild::Fill(coin, kGold, MenuIcons::kCoin)->raycastTarget = false;
    RectTransform* amount = UiBuild::Place(scene, rt->gameObject(), "currencyTxt", {0, 0}, {0.5f, 0.5f}, {}, {});
    // Stretching the anchors makes the amount follow the button's size. A width of 210 - 80 = 130,
    // shifted 20 to the right of centre, spans 60 to 190, which clears the coin at 16 to 50 and
    // leaves 20 free at the right.
    amount->anchorMax = {1, 1};
    amount->anchoredPosition = {20, 0};
    amount->sizeDelta = {-80, 0};
    m.currencyTxt = UiBuild::Label(amount, "0", FontFace::Sans, 30, kGold, TextAnchor::MiddleRight);
    // The daily-reward badge sits on the button's top-right corner.
    m.dailyRewardAlertIcon = MenuWidgets::Badge(scene, rt->gameObject(), "dailyRewardAlertIcon", 26);
}

void BuildSignInCard(Scene& scene, GameObject* root, const Ref<StartMenuManager>& menu, StartMenuManager& m) {
    // The card's lower edge at 104 keeps it clear of the right link row, which spans 30 to 78
    // above the bottom edge.
    RectTransform* card = UiBuild::Place(scene, root, "SignInCard", {1, 0}, {1, 0}, {-40, 104}, {420, 212});
    UiBuild::Fill(card, Color::white(), TextureLibrary::kPanel);
    RectTransform* title = UiBuild::Place(scene, card->gameObject(), "syncTitleText", {0, 1}, {0, 1}, {28, -18}, {364, 44});
    // The title, the hint and the login button's parts are kept in the manager's fields, so that
    // the card's texts and picture can be changed after it is built.
    m.syncTitleText = Term(title, "connect_title", FontFace::Serif, 32, kOffWhite, TextAnchor::MiddleLeft);
    RectTransform* hint = UiBuild::Place(scene, card->gameObject(), "syncHintText", {0, 1}, {0, 1}, {28, -64}, {364, 56});
    m.syncHintText = Term(hint, "connect_tip", FontFace::Sans, kSmallText, kMuted, TextAnchor::UpperLeft);

    Button* login = MakeButton(scene, card->gameObject(), "loginButton", "connect", {0, 0}, {0, 0}, {28, 22}, {260, 56},
                               {kGrey, 26, MenuIcons::kGamepad}, Call(menu, &StartMenuManager::LoginWithProvider));
    m.loginButton = login->gameObject();
    // Both lookups go by child name and their results are used directly, so the button must have
    // children called "icon" and "label"; renaming them in the button builder means changing these
    // lines too.
    m.providerImage = login->transform().Find("icon")->gameObject()->GetComponent<Image>();
    m.providerLoginStateText = login->transform().Find("label")->gameObject()->GetComponent<LocalizedText>();
    m.gplayIcon = MenuIcons::kGamepad;
}

void BuildBottomRows(Scene& scene, GameObject* root, const Ref<StartMenuManager>& menu, StartMenuManager& m) {
    // Only small.y is read; each button below gives its own width.
    const Vector2 small{0, 48};  // the buttons' widths fit their longest label
    const Face face{kDimGrey, kSmallText};
    GameObject* left = Row(scene, root, "LinksLeft", {0, 0}, {MainMenuScreen::kMargin, 66}, small.y);
    // Inside a row the layout group decides the positions, so anchor, pivot and offset are left at
    // zero. The order of these calls is the order of the buttons from left to right.
    MakeButton(scene, left, "RateButton", "menu_rate", {0, 0}, {0, 0}, {}, {150, small.y}, face,
               Call(menu, &StartMenuManager::RateGame));
    MakeButton(scene, left, "RemoveAdsButton", "menu_remove_ads", {0, 0}, {0, 0}, {}, {200, small.y}, face,
               Call(menu, &StartMenuManager::OnClickRemoveAds));
    // Build finds this button by the path "LinksLeft/SocialNetworksButton", so neither name can
    // change on its own.
    MakeButton(scene, left, "SocialNetworksButton", "menu_follow_us", {0, 0}, {0, 0}, {}, {160, small.y}, face,
               Call(menu, &StartMenuManager::OnClickSocialNetworks));
    Button* restore = MakeButton(scene, left, "restorePurchasesButton", "menu_restore_purchases", {0, 0}, {0, 0}, {},
                                 {230, small.y}, face, Call(menu, &StartMenuManager::OnClickRestorePurchases));
    // Of the link buttons in both rows, this is the one the manager keeps a reference to.
    m.restorePurchasesButton = restore->gameObject();

    GameObject* right = Row(scene, root, "LinksRight", {1, 0}, {-40, 30}, small.y);
    MakeButton(scene, right, "PrivacyButton", "menu_privacy", {0, 0}, {0, 0}, {}, {150, small.y}, face,
               Call(menu, &StartMenuManager::ShowPrivacy));
    MakeButton(scene, right, "CrossPromoButton", "menu_more_games", {0, 0}, {0, 0}, {}, {160, small.y}, face,
               Call(menu, &StartMenuManager::OnClickDunmarsh));
    MakeButton(scene, right, "DeveloperPageButton", "menu_developer", {0, 0}, {0, 0}, {}, {190, small.y}, face,
               Call(menu, &StartMenuManager::OnClickTolbrandsHorrorAccount));

    // Version and player id on one line under the left row: captions muted, values in off-white.
    RectTransform* info = UiBuild::Place(scene, root, "Info", {0, 0}, {0, 0}, {MainMenuScreen::kMargin, 22}, {600, 28});
    auto* line = info->gameObject()->AddComponent<HorizontalLayoutGroup>();
    line->spacing = 8;
    // The group sets the widths here, so a caption and its value follow each other closely
    // whatever the length of the translated text. The 10 units given by the helper below are just
    // a starting width.
    line->childControlWidth = true;
    line->childForceExpandWidth = false;
    line->childAlignment = TextAnchor::MiddleLeft;
    auto part = [&](const char* name) {
        return UiBuild::Place(scene, info->gameObject(), name, {0, 0}, {0.5f, 0.5f}, {}, {10, 28});
    };
    // Turns wrapping off, so that a text cannot break inside its narrow starting width, and
    // returns the same text so that the call can wrap a creation and still be assigned.
    auto oneLine = [](Text* t) {
        t->wrap = false;
        return t;
    };
    // Term returns the localized component, so the Text to adjust is fetched from the same object.
    oneLine(Term(part("VersionCaption"), "menu_version", FontFace::Sans, kInfoText, kMuted, TextAnchor::MiddleLeft)
                ->gameObject()->GetComponent<Text>());
    m.versionTxt = oneLine(UiBuild::Label(part("versionTxt"), "", FontFace::Sans, kInfoText, kOffWhite, TextAnchor::MiddleLeft));
    // An empty child 18 units wide sets the player id apart from the version.
    RectTransform* gap = part("Gap");
    gap->sizeDelta = {18, 28};
    oneLine(Term(part("PlayerIdCaption"), "menu_player_id", FontFace::Sans, kInfoText, kMuted, TextAnchor::MiddleLeft)
                ->gameObject()->GetComponent<Text>());
    m.playerIdText = oneLine(UiBuild::Label(part("playerIdText"), "-", FontFace::Sans, kInfoText, kOffWhite, TextAnchor::MiddleLeft));
}

// The panel variable is reused: each Window call points it at the new panel, so a window's
// contents must be added before the next window is made.
void BuildWindows(Scene& scene, GameObject* root, const Ref<StartMenuManager>& menu, StartMenuManager& m) {
    GameObject* panel = nullptr;
    m.settingsWindow = Window(scene, root, "settingsWindow", "menu_settings", SettingsScreen::kWindowSize, &panel);
    SettingsScreen::Fill(scene, panel, m);
    // The two buttons share the bottom centre as anchor but pivot on opposite sides: Credits spans
    // -260 to -10 and Close spans 10 to 260, a pair with a gap of 20 around the middle.
    MakeButton(scene, panel, "CreditsButton", "menu_credits", {0.5f, 0}, {1, 0}, {-10, 30}, {250, 60},
               {kGrey, kButtonText}, Call(menu, &StartMenuManager::ShowCreditsWindow));
    MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0, 0}, {10, 30}, {250, 60},
               {kAccent, kButtonText}, Call(menu, &StartMenuManager::HideWindow));

    // Credits opens from the settings panel, so its window is made later and lies over that one.
    m.creditsWindow = Window(scene, root, "creditsWindow", "menu_credits", {600, 320}, &panel);
    RectTransform* words = UiBuild::Place(scene, panel, "CreditsText", {0.5f, 1}, {0.5f, 1}, {0, -116}, {520, 90});
    Term(words, "menu_credits_text", FontFace::Sans, kSmallText, kOffWhite, TextAnchor::UpperCenter);
    MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 60},
               {kAccent, kButtonText}, Call(menu, &StartMenuManager::CloseCreditsWindow));
    // Over the settings window: the language list.
    SettingsScreen::BuildLanguageWindow(scene, root);
}
}  // namespace

StartMenuManager* MainMenuScreen::Build(Scene& scene) {
    GameObject* root = MenuWidgets::ScreenRoot(scene, "MainMenuCanvas");
    // The manager is added before any widget exists, because the builders write to its fields and
    // bind buttons to it.
    StartMenuManager* m = root->AddComponent<StartMenuManager>();
    Ref<StartMenuManager> menu = m;

    // The scene behind is dimmed, so that the menu reads first.
    RectTransform* shade = UiBuild::Stretch(scene, root, "Shade");
    // As the first child the shade lies behind the rest of the menu, and it takes no pointer hits.
    UiBuild::Fill(shade, Color(0, 0, 0, 0.36f))->raycastTarget = false;

    BuildLeftColumn(scene, root, menu, *m);
    BuildCoins(scene, root, menu, *m);
    BuildSignInCard(scene, root, menu, *m);
    BuildBottomRows(scene, root, menu, *m);

    RectTransform* log = UiBuild::Place(scene, root, "logText", {0.5f, 1}, {0.5f, 1}, {0, -12}, {500, 28});
    m->logText = UiBuild::Label(log, "", FontFace::Sans, kInfoText, kMuted, TextAnchor::MiddleCenter);

    BuildWindows(scene, root, menu, *m);
    // This needs the bottom rows to be built already. If the path matches nothing, the follow-us
    // screen is given a null button.
    Transform* follow = root->transform().Find("LinksLeft/SocialNetworksButton");
    m->socialNetworksManager = FollowUsScreen::Build(scene, root, follow ? follow->gameObject() : nullptr);
    root->SetActive(true);
    return m;
}

// Gives the controller's own object a canvas, so the consent window does not depend on the menu's
// canvas or on whether the menu is active.
void MainMenuScreen::BuildConsentWindow(Scene& scene, GDPRWindowController& consent) {
    GameObject* holder = consent.gameObject();
    auto* canvas = holder->AddComponent<Canvas>();
    // A value of 1 scales the canvas by the screen's height alone.
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = 10;  // over the menu
    GameObject* panel = nullptr;
    GameObject* window = Window(scene, holder, "Window", "consent_title", {640, 330}, &panel);
    RectTransform* words = UiBuild::Place(scene, panel, "ConsentText", {0.5f, 1}, {0.5f, 1}, {0, -116}, {560, 150});
    Term(words, "consent_text", FontFace::Sans, kSmallText, kOffWhite, TextAnchor::UpperCenter);
    // The two answers capture a Ref by value and test it on each press, so a press does nothing
    // once the Ref is empty.
    Ref<GDPRWindowController> owner = &consent;
    MakeButton(scene, panel, "DeclineButton", "consent_decline", {0.5f, 0}, {1, 0}, {-10, 30}, {230, 60},
               {kGrey, kButtonText}, [owner] { if (owner) owner->OnDecline(); });
    MakeButton(scene, panel, "AcceptButton", "consent_accept", {0.5f, 0}, {0, 0}, {10, 30}, {230, 60},
               {kAccent, kButtonText}, [owner] { if (owner) owner->OnAccept(); });
    consent.window = window;
}
