#pragma once
#include <functional>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"

class Button;
class GameObject;
class LocalizedText;
class RectTransform;
class Scene;

// The pieces the game's windows are built from, in the menus' look: term labels, rounded buttons
// with an optional line icon, and windows (a blocker over what lies under them and a doubled panel
// with a serif title and a red rule).
struct ScreenKit {
    struct Face {
        Color colour;
        int textSize;
        const char* icon = nullptr;
    };

    // A label that shows a localisation term.
    static LocalizedText* Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                               TextAnchor alignment);
    // A see-through black over the whole parent that takes the touches meant for what lies under it.
    static void Blocker(Scene& scene, GameObject* parent, float alpha);
    // A rounded button with a term label and, when given, a line icon on its left.
    static Button* MakeButton(Scene& scene, GameObject* parent, const std::string& name, const std::string& term,
                              Vector2 anchor, Vector2 pivot, Vector2 pos, Vector2 size, Face face,
                              std::function<void()> onClick);
    // A hidden window over its parent: the blocker and a panel of `size` in the middle, titled
    // `titleTerm`; *panelOut is the panel to put the window's content on.
    static GameObject* Window(Scene& scene, GameObject* parent, const std::string& name, const std::string& titleTerm,
                              Vector2 size, GameObject** panelOut);
    // A canvas of its own on `holder`, 1280 x 720 reference units following the screen's height.
    static void OwnCanvas(GameObject* holder, int sortingOrder);
};
