/*
 * Builds interface objects in code by stacking small steps: Place makes the object and its
 * rectangle, Fill and Label add a graphic to a rectangle, and Term adds localisation to a Label.
 * Stretch and the shorter Place go through the full Place, so parenting and the rectangle's setup
 * are in one spot. Parent and rt must not be null.
 */
#include "platform/ui/UiBuild.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

RectTransform* UiBuild::Place(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                              Vector2 pos, Vector2 size) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetParent(&parent->transform(), false);
    auto* rt = go->AddComponent<RectTransform>();
    // With both anchors at one point the parent adds nothing to the size, so sizeDelta is the size
    // itself: {200, 50} gives 200 by 50 units.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

RectTransform* UiBuild::Place(Scene& scene, GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                              Vector2 size) {
    return Place(scene, parent, name, anchor, {0.5f, 0.5f}, pos, size);
}

RectTransform* UiBuild::Stretch(Scene& scene, GameObject* parent, const std::string& name) {
    RectTransform* rt = Place(scene, parent, name, {0, 0}, {0.5f, 0.5f}, {}, {});
    // The anchors now run from corner to corner, and the zero sizeDelta and position leave no
    // margin.
    rt->anchorMax = {1, 1};
    return rt;
}

Image* UiBuild::Fill(RectTransform* rt, Color colour, const char* sprite) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = colour;
    image->sprite = sprite;
    return image;
}

Text* UiBuild::Label(RectTransform* rt, const std::string& words, FontFace face, int size, Color colour,
                     TextAnchor alignment) {
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = words;
    t->font = face;
    t->fontSize = size;
    t->color = colour;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

LocalizedText* UiBuild::Term(RectTransform* rt, const std::string& term, FontFace face, int size, Color colour,
                             TextAnchor alignment) {
    // The Text is on the object before SetTerm runs.
    Label(rt, "", face, size, colour, alignment);
    auto* localized = rt->gameObject()->AddComponent<LocalizedText>();
    localized->SetTerm(term);
    return localized;
}
