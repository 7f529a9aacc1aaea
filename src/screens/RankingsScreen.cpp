/*
 * Builds the whole rankings screen in code: tabs, filter buttons, a scrolling list, the player's
 * own row, the notes over the list and the name window. Everything hangs from one root that
 * carries the RankingManager, and each part is stored in the manager's fields as it is made. The
 * manager then works on those fields, creating list rows through the Row function it is given. The
 * root is activated last, when all the fields are filled. Button callbacks go through Refs, so
 * they do not keep a bare pointer to a component.
 */
#include "screens/RankingsScreen.h"

#include <string>
#include <tuple>
#include <utility>

#include "meta/EscapeOptionButton.h"
#include "meta/LocalizationOptionButton.h"
#include "meta/RankingEnterNameWindow.h"
#include "meta/RankingItemBehaviour.h"
#include "meta/RankingManager.h"
#include "meta/TimeOptionButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
// The five gaps of 6 between six rows take 30 of the 294 units, which leaves 44 for each row. A
// change of row height or spacing has to be matched here.
constexpr float kListTop = -262, kListHeight = 294;  // six rows
// Left edges of the columns, shared by the list rows, the player's own row and the column heads,
// so that all three line up. With their widths the columns cover 16 to 80, 86 to 128, 150 to 670,
// 690 to 790 and 820 to 990, so a row has to be at least 990 wide.
constexpr float kPlaceX = 16, kFlagX = 86, kNameX = 150, kDaysX = 690, kTimeX = 820;
const Color kRowFace(0.16f, 0.15f, 0.15f, 0.96f);
const Color kFlagWaiting(0.3f, 0.3f, 0.3f, 0.6f);

// Makes an empty one-line text, hung from the middle of the parent's left edge, so pos.x is the
// column's left edge and pos.y is the distance from the row's centre line. It takes no pointer
// hits.
Text* Label(Scene& scene, GameObject* parent, const char* name, Vector2 pos, Vector2 size, FontFace face, int textSize,
            Color colour, TextAnchor alignment) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, {0, 0.5f}, {0, 0.5f}, pos, size);
    Text* t = UiBuild::Label(rt, "", face, textSize, colour, alignment);
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

// A row widget: place, flag, name (plain text: names come from players), days and time.
GameObject* Row(Transform* parent) {
    // The manager calls this with nothing but a parent, so the scene is taken from there; the
    // parent has to be in a scene already.
    Scene& scene = *parent->gameObject()->scene();
    const Vector2 size = RankingsScreen::kRowSize;
    // The offset is left at zero because the layout group on the list's content sets each row's
    // position.
    RectTransform* rt = UiBuild::Place(scene, parent->gameObject(), "RankingItem", {0, 1}, {0, 1}, {}, size);
    UiBuild::Fill(rt, kRowFace, TextureLibrary::kButton)->raycastTarget = false;
    GameObject* r = rt->gameObject();
    auto* item = r->AddComponent<RankingItemBehaviour>();
    item->positionTxt = Label(scene, r, "position", {kPlaceX, 0}, {64, 36}, FontFace::Sans, 22, P::kOffWhite, TextAnchor::MiddleLeft);
    RectTransform* flag = UiBuild::Place(scene, r, "flag", {0, 0.5f}, {0, 0.5f}, {kFlagX, 0}, {42, 28});
    // A plain grey box holds the flag's place until a picture is set.
    item->flag = UiBuild::Fill(flag, kFlagWaiting);
    item->flag->raycastTarget = false;
    // The name gets the space up to the days column less a margin of 20: 690 - 150 - 20 = 520
    // units.
    item->playerNameTxt = Label(scene, r, "name", {kNameX, 0}, {kDaysX - kNameX - 20, 36}, FontFace::Sans, 22, P::kOffWhite,
                                TextAnchor::MiddleLeft);
    item->playerNameTxt->supportRichText = false;
    // A long name shrinks from size 22 down to 14 at the smallest, so that it stays on one line
    // inside its column.
    item->playerNameTxt->resizeTextForBestFit = true;
    item->playerNameTxt->resizeTextMinSize = 14;
    item->playerNameTxt->resizeTextMaxSize = 22;
    item->daysTxt = Label(scene, r, "days", {kDaysX, 0}, {100, 36}, FontFace::Sans, 22, P::kOffWhite, TextAnchor::MiddleCenter);
    item->timeTxt = Label(scene, r, "time", {kTimeX, 0}, {170, 36}, FontFace::Sans, 22, P::kOffWhite, TextAnchor::MiddleRight);
    return r;
}

template <class T>
T* OptionButton(Scene& scene, GameObject* row, const std::string& term, float width) {
    // No callback is passed here, because the click has to reach the option component, which is
    // added further down. The label lookup below is unchecked, so MakeButton's text child has to
    // keep the name "label".
    Button* b = W::MakeButton(scene, row, "Option_" + term, term, {0, 0.5f}, {0.5f, 0.5f}, {}, {width, 44}, {P::kGrey, 20}, nullptr);
    // The outline is also the manager's sprite for an option that is off, so every option starts
    // out looking unselected.
    b->gameObject()->GetComponent<Image>()->sprite = MenuIcons::kTabOutline;
    // Longer words shrink to one line.
    Text* words = b->transform().Find("label")->gameObject()->GetComponent<Text>();
    words->wrap = false;
    words->resizeTextForBestFit = true;
    words->resizeTextMinSize = 13;
    words->resizeTextMaxSize = 20;
    // T has to be a component with an OnClickButton method. The caller sets its option value after
    // this returns, which is in time because a click can only come later.
    auto* option = b->gameObject()->AddComponent<T>();
    Ref<T> self = option;
    b->onClick.Subscribe([self] {
        if (self) self->OnClickButton();
    });
    return option;
}

// The player's own row under the list: place, name and time, in that order (the manager fills them by index).
void OwnRow(Scene& scene, GameObject* panel, RankingManager& m) {
    RectTransform* rt = UiBuild::Place(scene, panel, "OwnRankingItem", {0.5f, 0}, {0.5f, 0}, {0, 30}, RankingsScreen::kRowSize);
    UiBuild::Fill(rt, Color(0.22f, 0.18f, 0.1f, 0.96f), TextureLibrary::kButton)->raycastTarget = false;
    GameObject* r = rt->gameObject();
    // The highlight colour is read once, while building; a later change of the field does not
    // recolour these labels.
    const Color gold = m.localRankingHighlightColor;
    // There is no flag and no days label in this row, so the child indices are 0 for place, 1 for
    // name and 2 for time. A new child in between would shift them.
    Label(scene, r, "position", {kPlaceX, 0}, {64, 36}, FontFace::Sans, 22, gold, TextAnchor::MiddleLeft);
    Label(scene, r, "name", {kNameX, 0}, {kDaysX - kNameX - 20, 36}, FontFace::Sans, 22, gold, TextAnchor::MiddleLeft)
        ->supportRichText = false;
    Label(scene, r, "time", {kTimeX, 0}, {170, 36}, FontFace::Sans, 22, gold, TextAnchor::MiddleRight);
    r->SetActive(false);
    m.ownRankingItem = r;
    // The no-score note has the same place and size as the player's own row, so only one of the
    // two is meant to be visible at a time.
    RectTransform* none = UiBuild::Place(scene, panel, "NoRankingAvailable", {0.5f, 0}, {0.5f, 0}, {0, 30}, RankingsScreen::kRowSize);
    W::Term(none, "rankings_no_score", FontFace::Sans, W::kSmallText, P::kMuted, TextAnchor::MiddleCenter);
    m.noRankingAvailable = none->gameObject();
}

// Over the list: the loading note, and the no-connection note with its retry button.
void ListStates(Scene& scene, GameObject* panel, RankingManager& m, const Ref<RankingManager>& self) {
    // The note covers exactly the rectangle of the list's viewport, through the same top, height
    // and row width.
    RectTransform* loading = UiBuild::Place(scene, panel, "LoadingPanel", {0.5f, 1}, {0.5f, 1}, {0, kListTop},
                                            {RankingsScreen::kRowSize.x, kListHeight});
    UiBuild::Fill(loading, Color(0.05f, 0.05f, 0.05f, 0.85f), TextureLibrary::kPanel);
    W::Term(UiBuild::Stretch(scene, loading->gameObject(), "label"), "rankings_loading", FontFace::Sans, W::kBodyText, P::kMuted,
            TextAnchor::MiddleCenter);
    loading->gameObject()->SetActive(false);
    m.loadingPanel = loading->gameObject();

    RectTransform* offline = UiBuild::Place(scene, panel, "NoConnectionErrorPanel", {0.5f, 1}, {0.5f, 1}, {0, kListTop},
                                            {RankingsScreen::kRowSize.x, kListHeight});
    UiBuild::Fill(offline, Color(0.05f, 0.05f, 0.05f, 0.85f), TextureLibrary::kPanel);
    // Measured from the panel's centre, the note covers 10 to 70 and the retry button -66 to -14,
    // so 24 units stay free between them.
    RectTransform* note = UiBuild::Place(scene, offline->gameObject(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {800, 60});
    W::Term(note, "rankings_no_connection", FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::MiddleCenter);
    Button* retry = W::MakeButton(scene, offline->gameObject(), "NoConnectionRefreshButton", "rankings_retry", {0.5f, 0.5f},
                                  {0.5f, 0.5f}, {0, -40}, {220, 52}, {P::kAccent, 24}, W::Call(self, &RankingManager::RefreshConnection));
    // The button is hidden separately from its panel, so showing the panel alone does not show it;
    // the manager has to activate both.
    retry->gameObject()->SetActive(false);
    m.noConnectionRefreshButton = retry->gameObject();
    offline->gameObject()->SetActive(false);
    m.noConnectionErrorPanel = offline->gameObject();
}

// The ranking-name window: the run's time, the name field (read-only once a name is stored), send and close.
void NameWindow(Scene& scene, GameObject* root, RankingManager& m, const Ref<RankingManager>& self) {
    // The name window hangs from the root and not from the rankings window, and has a canvas order
    // of its own, so it can be shown while the rankings window is hidden.
    RectTransform* holder = UiBuild::Stretch(scene, root, "RankingNameCanvas");
    W::OwnCanvas(holder->gameObject(), RankingsScreen::kNameWindowOrder);
    GameObject* panel = nullptr;
    GameObject* window = W::Window(scene, holder->gameObject(), "EnterNameWindow", "rankings_name_title", {720, 430}, &panel);
    auto* w = window->AddComponent<RankingEnterNameWindow>();
    Ref<RankingEnterNameWindow> named = w;
    RectTransform* score = UiBuild::Place(scene, panel, "scoreTxt", {0.5f, 1}, {0.5f, 1}, {0, -110}, {600, 60});
    w->scoreTxt = UiBuild::Label(score, "", FontFace::Serif, 44, P::kGold, TextAnchor::MiddleCenter);
    w->nameInput = W::NameField(scene, panel, "nameInput", {0.5f, 1}, {0.5f, 1}, {0, -190}, {520, 50},
                                "rankings_name_placeholder", 18);
    RectTransform* error = UiBuild::Place(scene, panel, "errorMessage", {0.5f, 1}, {0.5f, 1}, {0, -256}, {640, 40});
    W::Term(error, "rankings_send_error", FontFace::Sans, W::kSmallText, Color(0.85f, 0.35f, 0.3f, 1), TextAnchor::MiddleCenter);
    error->gameObject()->SetActive(false);
    w->errorMessage = error->gameObject();
    // This message shares its place with the send error. Both start hidden, and showing both at
    // once would print one over the other.
    RectTransform* outdated = UiBuild::Place(scene, panel, "requireLastVersionMessage", {0.5f, 1}, {0.5f, 1}, {0, -256}, {640, 40});
    W::Term(outdated, "option_record_outdated", FontFace::Sans, W::kSmallText, P::kMuted, TextAnchor::MiddleCenter);
    outdated->gameObject()->SetActive(false);
    w->requireLastVersionMessage = outdated->gameObject();
    // Centred 120 units to either side of the middle and 200 wide, send covers 20 to 220 and close
    // -220 to -20.
    w->sendButton = W::MakeButton(scene, panel, "SendButton", "rankings_send", {0.5f, 0}, {0.5f, 0}, {120, 36}, {200, 56},
                                  {P::kAccent, 26}, W::Call(named, &RankingEnterNameWindow::OnAccept));
    W::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {-120, 36}, {200, 56}, {P::kGrey, 26},
                  W::Call(named, &RankingEnterNameWindow::OnCloseWindow));
    // The manager gets the window object; the name window's component sits on that same object.
    m.enterNameWindow = window;
}

// Pairs a difficulty with its text term. The term also goes into the tab object's name, as in
// "Tab_difficulty_easy".
struct TabEntry {
    Difficulty section;
    const char* term;
};
}  // namespace

RankingManager* RankingsScreen::Build(Scene& scene) {
    GameObject* root = W::ScreenRoot(scene, "Rankings", kWindowOrder);
    auto* manager = root->AddComponent<RankingManager>();
    Ref<RankingManager> self = manager;
    // The filled and outlined pictures the manager uses to show an option as on or off.
    manager->checkEnabledSprite = TextureLibrary::kButton;
    manager->checkDisabledSprite = MenuIcons::kTabOutline;

    GameObject* panel = nullptr;
    GameObject* window = W::Window(scene, root, "RankingsWindow", "menu_rankings", kWindowSize, &panel);
    manager->window = window;
    W::MakeButton(scene, panel, "CloseButton", "menu_close", {1, 1}, {1, 1}, {-28, -26}, {150, 52}, {P::kGrey, 24},
                  W::Call(self, &RankingManager::HideWindow));
    Button* refresh = W::MakeButton(scene, panel, "RefreshRankingButton", "rankings_refresh", {0, 1}, {0, 1}, {28, -26},
                                    {150, 52}, {P::kGrey, 24}, W::Call(self, &RankingManager::RefreshRanking));
    // Starts hidden; the manager decides when a refresh is offered.
    refresh->gameObject()->SetActive(false);
    manager->refreshRankingButton = refresh->gameObject();

    const TabEntry tabs[] = {{Difficulty::EASY, "difficulty_easy"},
                             {Difficulty::NORMAL, "difficulty_normal"},
                             {Difficulty::HARD, "difficulty_hard"},
                             {Difficulty::GHOST, "difficulty_ghost"},
                             {Difficulty::EXTREME, "difficulty_extreme"}};
    // The five tabs need 5 * 196 = 980 units before any gaps, which is the limit to watch when the
    // window gets narrower or a tab is added.
    RectTransform* tabRow = W::Row(scene, panel, "Tabs", {0.5f, 1}, {0.5f, 1}, {0, -108}, {kWindowSize.x - 80, 50}, 10);
    for (const TabEntry& t : tabs) {
        RankingSectionItem tab;
        tab.section = t.section;
        // The id is the enumerator's own number, so the tab can be matched by either field.
        tab.id = static_cast<int>(t.section);
        tab.item = W::Tab(scene, tabRow->gameObject(), std::string("Tab_") + t.term, t.term,
                          CustomCheckBoxBehaviour::CheckBoxType::RankingsSection, {0, 0.5f}, {0.5f, 0.5f}, {}, {196, 48});
        manager->sections.push_back(std::move(tab));
    }

    // Route, period and scope. No button offers a monthly list.
    RectTransform* options = W::Row(scene, panel, "Options", {0.5f, 1}, {0.5f, 1}, {0, -166}, {kWindowSize.x - 80, 46}, 8);
    // The seven option buttons need 3 * 150 + 4 * 128 = 962 units before any gaps.
    GameObject* o = options->gameObject();
    const std::pair<EscapeOption, const char*> routes[] = {
        {EscapeOption::MAINDOOR, "prize_maindoor"}, {EscapeOption::PARKING, "prize_parking"}, {EscapeOption::RESCUE, "prize_rescue"}};
    for (const auto& [route, term] : routes) {
        auto* b = OptionButton<EscapeOptionButton>(scene, o, term, 150);
        b->escapeType = route;
        // The starting filters are main door, daily and world. Each is stored as the button
        // itself, so the manager has both the value and the picture to highlight. If a default
        // were dropped from its array, its field would stay unset.
        if (route == EscapeOption::MAINDOOR) manager->selectedEscButton = b;
    }
    const std::pair<TimeOption, const char*> periods[] = {{TimeOption::DAILY, "rankings_daily"}, {TimeOption::WEEKLY, "rankings_weekly"}};
    for (const auto& [period, term] : periods) {
        auto* b = OptionButton<TimeOptionButton>(scene, o, term, 128);
        b->timeType = period;
        if (period == TimeOption::DAILY) manager->selectedTimeButton = b;
    }
    const std::pair<LocalizationOption, const char*> scopes[] = {{LocalizationOption::LOCAL, "rankings_local"},
                                                                  {LocalizationOption::WORLD, "rankings_world"}};
    for (const auto& [scope, term] : scopes) {
        auto* b = OptionButton<LocalizationOptionButton>(scene, o, term, 128);
        b->locType = scope;
        if (scope == LocalizationOption::WORLD) manager->selectedLocalizationButton = b;
    }

    // Column heads over the list.
    RectTransform* heads = UiBuild::Place(scene, panel, "Heads", {0.5f, 1}, {0.5f, 1}, {0, -226}, {kRowSize.x, 30});
    // Place and flag have no head. The other three take their x and width from the same constants
    // as the rows, and the heads' box is as wide as a row, so the heads stay above their columns.
    const std::tuple<const char*, float, float, TextAnchor> columns[] = {
        {"rankings_col_name", kNameX, kDaysX - kNameX - 20, TextAnchor::MiddleLeft},
        {"rankings_col_days", kDaysX, 100, TextAnchor::MiddleCenter},
        {"rankings_col_time", kTimeX, 170, TextAnchor::MiddleRight}};
    for (const auto& [term, x, width, alignment] : columns) {
        RectTransform* head = UiBuild::Place(scene, heads->gameObject(), term, {0, 0.5f}, {0, 0.5f}, {x, 0}, {width, 30});
        W::Term(head, term, FontFace::Sans, W::kInfoText, P::kMuted, alignment);
    }

    RectTransform* viewport = UiBuild::Place(scene, panel, "RankingsList", {0.5f, 1}, {0.5f, 1}, {0, kListTop}, {kRowSize.x, kListHeight});
    // The rows and their labels take no pointer hits, so this almost invisible fill is what
    // catches a drag on the list. Without it, scrolling would have nothing to start from.
    UiBuild::Fill(viewport, Color(0, 0, 0, 0.001f));
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Hung from its top left corner, so the content grows downwards as rows are added. The height
    // given here is only a start value, as the fitter below sets it from the rows.
    RectTransform* content = UiBuild::Place(scene, viewport->gameObject(), "rankingScroll", {0, 1}, {0, 1}, {}, {kRowSize.x, kListHeight});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    // Without forced expansion a short list stays packed at the top at its own row size and does
    // not spread over the full height.
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperLeft;
    // Scrolling depends on this height. Ten rows of 44 with nine gaps of 6 make 494 units, 200
    // more than the viewport shows.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    manager->rankingScroll = content->gameObject();
    // The template is the function itself, not a hidden object: each call builds a new row under
    // the parent it is given.
    manager->rankingItemTemplate = Row;

    // These come after the viewport, so the notes are later siblings of the list and are drawn
    // over it.
    OwnRow(scene, panel, *manager);
    ListStates(scene, panel, *manager, self);
    NameWindow(scene, root, *manager, self);
    // Activation stays last, after every field above has been filled; anything else the manager
    // needs from this builder belongs before this line.
    root->SetActive(true);
    return manager;
}
