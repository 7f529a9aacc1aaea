/*
 * Builds the play menu as one tree of objects and hands the controls that change at run time to
 * four components on its root: the menu, the difficulty and quality pickers and the name card.
 * Each Build function lays out one region with fixed offsets and stores its widgets in those
 * components, while clicks go back to the menu or the card through Refs. One table of modes feeds
 * both the tabs and the mode panel, so the tabs must be built first. The prize labels are then
 * looked up by object path, and the root is activated when everything is bound.
 */
#include "screens/PlayMenuScreen.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/CardManager.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/MenuIcons.h"
#include "screens/MenuManager.h"
#include "screens/MenuWidgets.h"
#include "screens/QualityMenuManager.h"
#include "screens/ScreenPalette.h"
#include "screens/SetNickNameBehaviour.h"
#include "screens/SetPlayerNameBehaviour.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
using Box = CustomCheckBoxBehaviour::CheckBoxType;

// Scene data of the play menu: the names a run may draw, the card's addresses, the coins per mode.
const std::vector<std::string> kCreatorNames = {"NightOwlPlays", "CandleLitGamer", "ChalkDust", "QuietHallways",
                                                "LanternLena"};
// One string with commas between the names, unlike the list above; Build passes it on whole as
// fansNames.
constexpr const char* kFanNames = "Marta,Leo,Iris,Tomas,Nora,Bruno,Elsa,Hugo,Lucia,Pablo,Greta,Ivo";
// Semicolons part the addresses of a language and commas the lines of one address. Each address
// has three parts, such as "12 Abbey Lane", "Old Town", "Grayford", to match the three street
// labels BuildCard makes, so a line must not contain a comma or semicolon of its own.
const std::vector<StreetByLanguage> kStreets = {
    {"English", "12 Abbey Lane,Old Town,Grayford;7 Chapel Row,North Quarter,Ashby Moor;"
                "31 Convent Street,Flat 2,Millbridge"},
    {"Spanish", "Calle del Convento 12,Barrio Viejo,Villagris;Plaza de la Capilla 7,2.º B,Fuentemora;"
                "Camino del Molino 31,Arrabal Norte,Peñaclara"},
};
// One difficulty as the menu shows it. The id is what the pickers receive and must be a valid
// Difficulty value, since it is cast to one; name becomes the tab's object name, and term is both
// the title's translation key and the stem of the content object's name.
struct Mode {
    int id;
    const char* name;
    const char* term;
    const char* desc;
    int coinPacks;  // 0: no coins row (dream mode)
};
// The order matters twice: BuildDifficulty appends one picker entry per row, and BuildModePanel
// fills entry i from row i. The tabs also appear from top to bottom in this order.
const Mode kModes[] = {
    {0, "EasyBox", "difficulty_easy", "difficulty_easy_desc", 12},
    {1, "NormalBox", "difficulty_normal", "difficulty_normal_desc", 10},
    {2, "HardBox", "difficulty_hard", "difficulty_hard_desc", 8},
    {3, "GhostBox", "difficulty_ghost", "difficulty_ghost_desc", 10},
    {4, "ExtremeBox", "difficulty_extreme", "difficulty_extreme_desc", 6},
    {5, "DreamBox", "difficulty_dream", "difficulty_dream_desc", 0},
};
// Used only as the text of the reward label.
constexpr const char* kDreamReward = "250";

// The pivot takes the anchor's x and the top edge, so the caption hangs down from pos and stays
// inside the side it is anchored to. Only anchors right of the middle give right-aligned text; a
// centred anchor gives left-aligned text, which is why callers that want something else set the
// alignment on the returned object's Text.
RectTransform* Caption(Scene& scene, GameObject* parent, const char* name, const char* term, Vector2 anchor, Vector2 pos,
                       float width, int size = W::kSmallText, Color colour = P::kMuted, float height = 30) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, {anchor.x, 1}, pos, {width, height});
    W::Term(rt, term, FontFace::Sans, size, colour, anchor.x > 0.5f ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
    return rt;
}

// A coin and a gold number; the number's label is returned.
Text* CoinAmount(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                 Vector2 size, int textSize) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    // The coin is a square of 70% of the row's height, at its left edge. With a size of 110 x 36
    // it is 25.2 wide, and the number gets the rest after a gap of 10.
    const float side = size.y * 0.7f;
    UiBuild::Fill(UiBuild::Place(scene, rt->gameObject(), "coin", {0, 0.5f}, {0, 0.5f}, {0, 0}, {side, side}), P::kGold,
                  MenuIcons::kCoin)
        ->raycastTarget = false;
    // Stretched over the row, then narrowed by side + 10 and moved right by half of that, so only
    // the left edge gives way: for 110 x 36 the label runs from 35.2 to 110. The name "amount" is
    // the last step of the paths Build searches for the prize labels.
    RectTransform* number = UiBuild::Stretch(scene, rt->gameObject(), "amount");
    number->anchoredPosition = {(side + 10) / 2, 0};
    number->sizeDelta = {-(side + 10), 0};
    Text* t = UiBuild::Label(number, "0", FontFace::Sans, textSize, P::kGold, TextAnchor::MiddleLeft);
    t->wrap = false;
    return t;
}

// Takes the menu twice: the Ref is for the click handler, which outlives this call, and the plain
// reference is for filling in the coin label.
void BuildTopBar(Scene& scene, GameObject* root, const Ref<MenuManager>& menu, MenuManager& m) {
    W::MakeButton(scene, root, "BackButton", "play_back", {0, 1}, {0, 1}, {PlayMenuScreen::kMargin, -28}, {180, 56},
                  {P::kGrey, W::kBodyText, MenuIcons::kBack}, W::Call(menu, &MenuManager::BackToFirstMenu));
    RectTransform* title = UiBuild::Place(scene, root, "Title", {0, 1}, {0, 1}, {250, -18}, {500, 76});
    W::Term(title, "play_title", FontFace::Serif, 60, P::kOffWhite, TextAnchor::MiddleLeft);
    RectTransform* coins = UiBuild::Place(scene, root, "CoinsPanel", {1, 1}, {1, 1}, {-PlayMenuScreen::kMargin, -28}, {190, 56});
    UiBuild::Fill(coins, P::kDimGrey, TextureLibrary::kButton);
    m.currencyLabel = CoinAmount(scene, coins->gameObject(), "currencyLabel", {0, 0}, {0, 0}, {16, 0}, {160, 56}, 28);
}

// Adds one tab and one picker entry per mode, from top to bottom. The step is 52 + 8 = 60, so six
// tabs starting at -140 end at -492, 20 above the quality caption at -512; a seventh would run
// into it.
void BuildDifficulty(Scene& scene, GameObject* root, DifficultyMenuManager& picker) {
    const float x = PlayMenuScreen::kMargin;
    Caption(scene, root, "DifficultyCaption", "play_difficulty", {0, 1}, {x, -104}, 270);
    float y = -140;
    GameObject* dreamTab = nullptr;
    for (const Mode& mode : kModes) {
        CustomCheckBoxBehaviour* tab =
            W::Tab(scene, root, mode.name, mode.term, Box::GameDifficulty, {0, 1}, {0, 1}, {x, y}, PlayMenuScreen::kTabSize);
        // The content stays null until BuildModePanel fills it in.
        picker.difficulties.push_back({tab, mode.id, nullptr});
        // Found by id, not by position, so the badge stays on the dream's tab if the table is
        // reordered.
        if (mode.id == VariablesGlobales::kDreamMode) dreamTab = tab->gameObject();
        y -= PlayMenuScreen::kTabSize.y + 8;
    }
    // The badge that tells another mode's player that the dream may be played.
    picker.dreamAlert = W::Badge(scene, dreamTab, "dreamAlert", 24, false, {-8, -8});
}

// Three tabs side by side under the difficulty column. Each is 86 wide at a step of 92, so
// together they take 2 * 92 + 86 = 270, the width of a difficulty tab. The loop index is both the
// quality id and the index of its term, so terms must run in id order.
void BuildQuality(Scene& scene, GameObject* root, QualityMenuManager& quality) {
    const float x = PlayMenuScreen::kMargin;
    Caption(scene, root, "QualityCaption", "play_quality", {0, 1}, {x, -512}, 270);
    const char* terms[] = {"quality_low", "quality_medium", "quality_high"};
    for (int id = 0; id < 3; ++id) {
        CustomCheckBoxBehaviour* tab = W::Tab(scene, root, std::string("Quality") + std::to_string(id), terms[id],
                                              Box::Quality, {0, 1}, {0, 1}, {x + static_cast<float>(id) * 92, -546},
                                              {86, 46}, 17);
        quality.qualities.push_back({tab, id});
    }
}

// The chosen mode's panel: one content per mode (description; for GHOST the advert notice second;
// the coins hidden in the school), then the prizes, the dream's reward and its countdown.
void BuildModePanel(Scene& scene, GameObject* root, DifficultyMenuManager& picker) {
    // The offset of -55 centres the panel between the side columns, not on the screen. On a canvas
    // 1280 wide it covers 325 to 845, while the tabs end at 310 and the options start at 860: 15
    // free on each side.
    RectTransform* panel = W::Panel(scene, root, "DifficultyPanel", {0.5f, 1}, {0.5f, 1}, {-55, -104}, PlayMenuScreen::kPanelSize);
    GameObject* p = panel->gameObject();
    // Width left for text with a margin of 28 on both sides: 520 - 56 = 464.
    const float inner = PlayMenuScreen::kPanelSize.x - 56;
    // The contents all cover the same area and are left active here; showing just the chosen one
    // is up to the picker, which gets them through its difficulties entries.
    for (size_t i = 0; i < std::size(kModes); ++i) {
        const Mode& mode = kModes[i];
        RectTransform* content = UiBuild::Stretch(scene, p, std::string(mode.term) + "_content");
        RectTransform* text = UiBuild::Stretch(scene, content->gameObject(), "Text");
        RectTransform* title = UiBuild::Place(scene, text->gameObject(), "Title", {0, 1}, {0, 1}, {28, -20}, {inner, 52});
        W::Term(title, mode.term, FontFace::Serif, 42, P::kOffWhite, TextAnchor::MiddleLeft);
        RectTransform* words = UiBuild::Place(scene, text->gameObject(), "Description", {0, 1}, {0, 1}, {28, -78}, {inner, 84});
        W::Term(words, mode.desc, FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::UpperLeft);
        // Has to come before the coins row, since the notice must be the second child of this
        // content; in the other modes with coins, the row itself is second.
        if (mode.id == 3) {
            // Two lines high: the notice is longer than one line in some languages.
            RectTransform* notice = UiBuild::Place(scene, content->gameObject(), "AdsNotice", {0, 1}, {0, 1}, {28, -162}, {inner, 48});
            W::Term(notice, "difficulty_ghost_ads", FontFace::Sans, W::kSmallText, Color(0.86f, 0.36f, 0.32f, 1),
                    TextAnchor::UpperLeft);
        }
        // A mode without packs gets no row and no entry, so coinsByDifficulty is shorter than
        // kModes and must be searched by its Difficulty, not indexed by the mode's position.
        if (mode.coinPacks > 0) {
            RectTransform* row = UiBuild::Place(scene, content->gameObject(), "Coins", {0, 1}, {0, 1}, {28, -214}, {inner, 48});
            // The 340-wide caption and the 110-wide amount share the 464 units of the row, leaving
            // 14 between them.
            Caption(scene, row->gameObject(), "caption", "difficulty_coins", {0, 1}, {0, 0}, 340, W::kSmallText, P::kMuted, 48);
            Text* amount = CoinAmount(scene, row->gameObject(), "currencyLabel", {1, 0.5f}, {1, 0.5f}, {0, 0}, {110, 36}, 26);
            picker.coinsByDifficulty.push_back({static_cast<Difficulty>(mode.id), mode.coinPacks, amount});
        }
        // Completes the entry BuildDifficulty made for the same table row; without that earlier
        // call there would be no element i to write to.
        picker.difficulties[i].content = content->gameObject();
    }
    // A rule between the mode and what an escape pays.
    UiBuild::Fill(UiBuild::Place(scene, p, "Rule", {0.5f, 1}, {0.5f, 1}, {0, -274}, {inner, 1}),
                  Color(P::kMuted.r, P::kMuted.g, P::kMuted.b, 0.35f))
        ->raycastTarget = false;

    RectTransform* prizes = UiBuild::Place(scene, p, "prizesPanel", {0.5f, 1}, {0.5f, 1}, {0, -290}, {inner, 160});
    Caption(scene, prizes->gameObject(), "caption", "prizes_title", {0, 1}, {0, 0}, inner, W::kSmallText);
    // Each string is both the column's object name and its translation key. Build finds the prize
    // labels by these names, so a rename here has to be repeated in its paths.
    const char* routes[] = {"prize_maindoor", "prize_parking", "prize_rescue"};
    for (int i = 0; i < 3; ++i) {
        // Three equal shares of the inner width, about 154.7 each; a column is 8 narrower than its
        // share, which makes the gap.
        const float colX = static_cast<float>(i) * (inner / 3);
        RectTransform* col = UiBuild::Place(scene, prizes->gameObject(), routes[i], {0, 1}, {0, 1}, {colX, -40}, {inner / 3 - 8, 100});
        UiBuild::Fill(col, Color(1, 1, 1, 0.05f), TextureLibrary::kButton)->raycastTarget = false;
        // Caption would align this left, as its anchor is exactly 0.5, so the alignment is changed
        // afterwards.
        Caption(scene, col->gameObject(), "route", routes[i], {0.5f, 1}, {0, -10}, inner / 3 - 14, W::kInfoText, P::kOffWhite)
            ->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
        // The returned label is dropped on purpose of the layout: Build picks it up later through
        // the path route/prize/amount.
        CoinAmount(scene, col->gameObject(), "prize", {0.5f, 0}, {0.5f, 0}, {0, 14}, {96, 40}, 30);
    }
    picker.prizesPanel = prizes->gameObject();

    // Starts at the same height as the prizes and is hidden at first; the two overlap, so one has
    // to be switched off when the other is shown.
    RectTransform* dream = UiBuild::Place(scene, p, "dreamModePrizesPanel", {0.5f, 1}, {0.5f, 1}, {0, -290}, {inner, 80});
    Caption(scene, dream->gameObject(), "caption", "dream_prizes", {0, 1}, {0, 0}, inner, W::kSmallText);
    CoinAmount(scene, dream->gameObject(), "reward", {0, 1}, {0, 1}, {0, -36}, {160, 44}, 34)->text = kDreamReward;
    dream->gameObject()->SetActive(false);
    picker.dreamModePrizesPanel = dream->gameObject();

    // Sits 24 above the panel's bottom and is 76 high, so its top is 384 below the panel's top, 14
    // under the dream's reward, which ends at 370.
    RectTransform* wait = UiBuild::Place(scene, p, "cantPlayDreamModeInfo", {0.5f, 0}, {0.5f, 0}, {0, 24}, {inner, 76});
    UiBuild::Fill(wait, Color(0, 0, 0, 0.35f), TextureLibrary::kButton)->raycastTarget = false;
    Caption(scene, wait->gameObject(), "caption", "dream_wait", {0.5f, 1}, {0, -6}, inner - 24, W::kSmallText)
        ->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    RectTransform* timer = UiBuild::Place(scene, wait->gameObject(), "timerLabel", {0.5f, 0}, {0.5f, 0}, {0, 4}, {inner - 24, 40});
    picker.timerLabel = UiBuild::Label(timer, "", FontFace::Serif, 34, P::kOffWhite, TextAnchor::MiddleCenter);
    wait->gameObject()->SetActive(false);
    picker.cantPlayDreamModeInfo = wait->gameObject();

    // Shares the countdown's place at the bottom of the panel, so the two must not be visible
    // together. Both start hidden.
    RectTransform* ready = UiBuild::Place(scene, p, "dreamAlertButton", {0.5f, 0}, {0.5f, 0}, {0, 24}, {inner, 60});
    UiBuild::Fill(ready, Color(0, 0, 0, 0.35f), TextureLibrary::kButton)->raycastTarget = false;
    UiBuild::Fill(UiBuild::Place(scene, ready->gameObject(), "moon", {0, 0.5f}, {0, 0.5f}, {18, 0}, {36, 36}), P::kGold,
                  MenuIcons::kMoon)
        ->raycastTarget = false;
    RectTransform* readyText = UiBuild::Stretch(scene, ready->gameObject(), "label");
    // Takes 60 off each side. The moon ends at 18 + 36 = 54, so the text clears it and still stays
    // centred in the row.
    readyText->sizeDelta = {-120, 0};
    W::Term(readyText, "dream_ready", FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::MiddleCenter);
    ready->gameObject()->SetActive(false);
    picker.dreamAlertButton = ready->gameObject();
}

// A marker shown while the box is selected (its third child), on the row's right.
void Marker(Scene& scene, CustomCheckBoxBehaviour* box, Color colour, const char* sprite) {
    // Has to be added straight after the box is made, before anything else is hung on it, because
    // its place among the children counts.
    RectTransform* rt = UiBuild::Place(scene, box->gameObject(), "marker", {1, 0.5f}, {1, 0.5f}, {-6, 0}, {18, 18});
    UiBuild::Fill(rt, colour, sprite)->raycastTarget = false;
    rt->gameObject()->SetActive(false);
}

void BuildOptions(Scene& scene, GameObject* root, const Ref<MenuManager>& menu, MenuManager& m, CardManager& card) {
    const float x = -PlayMenuScreen::kMargin, width = 380;
    Caption(scene, root, "OptionsCaption", "play_options", {1, 1}, {x, -104}, width)
        ->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    // A column: the boxes dream mode hides leave no gap.
    RectTransform* column = UiBuild::Place(scene, root, "Options", {1, 1}, {1, 1}, {x, -138}, {width, 250});
    // Forced expansion is off so that the rows keep their own size and stack from the top instead
    // of spreading over the column. With all five boxes shown they take 5 * 44 + 4 * 4 = 236 of
    // its 250 units.
    auto* rows = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 4;
    rows->childForceExpandWidth = false;
    rows->childForceExpandHeight = false;
    rows->childAlignment = TextAnchor::UpperLeft;
    // The position is left empty because the layout group places the rows; the order of the calls
    // below is therefore the order on screen.
    auto box = [&](const char* name, const char* term, Box type) {
        return W::CheckBox(scene, column->gameObject(), name, term, type, {0, 1}, {0, 1}, {}, {width, 44});
    };
    m.tutorialCheckBox = box("tutorialCheckBox", "option_tutorial", Box::Tutorial);
    m.bloodCheckbox = box("bloodCheckbox", "option_blood", Box::Blood);
    CustomCheckBoxBehaviour* skip = box("skipIntroCheckBox", "option_skip_intro", Box::SkipIntro);
    Marker(scene, skip, P::kMuted, MenuIcons::kForward);
    m.skipIntroCheckBox = skip;
    m.adsCheckbox = box("adsCheckbox", "option_ads", Box::Advertisements);
    // Last: its out-of-date notice hangs under it.
    CustomCheckBoxBehaviour* record = box("recordModeCheckBox", "option_record", Box::RecordMode);
    Marker(scene, record, Color(0.85f, 0.18f, 0.15f, 1), TextureLibrary::kKnob);
    // Hangs from the box's bottom edge, raised by 2 and indented by 48. With all five rows shown
    // it ends 236 - 2 + 24 = 258 below the column's top, at -396, just above the name caption at
    // -400. It is added after the marker, so the marker's child position is unchanged.
    RectTransform* notice = UiBuild::Place(scene, record->gameObject(), "outdated", {0, 0}, {0, 1}, {48, 2}, {width - 48, 24});
    W::Term(notice, "option_record_outdated", FontFace::Sans, 17, Color(0.86f, 0.36f, 0.32f, 1), TextAnchor::MiddleLeft)
        ->gameObject()->GetComponent<Text>()->wrap = false;
    notice->gameObject()->SetActive(false);
    m.recordModeCheckBox = record;

    // Anchored to the right, so Caption would align it right; the column reads from its left edge,
    // as with the options caption.
    Caption(scene, root, "NameCaption", "play_name", {1, 1}, {x, -400}, width)
        ->gameObject()->GetComponent<Text>()->alignment = TextAnchor::MiddleLeft;
    // The run's name as seen without opening the card. The card has its own label, nameTxt, and
    // the menu holds both.
    RectTransform* preview = UiBuild::Place(scene, root, "namePreviewTxt", {1, 1}, {1, 1}, {x, -430}, {width, 46});
    m.namePreviewTxt = UiBuild::Label(preview, "", FontFace::Serif, 36, P::kOffWhite, TextAnchor::MiddleLeft);
    m.namePreviewTxt->wrap = false;
    Ref<CardManager> cards = &card;
    W::MakeButton(scene, root, "NameCardButton", "play_name_card", {1, 1}, {1, 1}, {x, -484}, {width, 52},
                  {P::kGrey, W::kBodyText, MenuIcons::kCard}, W::Call(cards, &CardManager::OpenCard));

    Button* play = W::MakeButton(scene, root, "playButton", "menu_play", {1, 0}, {1, 0}, {x, 36}, PlayMenuScreen::kPlaySize,
                                 {P::kAccent, 36}, W::Call(menu, &MenuManager::OnClickStart));
    m.playButton = play->gameObject();
}

// Lays the card out in two columns inside the window: captions from 40, values from 220 to 640,
// which leaves 40 on the right of its 680 units. The labels that vary with the run go to the menu,
// while the card manager only gets the window it opens and closes.
void BuildCard(Scene& scene, GameObject* root, MenuManager& m, CardManager& card) {
    GameObject* panel = nullptr;
    GameObject* window = W::Window(scene, root, "cardWindow", "card_title", {680, 540}, &panel);
    card.cardWindow = window;
    const float left = 40, valueX = 220, valueWidth = 420;
    RectTransform* display = UiBuild::Place(scene, panel, "DisplayName", {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 44});
    UiBuild::Label(display, "", FontFace::Serif, 34, P::kGold, TextAnchor::MiddleCenter)->wrap = false;
    display->gameObject()->AddComponent<SetPlayerNameBehaviour>();

    // The caption starts 6 lower than its value: at 30 high against the name row's 44, that brings
    // their middles to about the same height.
    auto row = [&](const char* name, const char* term, float y) {
        Caption(scene, panel, name, term, {0, 1}, {left, y - 6}, valueX - left - 10, W::kSmallText);
    };
    row("NameCaption", "card_name", -160);
    RectTransform* drawn = UiBuild::Place(scene, panel, "nameTxt", {0, 1}, {0, 1}, {valueX, -160}, {valueWidth, 44});
    m.nameTxt = UiBuild::Label(drawn, "", FontFace::Sans, 26, P::kOffWhite, TextAnchor::MiddleLeft);
    m.nameTxt->wrap = false;
    // Lies exactly over nameTxt and starts hidden, so the drawn name shows first. Only one of the
    // two should be visible at a time.
    InputField* field = W::NameField(scene, panel, "inputOwnName", {0, 1}, {0, 1}, {valueX, -160}, {valueWidth, 44},
                                     "card_placeholder", 18);
    field->gameObject()->SetActive(false);
    m.inputOwnName = field;
    m.ownNameCheckBox = W::CheckBox(scene, panel, "ownNameCheckBox", "card_own_name", Box::CustomName, {0, 1}, {0, 1},
                                    {valueX - 4, -212}, {valueWidth, 44});

    row("NicknameCaption", "card_nickname", -266);
    RectTransform* nick = UiBuild::Place(scene, panel, "NicknameText", {0, 1}, {0, 1}, {valueX, -266}, {valueWidth, 40});
    UiBuild::Label(nick, "", FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::MiddleLeft)->wrap = false;
    nick->gameObject()->AddComponent<SetNickNameBehaviour>();

    row("AddressCaption", "card_address", -316);
    // Lines follow each other without a gap, at -316, -350 and -384. They are appended from top to
    // bottom, so streetTexts[0] is the first line of the address.
    for (int i = 0; i < 3; ++i) {
        RectTransform* line = UiBuild::Place(scene, panel, "street" + std::to_string(i), {0, 1}, {0, 1},
                                             {valueX, -316 - static_cast<float>(i) * 34}, {valueWidth, 34});
        Text* t = UiBuild::Label(line, "", FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::MiddleLeft);
        t->wrap = false;
        m.streetTexts.push_back(t);
    }
    Ref<CardManager> cards = &card;
    W::MakeButton(scene, panel, "CloseCardButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 60},
                  {P::kAccent, W::kButtonText}, W::Call(cards, &CardManager::CloseCard));
}
}  // namespace

MenuManager* PlayMenuScreen::Build(Scene& scene) {
    GameObject* root = MenuWidgets::ScreenRoot(scene, "PlayMenuCanvas");
    // The pickers first: the menu's start reads them.
    auto* picker = root->AddComponent<DifficultyMenuManager>();
    auto* quality = root->AddComponent<QualityMenuManager>();
    auto* card = root->AddComponent<CardManager>();
    MenuManager* m = root->AddComponent<MenuManager>();
    Ref<MenuManager> menu = m;
    m->cardManager = card;
    m->youtuberNames = kCreatorNames;
    m->fansNames = kFanNames;
    m->streetsByLanguages = kStreets;

    // The first child of the root, so it is drawn behind all the rest. It takes no raycasts, as it
    // only darkens the background.
    RectTransform* shade = UiBuild::Stretch(scene, root, "Shade");
    UiBuild::Fill(shade, Color(0, 0, 0, 0.5f))->raycastTarget = false;

    // BuildDifficulty must precede BuildModePanel, which writes into its entries, and
    // BuildModePanel must precede the prize lookup below, which needs prizesPanel. The card comes
    // last so that its window covers the other regions.
    BuildTopBar(scene, root, menu, *m);
    BuildDifficulty(scene, root, *picker);
    BuildQuality(scene, root, *quality);
    BuildModePanel(scene, root, *picker);
    BuildOptions(scene, root, menu, *m, *card);
    // The prizes' labels, in the order of the routes.
    GameObject* prizes = picker->prizesPanel.get();
    // The path is made of object names: the route from BuildModePanel, "prize" from the same loop
    // and "amount" from CoinAmount. Looking the labels up by name ties each field to its route
    // whatever the order of the columns.
    m->entranceExitPrize = prizes->transform().Find("prize_maindoor/prize/amount")->gameObject()->GetComponent<Text>();
    m->carExitPrize = prizes->transform().Find("prize_parking/prize/amount")->gameObject()->GetComponent<Text>();
    m->epicPrize = prizes->transform().Find("prize_rescue/prize/amount")->gameObject()->GetComponent<Text>();
    BuildCard(scene, root, *m, *card);
    root->SetActive(true);
    return m;
}
