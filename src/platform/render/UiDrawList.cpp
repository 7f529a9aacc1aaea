#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

float UiDrawList::GroupAlpha(const Image& image) {
    float alpha = 1.0f;
    for (const Transform* t = &image.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
    return alpha;
}

std::vector<UiDrawList::Quad> UiDrawList::Collect(const SceneManager& scenes) {
    std::vector<Canvas*> canvases;
    for (Scene* s : scenes.LoadedScenes()) {
        if (!s) continue;
        for (GameObject* go : s->AllObjects())
            for (Canvas* c : go->GetComponents<Canvas>())
                if (c->isActiveAndEnabled()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<Quad> out;
    for (Canvas* canvas : canvases) {
        for (Image* img : canvas->gameObject()->GetComponentsInChildren<Image>()) {
            // An image belongs to its nearest canvas only; a nested canvas draws its own.
            if (!img->enabled() || img->gameObject()->GetComponentInParent<Canvas>() != canvas) continue;
            Color c = img->color;
            c.a *= GroupAlpha(*img);
            if (c.a <= 0.0f) continue;
            out.push_back({img, c, canvas->sortingOrder});
        }
    }
    return out;
}
