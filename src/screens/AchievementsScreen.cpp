/*
 * Builds the achievements window and the completion banner in code and hands their parts to an
 * AchievementsManager on the same root. The tabs, the empty group list and a fixed set of hidden
 * unit rows are made at once, while group entries come later from a builder function given to the
 * manager. The banner hangs from the root beside the window, on a canvas of its own. The root is
 * activated only after the manager's fields are filled.
 */
#include "screens/AchievementsScreen.h"

#include <string>

#include "meta/AchievementCompletedBanner.h"
#include "meta/AchievementGroupItem.h"
#include "meta/AchievementUnitBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/AchievementIcons.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
// The list sits 40 units from the panel's left edge and the units box 40 from its right, so the
// two stay apart only while the panel is at least 40 + 640 + 380 + 40 = 1100 wide.
constexpr Vector2 kListSize{640, 420}, kUnitsSize{380, 420};
// Shared by both columns to keep their tops level. The tab row starts at -110 and is 52 high, so
// it ends at -162 and leaves 18 units above them.
constexpr float kBodyTop = -180;

// Places a text with no words in it; whoever keeps the returned pointer fills it in.
Text* Label(Scene& scene, GameObject* parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size,
            FontFace face, int textSize, Color colour, TextAnchor alignment) {
    return UiBuild::Label(UiBuild::Place(scene, parent, name, anchor, pivot, pos, size), "", face, textSize, colour, alignment);
}

// A group's entry: a medal, the title over its description, and the progress bar under them.
GameObject* GroupItem(GameObject* parent) {
    // The parent must exist and belong to a scene, since the entry is created in that scene.
    Scene& scene = *parent->scene();
    const Vector2 size = AchievementsScreen::kItemSize;
    RectTransform* rt = UiBuild::Place(scene, parent, "AchievementGroupItem", {0, 1}, {0, 1}, {}, size);
    UiBuild::Fill(rt, Color(0.16f, 0.15f, 0.15f, 0.96f), TextureLibrary::kButton);
    GameObject* e = rt->gameObject();
    auto* item = e->AddComponent<AchievementGroupItem>();
    // The click handler keeps a Ref and tests it before the call, so a click with an empty
    // reference does nothing.
    Ref<AchievementGroupItem> self = item;
    e->AddComponent<Button>()->onClick.Subscribe([self] {
        if (self) self->OnClickSelectAchievement();
    });
    // The entry starts with the look of a group that is not selected: the outlined medal here and
    // the hatched bar below.
    item->icon = UiBuild::Fill(UiBuild::Place(scene, e, "icon", {0, 0.5f}, {0, 0.5f}, {16, 0}, {60, 60}), P::kGold,
                               AchievementIcons::kMedalOutline);
    item->icon->raycastTarget = false;
    // Texts and bar share the left edge at 92: the icon's offset of 16, its width of 60 and a gap
    // of 16.
    item->nameTxt = Label(scene, e, "name", {0, 1}, {0, 1}, {92, -10}, {size.x - 110, 32}, FontFace::Serif, 26,
                          P::kOffWhite, TextAnchor::MiddleLeft);
    item->nameTxt->wrap = false;
    item->descriptionTxt = Label(scene, e, "description", {0, 1}, {0, 1}, {92, -42}, {size.x - 110, 26}, FontFace::Sans,
                                 18, P::kMuted, TextAnchor::MiddleLeft);
    // Long descriptions shrink from size 18 down to 14 to stay within their box.
    item->descriptionTxt->resizeTextForBestFit = true;
    item->descriptionTxt->resizeTextMinSize = 14;
    item->descriptionTxt->resizeTextMaxSize = 18;
    RectTransform* track = UiBuild::Place(scene, e, "progress", {0, 0}, {0, 0}, {92, 12}, {size.x - 112, 14});
    UiBuild::Fill(track, P::kDimGrey, TextureLibrary::kTrack)->raycastTarget = false;
    // The bar stretches over the whole track, and progress is shown by how much of the image is
    // drawn, not by resizing it: a fillAmount of 0.25 shows a quarter of the width.
    RectTransform* bar = UiBuild::Stretch(scene, track->gameObject(), "progress_foreground");
    Image* fill = UiBuild::Fill(bar, P::kGold, AchievementIcons::kBarHatched);
    fill->raycastTarget = false;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    item->progress_foreground = fill;
    // Both sprite names are stored on the entry so that it can change its bar with the selection.
    item->enabledProgressSprite = AchievementIcons::kBar;
    item->disabledProgressSprite = AchievementIcons::kBarHatched;
    return e;
}

// The scrolling list of the open tab's groups, on the window's left.
GameObject* GroupList(Scene& scene, GameObject* panel) {
    RectTransform* viewport = UiBuild::Place(scene, panel, "AchievementsList", {0, 1}, {0, 1}, {40, kBodyTop}, kListSize);
    // An almost invisible image that still takes raycasts, unlike the decorations, so a drag can
    // also begin in the gaps between entries.
    UiBuild::Fill(viewport, Color(0, 0, 0, 0.001f));
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // The starting height is only provisional. The fitter below sets it to the height of the
    // entries plus their spacing, and with the pivot at the top left the content grows downwards.
    RectTransform* content = UiBuild::Place(scene, viewport->gameObject(), "achievementsScroll", {0, 1}, {0, 1}, {}, {kListSize.x, kListSize.y});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    // Without forced expansion the entries keep their own size instead of being spread over the
    // column.
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperLeft;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    // Returns the content and not the viewport, because entries have to be children of the object
    // with the layout group to be stacked and scrolled.
    return content->gameObject();
}

// The selected group's units, on the window's right: a fixed set of rows, each a tick, a name and a count.
GameObject* UnitRows(Scene& scene, GameObject* panel) {
    RectTransform* box = UiBuild::Place(scene, panel, "Units", {1, 1}, {1, 1}, {-40, kBodyTop}, kUnitsSize);
    UiBuild::Fill(box, Color(0.1f, 0.1f, 0.1f, 0.7f), TextureLibrary::kPanel)->raycastTarget = false;
    // The inset leaves a column 396 high. Rows of 47 with 2 between them fit up to eight times, 8
    // * 47 + 7 * 2 = 390; a ninth would run past the box, and this column does not scroll.
    RectTransform* layout = UiBuild::Place(scene, box->gameObject(), "unitsLayout", {0.5f, 1}, {0.5f, 1}, {0, -12},
                                           {kUnitsSize.x - 24, kUnitsSize.y - 24});
    auto* column = layout->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 2;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::UpperLeft;
    for (int i = 0; i < AchievementsScreen::kUnitRows; ++i) {
        RectTransform* row = UiBuild::Place(scene, layout->gameObject(), "Unit" + std::to_string(i), {0, 1}, {0, 1}, {},
                                            {kUnitsSize.x - 24, 47});
        GameObject* r = row->gameObject();
        auto* unit = r->AddComponent<AchievementUnitBehaviour>();
        RectTransform* tick = UiBuild::Place(scene, r, "tick", {0, 0.5f}, {0, 0.5f}, {4, 0}, {30, 30});
        UiBuild::Fill(tick, P::kGold, AchievementIcons::kTick)->raycastTarget = false;
        // The object is handed over rather than its image, so the tick can be switched on and off
        // as a whole.
        unit->icon = tick->gameObject();
        unit->nameTxt = Label(scene, r, "name", {0, 0.5f}, {0, 0.5f}, {44, 0}, {kUnitsSize.x - 160, 40}, FontFace::Sans, 20,
                              P::kOffWhite, TextAnchor::MiddleLeft);
        unit->nameTxt->wrap = false;
        unit->nameTxt->resizeTextForBestFit = true;
        unit->nameTxt->resizeTextMinSize = 14;
        unit->nameTxt->resizeTextMaxSize = 20;
        unit->stepsTxt = Label(scene, r, "steps", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {90, 40}, FontFace::Sans, 18, P::kMuted,
                               TextAnchor::MiddleRight);
        // Rows start hidden, and a layout group gives inactive children no space, so unused rows
        // leave no gaps.
        r->SetActive(false);
    }
    return layout->gameObject();
}

// The banner: a dark strip near the top of the screen, its title and its line off to the left.
AchievementCompletedBanner* Banner(Scene& scene, GameObject* root) {
    // Parented to the root and not to the window, so hiding the window object does not hide the
    // banner with it.
    RectTransform* holder = UiBuild::Stretch(scene, root, "AchievementBannerCanvas");
    W::OwnCanvas(holder->gameObject(), AchievementsScreen::kBannerOrder);
    // Low in the middle: clear of the interface's message line and buttons at the top, and between
    // the hands and the pads at the bottom.
    RectTransform* strip = UiBuild::Place(scene, holder->gameObject(), "AchievementCompletedBanner", {0.5f, 0}, {0.5f, 0},
                                          {0, 150}, {720, 118});
    GameObject* s = strip->gameObject();
    auto* banner = s->AddComponent<AchievementCompletedBanner>();
    // The background starts fully transparent and both texts start off to the left, which is the
    // banner's resting state.
    Image* back = UiBuild::Fill(strip, Color(0.05f, 0.05f, 0.05f, 0), TextureLibrary::kPanel);
    back->raycastTarget = false;
    banner->background = back;
    // The offset comes from the banner's own constant, so the starting place built here and the
    // banner's code cannot drift apart.
    RectTransform* title = UiBuild::Place(scene, s, "titleTxt", {0.5f, 1}, {0.5f, 1}, {-AchievementCompletedBanner::kOffside, -12},
                                          {660, 44});
    LocalizedText* titleWords = W::Term(title, "achievement_banner_title", FontFace::Serif, 32, P::kGold, TextAnchor::MiddleCenter);
    // The title's words come from a localisation term, but the banner needs the Text itself, which
    // sits on the same object.
    banner->titleTxt = titleWords->gameObject()->GetComponent<Text>();
    banner->titleTxt->wrap = false;
    // A child of the title, so it moves along with it.
    RectTransform* medal = UiBuild::Place(scene, title->gameObject(), "medal", {0, 0.5f}, {0, 0.5f}, {40, 0}, {44, 44});
    UiBuild::Fill(medal, P::kGold, AchievementIcons::kMedal)->raycastTarget = false;
    RectTransform* line = UiBuild::Place(scene, s, "nameTxt", {0.5f, 0}, {0.5f, 0}, {-AchievementCompletedBanner::kOffside, 14},
                                         {660, 52});
    banner->nameTxt = UiBuild::Label(line, "", FontFace::Sans, 24, P::kOffWhite, TextAnchor::MiddleCenter);
    banner->nameTxt->resizeTextForBestFit = true;
    banner->nameTxt->resizeTextMinSize = 16;
    banner->nameTxt->resizeTextMaxSize = 24;
    // With the background and the medal also excluded from raycasts, the banner does not take
    // clicks meant for what lies beneath it.
    for (Text* t : {banner->titleTxt.get(), banner->nameTxt.get()}) t->raycastTarget = false;
    s->SetActive(false);
    return banner;
}

// One row of the tab table: the section, the record number by which a tab can be found, and the
// term used for its caption.
struct TabEntry {
    AchievementSection section;
    int id;
    const char* term;
};
}  // namespace

AchievementsManager* AchievementsScreen::Build(Scene& scene) {
    // The pictures are painted first, since the images created below refer to them by name.
    AchievementIcons::Register();
    GameObject* root = W::ScreenRoot(scene, "Achievements", kWindowOrder);
    auto* manager = root->AddComponent<AchievementsManager>();

    GameObject* panel = nullptr;
    // The call returns the window, which the manager keeps, and also fills in panel, the parent of
    // the button, tabs and columns that follow.
    GameObject* window = W::Window(scene, root, "AchievementsWindow", "menu_achievements", kWindowSize, &panel);
    manager->window = window;
    Ref<AchievementsManager> self = manager;
    W::MakeButton(scene, panel, "CloseButton", "menu_close", {1, 1}, {1, 1}, {-28, -26}, {150, 52}, {P::kGrey, 24},
                  W::Call(self, &AchievementsManager::CloseWindow));

    // The order here is the order in which the tabs are created in the row and added to the
    // manager's sections.
    const TabEntry tabs[] = {{AchievementSection::ESCAPE, 0, "achievements_tab_escape"},
                             {AchievementSection::CHAPTERS, 1, "achievements_tab_chapters"},
                             {AchievementSection::VEXMOOR, 2, "achievements_tab_vexmoor"},
                             {AchievementSection::PRO_PLAYER, 3, "achievements_tab_pro_player"}};
    RectTransform* tabRow = W::Row(scene, panel, "Tabs", {0.5f, 1}, {0.5f, 1}, {0, -110}, {kWindowSize.x - 80, 52}, 12);
    for (const TabEntry& t : tabs) {
        AchievementSectionItem tab;
        tab.section = t.section;
        tab.id = t.id;
        tab.name = t.term;
        // The term serves twice, as the visible caption and, behind a prefix, as the object's
        // name, so terms should stay distinct.
        tab.item = W::Tab(scene, tabRow->gameObject(), std::string("Tab_") + t.term, t.term,
                          CustomCheckBoxBehaviour::CheckBoxType::AchievementsSection, {0, 0.5f}, {0.5f, 0.5f}, {}, {246, 50});
        manager->sections.push_back(std::move(tab));
    }

    manager->achievementsScroll = GroupList(scene, panel);
    // The function itself is assigned, not called: no entry exists until the manager asks for one
    // and gives it a parent.
    manager->achievementGroupItemTemplate = GroupItem;
    manager->unitsLayout = UnitRows(scene, panel);
    manager->selectedIcon = AchievementIcons::kMedal;
    manager->notSelectedIcon = AchievementIcons::kMedalOutline;
    manager->completedBanner = Banner(scene, root);
    // Comes after the last field is set, so whatever runs on activation finds the window, tabs,
    // lists and banner in place.
    root->SetActive(true);
    return manager;
}
