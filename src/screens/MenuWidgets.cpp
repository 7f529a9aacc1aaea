/*
 * Builds the menus' widgets as small trees of rectangles under a parent the caller gives, and
 * hands back the part the caller goes on to work with. UiBuild places and fills the rectangles,
 * and the functions here add the components and wire them to those rectangles. A screen begins
 * with the root, which also registers the pictures that icons, ticks and tabs refer to, so it
 * comes before any widget that shows one. One rule runs through the pieces: a single graphic takes
 * the touches, and decoration laid over it has raycastTarget switched off so that it cannot
 * swallow them. Within a parent, what is created later lies on top.
 */
#include "screens/MenuWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/MenuIcons.h"
#include "screens/ScreenPalette.h"

GameObject* MenuWidgets::ScreenRoot(Scene& scene, const std::string& name, int sortingOrder) {
    MenuIcons::Register();
    if (!GameObject::FindObjectOfType<EventSystem>()) scene.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = scene.CreateGameObject(name);
    // Hidden before the canvas is added, so nothing of the screen appears while the caller is
    // still filling it.
    root->SetActive(false);
    OwnCanvas(root, sortingOrder);
    return root;
}

// The field's object carries the face and the InputField, while two stretched children hold the
// typed text and the hint. Both children get the same inset, size and alignment, so the first
// typed letter appears where the hint began.
InputField* MenuWidgets::NameField(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                                   Vector2 pos, Vector2 size, const std::string& placeholderTerm, int characterLimit) {
    RectTransform* input = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    UiBuild::Fill(input, ScreenPalette::kOffWhite, TextureLibrary::kCheckBox);
    auto* field = input->gameObject()->AddComponent<InputField>();
    field->characterLimit = characterLimit;
    RectTransform* typed = UiBuild::Stretch(scene, input->gameObject(), "Text");
    // On a stretched rectangle sizeDelta is relative to the parent: -24 leaves 12 units free at
    // each end, so a field 300 wide has 276 for text.
    typed->sizeDelta = {-24, 0};
    field->textComponent = UiBuild::Label(typed, "", FontFace::Sans, 24, ScreenPalette::kOffWhite, TextAnchor::MiddleLeft);
    // A name stays on one line; with wrapping on, a long one would break into a second line the
    // field has no height for.
    field->textComponent->wrap = false;
    RectTransform* hint = UiBuild::Stretch(scene, input->gameObject(), "Placeholder");
    hint->sizeDelta = {-24, 0};
    const Color muted = ScreenPalette::kMuted;
    // Term returns the localisation binding, but the field needs the Text beside it on the same
    // object, hence the lookup. The muted colour is made fainter still, to set the hint apart from
    // a typed name.
    field->placeholder = Term(hint, placeholderTerm, FontFace::Sans, 24, Color(muted.r, muted.g, muted.b, 0.7f), TextAnchor::MiddleLeft)
                             ->gameObject()->GetComponent<Text>();
    return field;
}

// The anchor is the parent's top-right corner and the pivot the dot's own centre, so negative
// insets move it left and down into the parent. It takes no touches, and a tap on the dot still
// reaches the button beneath.
GameObject* MenuWidgets::Badge(Scene& scene, GameObject* parent, const std::string& name, float side, bool shown, Vector2 inset) {
    RectTransform* badge = UiBuild::Place(scene, parent, name, {1, 1}, {0.5f, 0.5f}, inset, {side, side});
    UiBuild::Fill(badge, Color(0.78f, 0.16f, 0.13f, 1), TextureLibrary::kKnob)->raycastTarget = false;
    badge->gameObject()->SetActive(shown);
    return badge->gameObject();
}

void MenuWidgets::OwnCanvas(GameObject* holder, int sortingOrder) {
    auto* canvas = holder->AddComponent<Canvas>();
    // 1 scales by height alone: a 2400 x 1080 screen has a scale of 1.5 and so measures 1600 x 720
    // units. Heights can be laid out as fixed numbers, whereas widths have to rely on anchors.
    canvas->matchWidthOrHeight = 1.0f;
    canvas->sortingOrder = sortingOrder;
}

// A row that takes the tap over its whole rectangle: a see-through face and a button.
static std::pair<RectTransform*, Button*> TapRow(Scene& scene, GameObject* parent, const std::string& name,
                                                 Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    // Fully transparent, yet still a graphic that touches can hit. Without it, the gaps between a
    // row's box and its words would not respond.
    UiBuild::Fill(rt, Color(0, 0, 0, 0));
    return {rt, rt->gameObject()->AddComponent<Button>()};
}

LocalizedText* MenuWidgets::Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                                 TextAnchor alignment) {
    return UiBuild::Term(rt, term, face, size, colour, alignment);
}

// The fill stays a touch target, which is what stops the taps. Create it before the siblings that
// must remain usable, as Window does, or it will cover them too.
void MenuWidgets::Blocker(Scene& scene, GameObject* parent, float alpha) {
    UiBuild::Fill(UiBuild::Stretch(scene, parent, "Blocker"), Color(0, 0, 0, alpha));
}

Button* MenuWidgets::MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                                Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Face face,
                                std::function<void()> onClick) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    UiBuild::Fill(rt, face.colour, TextureLibrary::kButton);
    Button* button = rt->gameObject()->AddComponent<Button>();
    // An empty handler is not subscribed, so a caller may pass nullptr and attach its own to the
    // returned button later.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    float iconRoom = 0;
    // The icon's size and margin follow the button's height. At 60 high the margin is 21 and the
    // icon 33, so iconRoom is 54; without an icon it stays 0 and the label is centred on the whole
    // face.
    if (face.icon) {
        float side = size.y * 0.55f;
        RectTransform* icon =
            UiBuild::Place(scene, rt->gameObject(), "icon", {0, 0.5f}, {0, 0.5f}, {size.y * 0.35f, 0}, {side, side});
        UiBuild::Fill(icon, ScreenPalette::kOffWhite, face.icon)->raycastTarget = false;
        iconRoom = size.y * 0.35f + side;
    }
    RectTransform* label = UiBuild::Stretch(scene, rt->gameObject(), "label");
    // Shifting by half of iconRoom while narrowing by all of it moves only the left edge. With
    // iconRoom 54 the label starts 62 units in and ends 8 before the right edge, so the words are
    // centred in the space beside the icon.
    label->anchoredPosition = {iconRoom / 2, 0};
    label->sizeDelta = {-iconRoom - 16, 0};
    Term(label, term, FontFace::Sans, face.textSize, ScreenPalette::kOffWhite, TextAnchor::MiddleCenter);
    return button;
}

RectTransform* MenuWidgets::Row(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                                Vector2 pos, Vector2 size, float spacing) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    auto* row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = spacing;
    // Spare room stays outside the centred group; with these on, it would be shared out among the
    // children and spread them apart.
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = TextAnchor::MiddleCenter;
    return rt;
}

RectTransform* MenuWidgets::Panel(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                                  Vector2 pivot, Vector2 pos, Vector2 size) {
    RectTransform* rt = UiBuild::Place(scene, parent, name, anchor, pivot, pos, size);
    // White leaves the panel picture's own colours untinted.
    UiBuild::Fill(rt, Color::white(), TextureLibrary::kPanel);
    return rt;
}

// The blocker, both panels and the content hang under one root, so switching the returned object
// shows or hides them together. Content belongs under the panel, not the root. panelOut is written
// unconditionally and must not be null.
GameObject* MenuWidgets::Window(Scene& scene, GameObject* parent, const std::string& name, const std::string& titleTerm,
                                Vector2 size, GameObject** panelOut) {
    RectTransform* root = UiBuild::Stretch(scene, parent, name);
    Blocker(scene, root->gameObject(), 0.6f);
    // A window's panel is laid twice: what is under it must not read through its text.
    Panel(scene, root->gameObject(), "Backing", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    RectTransform* panel = Panel(scene, root->gameObject(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    RectTransform* title =
        UiBuild::Place(scene, panel->gameObject(), "Title", {0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 60, 64});
    Term(title, titleTerm, FontFace::Serif, 44, ScreenPalette::kOffWhite, TextAnchor::MiddleCenter);
    // The title covers 24 to 88 units below the panel's top edge and the rule 92 to 94, so a
    // window's content should start lower than that.
    RectTransform* rule = UiBuild::Place(scene, panel->gameObject(), "Rule", {0.5f, 1}, {0.5f, 1}, {0, -92}, {140, 2});
    const Color accent = ScreenPalette::kAccent;
    UiBuild::Fill(rule, Color(accent.r, accent.g, accent.b, 0.9f))->raycastTarget = false;
    *panelOut = panel->gameObject();
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

CustomCheckBoxBehaviour* MenuWidgets::CheckBox(Scene& scene, GameObject* parent, const std::string& name,
                                               const std::string& term, CustomCheckBoxBehaviour::CheckBoxType type,
                                               Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size) {
    auto [rt, button] = TapRow(scene, parent, name, anchor, pivot, pos, size);
    // The box leaves 4 units above and below it and stops growing at 36: a row 40 high gets a box
    // of 32, a row 60 high one of 36.
    const float side = std::min(size.y - 8, 36.0f);
    RectTransform* box = UiBuild::Place(scene, rt->gameObject(), "box", {0, 0.5f}, {0, 0.5f}, {4, 0}, {side, side});
    // The box shows the press, and greys out while the box cannot be switched.
    button->targetGraphic = UiBuild::Fill(box, ScreenPalette::kOffWhite, TextureLibrary::kCheckBox);
    // The box is only the button's visible face; touches are taken by the transparent row behind
    // it, words included.
    button->targetGraphic->raycastTarget = false;
    button->normalColor = ScreenPalette::kOffWhite;
    RectTransform* label = UiBuild::Stretch(scene, rt->gameObject(), "label");
    // With a side of 36 the box spans 4 to 40. The label is narrowed by 52 and moved right by 26,
    // so it starts at 52, leaving a gap of 12, and ends at the row's right edge.
    label->anchoredPosition = {(side + 16) / 2, 0};
    label->sizeDelta = {-(side + 16), 0};
    LocalizedText* words = Term(label, term, FontFace::Sans, kBodyText, ScreenPalette::kOffWhite, TextAnchor::MiddleLeft);
    auto* check = rt->gameObject()->AddComponent<CustomCheckBoxBehaviour>();
    check->type = type;
    check->activationType = CustomCheckBoxBehaviour::CheckBoxActivationType::Check;
    check->graphic = box->gameObject();
    check->checkedSprite = MenuIcons::kBoxTicked;
    check->notCheckedSprite = TextureLibrary::kCheckBox;
    check->text = words->gameObject()->GetComponent<Text>();
    return check;
}

CustomCheckBoxBehaviour* MenuWidgets::Tab(Scene& scene, GameObject* parent, const std::string& name,
                                          const std::string& term, CustomCheckBoxBehaviour::CheckBoxType type,
                                          Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, int textSize) {
    auto [rt, button] = TapRow(scene, parent, name, anchor, pivot, pos, size);
    // The button only reports taps here. The look comes from the sprites and colours given to the
    // check component below, and a press tint would compete with them.
    button->transition = Selectable::Transition::None;
    RectTransform* face = UiBuild::Place(scene, rt->gameObject(), "face", {0, 0}, {0.5f, 0.5f}, {}, {});
    // Place sets a single anchor point, so the far anchor is moved afterwards; with a zero size
    // the face then covers the whole row.
    face->anchorMax = {1, 1};
    UiBuild::Fill(face, ScreenPalette::kGrey, MenuIcons::kTabOutline)->raycastTarget = false;
    RectTransform* label = UiBuild::Stretch(scene, face->gameObject(), "label");
    // Wide tabs keep 10 units free on each side and narrow ones only 3: a tab 160 wide has 140 for
    // its words, one 100 wide has 94.
    label->sizeDelta = {size.x > 120 ? -20.0f : -6.0f, 0};
    LocalizedText* words = Term(label, term, FontFace::Sans, textSize, ScreenPalette::kMuted, TextAnchor::MiddleCenter);
    words->gameObject()->GetComponent<Text>()->wrap = false;
    auto* tab = rt->gameObject()->AddComponent<CustomCheckBoxBehaviour>();
    tab->type = type;
    tab->activationType = CustomCheckBoxBehaviour::CheckBoxActivationType::Selection;
    tab->graphic = face->gameObject();
    tab->checkedSprite = TextureLibrary::kButton;
    // The outline and the muted label are also what the face was built with, so a new tab already
    // looks unselected.
    tab->notCheckedSprite = MenuIcons::kTabOutline;
    tab->text = words->gameObject()->GetComponent<Text>();
    tab->normalColor = ScreenPalette::kMuted;
    tab->selectedColor = ScreenPalette::kOffWhite;
    return tab;
}

Slider* MenuWidgets::SliderRow(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                               Vector2 anchor, Vector2 pivot, Vector2 pos, float width) {
    // Of the 72 units of height, the caption takes the top 30 and the track lies 13 to 27 above
    // the bottom, which leaves room for the knob of 30 around it.
    RectTransform* row = UiBuild::Place(scene, parent, name, anchor, pivot, pos, {width, 72});
    RectTransform* caption = UiBuild::Place(scene, row->gameObject(), "caption", {0, 1}, {0, 1}, {0, 0}, {width, 30});
    Term(caption, term, FontFace::Sans, kSmallText, ScreenPalette::kMuted, TextAnchor::MiddleLeft);
    // The track takes the presses and drags; the knob rides on it.
    RectTransform* track = UiBuild::Place(scene, row->gameObject(), "track", {0, 0}, {0, 0.5f}, {14, 20}, {width - 28, 14});
    UiBuild::Fill(track, ScreenPalette::kGrey, TextureLibrary::kTrack);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->transition = Selectable::Transition::None;
    RectTransform* fill = UiBuild::Place(scene, track->gameObject(), "fill", {0, 0}, {0, 0.5f}, {}, {});
    // The fill ends and the knob sits at half the track, so the two agree from the start. Both are
    // placed by anchors, as fractions of the track, and so fit any width.
    fill->anchorMax = {0.5f, 1};
    UiBuild::Fill(fill, ScreenPalette::kAccent, TextureLibrary::kTrack)->raycastTarget = false;
    slider->fillRect = fill;
    RectTransform* knob = UiBuild::Place(scene, track->gameObject(), "knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {30, 30});
    // The knob lets presses through to the track, where the Slider sits.
    UiBuild::Fill(knob, Color::white(), TextureLibrary::kKnob)->raycastTarget = false;
    slider->handleRect = knob;
    return slider;
}
