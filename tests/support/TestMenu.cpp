/*
 * Builds the menu's object tree under one canvas and returns pointers to the parts a test may want
 * to inspect or change. The shade is placed first, then the panel with its title, rule and
 * buttons, and last the coin count, which hangs on the root and not on the panel. The returned
 * struct holds plain pointers and deletes nothing.
 */
#include "support/TestMenu.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"

namespace {
constexpr Color kOffWhite{0.93f, 0.91f, 0.86f, 1};
constexpr Color kAccent{0.56f, 0.14f, 0.13f, 1};
constexpr Color kGrey{0.33f, 0.32f, 0.32f, 1};
constexpr Color kGold{0.86f, 0.69f, 0.28f, 1};


// The words serve twice, as the button object's name and as its caption, and y is measured from
// the panel's centre.
Button* MakeButton(Scene& scene, GameObject* panel, const std::string& words, float y, Color face) {
    RectTransform* rt = UiBuild::Place(scene, panel, words, {0.5f, 0.5f}, {0, y}, {TestMenu::kButtonWidth, TestMenu::kButtonHeight});
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = TextureLibrary::kButton;
    image->color = face;
    Button* button = rt->gameObject()->AddComponent<Button>();
    RectTransform* label = UiBuild::Place(scene, rt->gameObject(), "label", {0, 0}, {}, {});
    // Anchors at opposite corners with zero offset and size make the label span the whole button,
    // so the centred text follows the button's size.
    label->anchorMax = {1, 1};
    UiBuild::Label(label, words, FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);
    return button;
}
}  // namespace

TestMenu TestMenu::Build(Scene& scene) {
    TestMenu m;
    GameObject* root = scene.CreateGameObject("menu");
    m.canvas = root->AddComponent<Canvas>();

    // The room behind is dimmed a little, so that the menu reads first.
    RectTransform* shade = UiBuild::Place(scene, root, "shade", {0, 0}, {}, {});
    shade->anchorMax = {1, 1};
    m.shade = shade->gameObject()->AddComponent<Image>();
    m.shade->color = Color(0, 0, 0, 0.35f);
    // The shade covers the whole screen, so it must not catch pointer rays.
    m.shade->raycastTarget = false;

    RectTransform* panel = UiBuild::Place(scene, root, "panel", {0.5f, 0.5f}, {}, {kPanelWidth, kPanelHeight});
    m.panel = panel->gameObject()->AddComponent<Image>();
    m.panel->sprite = TextureLibrary::kPanel;

    RectTransform* title = UiBuild::Place(scene, panel->gameObject(), "title", {0.5f, 1}, {0, -78}, {420, 96});
    m.title = UiBuild::Label(title, "Cloister", FontFace::Serif, 72, kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* rule = UiBuild::Place(scene, panel->gameObject(), "rule", {0.5f, 1}, {0, -136}, {150, 2});
    rule->gameObject()->AddComponent<Image>()->color = Color(kAccent.r, kAccent.g, kAccent.b, 0.9f);

    // With a height of 60, Play spans 14 to -46 and Settings -66 to -126: a gap of 20, inside the
    // panel's lower edge at -176.
    m.play = MakeButton(scene, panel->gameObject(), "Play", kPlayY, kAccent);
    m.settings = MakeButton(scene, panel->gameObject(), "Settings", kSettingsY, kGrey);

    RectTransform* coins = UiBuild::Place(scene, root, "coins", {1, 1}, {-110, -40}, {180, 40});
    m.coins = UiBuild::Label(coins, "120 coins", FontFace::Sans, 24, kGold, TextAnchor::MiddleRight);
    return m;
}
