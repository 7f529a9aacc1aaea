#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAnchor.h"

class GameObject;
class Image;
class LocalizedText;
class RectTransform;
class Scene;
class Text;

// Helpers for interfaces built in code: a rectangle anchored at one point of its parent's, and a
// label on it.
class UiBuild {
public:
    // A new object called `name` under `parent`, with a RectTransform whose anchors meet at `anchor`,
    // its pivot at `pivot`, `pos` from the anchor and `size` big (canvas units).
    static RectTransform* Place(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor,
                                Vector2 pivot, Vector2 pos, Vector2 size);
    // The same with the pivot at the rectangle's centre.
    static RectTransform* Place(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                                Vector2 size);
    // A new object called `name` under `parent` whose rectangle covers the parent's.
    static RectTransform* Stretch(Scene& scene, GameObject* parent, const std::string& name);
    // An image on `rt` in `colour`, with `sprite` (a texture name; empty: the plain colour).
    static Image* Fill(RectTransform* rt, Color colour, const char* sprite = "");
    // A label on `rt` that lets touches through to what is under it.
    static Text* Label(RectTransform* rt, const std::string& words, FontFace face, int size, Color colour,
                       TextAnchor alignment);
    // The same label showing a localisation term.
    static LocalizedText* Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                               TextAnchor alignment);
};
