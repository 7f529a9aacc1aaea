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

namespace {
constexpr Color kOffWhite{0.93f, 0.91f, 0.86f, 1};
constexpr Color kAccent{0.56f, 0.14f, 0.13f, 1};
constexpr Color kGrey{0.33f, 0.32f, 0.32f, 1};
constexpr Color kGold{0.86f, 0.69f, 0.28f, 1};

RectTransform* Place(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetParent(&parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

Text* Label(RectTransform* rt, const std::string& words, FontFace face, int size, Color colour, TextAnchor alignment) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = words;
    t->font = face;
    t->fontSize = size;
    t->color = colour;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(Scene& scene, GameObject* panel, const std::string& words, float y, Color face) {
    RectTransform* rt = Place(scene, panel, words, {0.5f, 0.5f}, {0, y}, {TestMenu::kButtonWidth, TestMenu::kButtonHeight});
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = TextureLibrary::kButton;
    image->color = face;
    Button* button = rt->gameObject()->AddComponent<Button>();
    RectTransform* label = Place(scene, rt->gameObject(), "label", {0, 0}, {}, {});
    label->anchorMax = {1, 1};
    Label(label, words, FontFace::Sans, 26, kOffWhite, TextAnchor::MiddleCenter);
    return button;
}
}  // namespace

TestMenu TestMenu::Build(Scene& scene) {
    TestMenu m;
    GameObject* root = scene.CreateGameObject("menu");
    m.canvas = root->AddComponent<Canvas>();

    // The room behind is dimmed a little, so that the menu reads first.
    RectTransform* shade = Place(scene, root, "shade", {0, 0}, {}, {});
    shade->anchorMax = {1, 1};
    m.shade = shade->gameObject()->AddComponent<Image>();
    m.shade->color = Color(0, 0, 0, 0.35f);
    m.shade->raycastTarget = false;

    RectTransform* panel = Place(scene, root, "panel", {0.5f, 0.5f}, {}, {kPanelWidth, kPanelHeight});
    m.panel = panel->gameObject()->AddComponent<Image>();
    m.panel->sprite = TextureLibrary::kPanel;

    RectTransform* title = Place(scene, panel->gameObject(), "title", {0.5f, 1}, {0, -78}, {420, 96});
    m.title = Label(title, "Cloister", FontFace::Serif, 72, kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* rule = Place(scene, panel->gameObject(), "rule", {0.5f, 1}, {0, -136}, {150, 2});
    rule->gameObject()->AddComponent<Image>()->color = Color(kAccent.r, kAccent.g, kAccent.b, 0.9f);

    m.play = MakeButton(scene, panel->gameObject(), "Play", kPlayY, kAccent);
    m.settings = MakeButton(scene, panel->gameObject(), "Settings", kSettingsY, kGrey);

    RectTransform* coins = Place(scene, root, "coins", {1, 1}, {-110, -40}, {180, 40});
    m.coins = Label(coins, "120 coins", FontFace::Sans, 24, kGold, TextAnchor::MiddleRight);
    return m;
}
