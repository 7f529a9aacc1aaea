#pragma once
#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"
#include "screens/CustomCheckBoxBehaviour.h"

class Button;
class InputField;
class GameObject;
class LocalizedText;
class RectTransform;
class Scene;
class Slider;

// The widgets the menus, the settings and the pause panel are built of, in one look: rounded faces
// with sans labels, dark bordered panels with a serif title and a dim red rule, check boxes, tabs
// and sliders. Sizes are reference units of a 1280 x 720 canvas.
struct MenuWidgets {
    struct Face {
        Color colour;
        int textSize;
        const char* icon = nullptr;
    };
    static constexpr int kButtonText = 28, kBodyText = 22, kSmallText = 20, kInfoText = 18;

    // The root of a screen: the menus' pictures registered, an event system when the scene has none,
    // and an inactive object with a canvas that follows the screen's height (a wider screen only
    // widens the room between the sides). The caller builds under it, then activates it.
    static GameObject* ScreenRoot(Scene& scene, const std::string& name, int sortingOrder = 0);
    // A label that shows a localisation term.
    static LocalizedText* Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                               TextAnchor alignment);
    // A see-through black over the whole of `parent` that takes the touches meant for what lies under it.
    static void Blocker(Scene& scene, GameObject* parent, float alpha);
    // A rounded button with a term label and, when given, a line icon on its left.
    static Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                              Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Face face,
                              std::function<void()> onClick);
    // A window: a blocker over what is under it and a panel of `size` in the middle, with a serif
    // title and a rule; hidden. The panel is written to panelOut.
    static GameObject* Window(Scene& scene, GameObject* parent, const std::string& name, const std::string& titleTerm,
                              Vector2 size, GameObject** panelOut);
    // A row that lays its children side by side, `spacing` apart and centred, each at its own size.
    static RectTransform* Row(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                              Vector2 pos, Vector2 size, float spacing);
    // A dark bordered panel.
    static RectTransform* Panel(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                                Vector2 pos, Vector2 size);
    // A check box: the box (its first child, ticked while selected) and the term's label to its right
    // (second child). Tapping it switches it. The screen registers MenuIcons first.
    static CustomCheckBoxBehaviour* CheckBox(Scene& scene, GameObject* parent, const std::string& name,
                                             const std::string& term, CustomCheckBoxBehaviour::CheckBoxType type,
                                             Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size);
    // A tab or radio item (the Selection look): a face filled while selected and outlined while not,
    // its label in off-white or muted grey.
    static CustomCheckBoxBehaviour* Tab(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                                        CustomCheckBoxBehaviour::CheckBoxType type, Vector2 anchor, Vector2 pivot,
                                        Vector2 pos, Vector2 size, int textSize = kBodyText);
    // A slider of `width` with the term's label above it: track, fill and knob.
    static Slider* SliderRow(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                             Vector2 anchor, Vector2 pivot, Vector2 pos, float width);

    // A one-line name field of `size`: the typed text, and the placeholder term while it is empty.
    static InputField* NameField(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                                 Vector2 pos, Vector2 size, const std::string& placeholderTerm, int characterLimit);
    // A red alert dot of `side` centred on `parent`'s top-right corner, moved in by `inset`; hidden
    // unless `shown`.
    static GameObject* Badge(Scene& scene, GameObject* parent, const std::string& name, float side, bool shown = false,
                             Vector2 inset = {-6, -6});

    // A canvas of its own on `holder`, 1280 x 720 reference units following the screen's height.
    static void OwnCanvas(GameObject* holder, int sortingOrder);

    // A click handler that runs a handler of `owner` while it is there.
    template <class T>
    static std::function<void()> Call(const Ref<T>& owner, void (T::*handler)()) {
        return [owner, handler] {
            if (owner) ((*owner).*handler)();
        };
    }
};
