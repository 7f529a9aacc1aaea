/*
 * Assembles interface objects from the lower-level build helpers so that the windows share one
 * look. Every piece with words passes through Term, which ties the text to a localisation term
 * instead of a fixed string. Window stacks a blocker, a backing and a panel, and hands the panel
 * back for the caller to fill, usually with more pieces from here.
 */
#include "screens/ScreenKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "screens/ScreenPalette.h"

LocalizedText* ScreenKit::Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                               TextAnchor alignment) {
    // The label is made empty because its words come from the LocalizedText added to the same
    // object.
    UiBuild::Label(rt, "", face, size, colour, alignment);
    auto* localized = rt->gameObject()->AddComponent<LocalizedText>();
    localized->SetTerm(term);
    return localized;
}

void ScreenKit::Blocker(Scene& scene, GameObject* parent, float alpha) {
    UiBuild::Fill(UiBuild::Stretch(scene, parent, "Blocker"), Color(0, 0, 0, alpha));
}

Button* ScreenKit::MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                              Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Face face,
                              std::function<void()> onClick) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    UiBuild::Fill(rt, face.colour, TextureLibrary::kButton);
    Button* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.Subscribe(std::move(onClick));
    // Width taken from the left by the icon, 0 without one. For a 300 x 60 button the icon is 33
    // wide and starts at 21, so iconRoom is 54.
    float iconRoom = 0;
    if (face.icon) {
        float side = size.y * 0.55f;
        RectTransform* icon =
            UiBuild::Place(scene, rt->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {size.y * 0.35f, 0}, {side, side});
        // The icon ignores touches, leaving them to the button's background behind it.
        UiBuild::Fill(icon, ScreenPalette::kOffWhite, face.icon)->raycastTarget = false;
        iconRoom = size.y * 0.35f + side;
    }
    RectTransform* label = UiBuild::Stretch(scene, rt->gameObject(), "label");
    // Shifting by half the icon's room and narrowing by all of it plus 16 centres the words in
    // what is left. In the 300 x 60 example the label is 230 wide and, with a centred pivot, runs
    // from 62 to 292: 8 clear of the icon and of the right edge.
    label->anchoredPosition = {iconRoom / 2, 0};
    label->sizeDelta = {-iconRoom - 16, 0};
    Term(label, term, FontFace::Sans, face.textSize, ScreenPalette::kOffWhite, TextAnchor::MiddleCenter);
    return button;
}

GameObject* ScreenKit::Window(Scene& scene, GameObject* parent, const std::string& name, const std::string& titleTerm,
                              Vector2 size, GameObject** panelOut) {
    RectTransform* root = UiBuild::Stretch(scene, parent, name);
    // Made before the backing and the panel so that it lies beneath both.
    Blocker(scene, root->gameObject(), 0.6f);
    // A window's panel is laid twice: what lies under it must not read through its text.
    UiBuild::Fill(UiBuild::Place(scene, root->gameObject(), "Backing", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size),
                  Color::white(), TextureLibrary::kPanel);
    // The title, the rule and the caller's content hang on this second copy; the backing stays
    // empty.
    RectTransform* panel = UiBuild::Place(scene, root->gameObject(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    UiBuild::Fill(panel, Color::white(), TextureLibrary::kPanel);
    RectTransform* title =
        UiBuild::Place(scene, panel->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 60, 64});
    Term(title, titleTerm, FontFace::Serif, 44, ScreenPalette::kOffWhite, TextAnchor::MiddleCenter);
    RectTransform* rule = UiBuild::Place(scene, panel->gameObject(), "Rule", {0.5f, 1}, {0.5f, 1}, {0, -92}, {140, 2});
    const Color accent = ScreenPalette::kAccent;
    UiBuild::Fill(rule, Color(accent.r, accent.g, accent.b, 0.9f))->raycastTarget = false;
    *panelOut = panel->gameObject();
    // The root is what gets hidden, so a caller shows the window through the returned object and
    // not through the panel. The panel itself stays active, and content can be added to it while
    // the window is hidden.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

void ScreenKit::OwnCanvas(GameObject* holder, int sortingOrder) {
    auto* canvas = holder->AddComponent<Canvas>();
    // At 1 the scale comes from the height alone: a screen 1080 high gives 1080 / 720 = 1.5
    // whatever its width.
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = sortingOrder;
}
