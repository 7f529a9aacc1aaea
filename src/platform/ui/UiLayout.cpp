#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace {

struct Context {
    Rect rect;            // canvas units
    Vector2 scale{1, 1};  // canvas units per unit of this level
    float alpha = 1;
    bool blocks = true, interactable = true;
    bool clipped = false;
    Rect clip;
    const RectTransform* clipAt = nullptr;  // a scroll view's viewport below
    Canvas* canvas = nullptr;
};

// The object's enabled canvas groups, on top of those above it.
void ApplyGroups(const GameObject& go, Context& ctx) {
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        ctx.alpha *= g->alpha;
        ctx.blocks = ctx.blocks && g->blocksRaycasts;
        ctx.interactable = ctx.interactable && g->interactable;
    }
}

// Drawing and presses below stop at `at` (screen pixels) too.
void ClipTo(Context& ctx, const Rect& at) {
    ctx.clip = ctx.clipped ? ctx.clip.Intersect(at) : at;
    ctx.clipped = true;
}

}  // namespace

// The walk over one root canvas (a friend of the classes whose laid-out state it writes).
struct UiLayoutPass {
    float k = 1;  // pixels per canvas unit
    Rect safe;
    std::unordered_map<const Canvas*, std::vector<UiLayout::Drawn>>* out = nullptr;
    long visited = 0;  // objects laid out

    Rect ToScreen(const Rect& r) const {
        return {safe.x + r.x * k, safe.y + safe.height - (r.y + r.height) * k, r.width * k, r.height * k};
    }

    void Walk(GameObject* go, Context ctx, bool isRoot) {
        ++visited;
        if (!isRoot) {
            if (!go->activeSelf()) return;
            if (Canvas* own = go->GetComponent<Canvas>()) {
                if (!own->enabled()) return;
                ctx.canvas = own;
            }
        }
        if (ctx.canvas) ctx.canvas->scaleFactor_ = k;

        RectTransform* rt = go->GetComponent<RectTransform>();
        Rect rect = ctx.rect;
        Vector2 scale = ctx.scale;
        if (rt && isRoot) {
            rt->parentSpan_ = rect.size();
            rt->size_ = rect.size();
            rt->scale_ = scale;
        } else if (rt) {
            rt->parentSpan_ = {ctx.scale.x != 0 ? (rt->anchorMax.x - rt->anchorMin.x) * ctx.rect.width / ctx.scale.x : 0,
                               ctx.scale.y != 0 ? (rt->anchorMax.y - rt->anchorMin.y) * ctx.rect.height / ctx.scale.y : 0};
            for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>()) {
                if (!f->enabled()) continue;
                f->SetLayoutHorizontal();
                f->SetLayoutVertical();
            }
            const Vector3& ls = go->transform().localScale;
            rect = RectTransform::Place(ctx.rect, ctx.scale, rt->anchorMin, rt->anchorMax, rt->pivot,
                                        rt->anchoredPosition, rt->sizeDelta, {ls.x, ls.y}, &rt->size_, &scale);
            rt->scale_ = scale;
        }
        Rect screen = ToScreen(rect);
        if (rt) {
            rt->canvasRect_ = rect;
            rt->screenRect_ = screen;
        }

        ApplyGroups(*go, ctx);
        if (rt && ctx.clipAt == rt) ClipTo(ctx, screen);
        if (ctx.canvas) {
            for (Graphic* g : go->GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                (*out)[ctx.canvas].push_back({g, ctx.canvas, screen, k * scale.y, ctx.clipped, ctx.clip, ctx.alpha,
                                              ctx.blocks, ctx.interactable});
            }
        }
        for (LayoutGroup* group : go->GetComponents<LayoutGroup>()) {
            if (!group->enabled()) continue;
            group->CalculateLayoutInputHorizontal();
            group->SetLayoutHorizontal();
            group->CalculateLayoutInputVertical();
            group->SetLayoutVertical();
        }
        if (ScrollRect* scroll = go->GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            ctx.clipAt = scroll->viewport ? scroll->viewport.get() : rt;
            if (rt && ctx.clipAt == rt) ClipTo(ctx, screen);
        }
        Context child = ctx;
        child.rect = rect;
        child.scale = scale;
        for (Transform* t : go->transform().children()) Walk(t->gameObject(), child, false);
    }
};

namespace {

bool HasCanvasAbove(const GameObject* go) {
    for (const Transform* t = go->transform().parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<UiLayout::Drawn> UiLayout::Run(const SceneManager& scenes) {
    return Run(scenes, UiScreen::width(), UiScreen::height(), UiScreen::safeArea());
}

std::vector<UiLayout::Drawn> UiLayout::Run(const SceneManager& scenes, float screenWidth, float screenHeight,
                                           Rect safeArea) {
    // The engine's list of the canvases enabled on active objects, in scene order: the rest of the
    // scene is not looked at.
    std::vector<Canvas*> canvases;
    Engine* engine = Engine::Instance();
    if (!engine) return {};
    for (Component* c : engine->Enabled<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(static_cast<Canvas*>(c));
    long visited = 0;
    std::unordered_map<const Canvas*, std::vector<Drawn>> byCanvas;
    for (Canvas* c : canvases) {
        GameObject* go = c->gameObject();
        if (HasCanvasAbove(go)) continue;  // laid out with its root canvas
        UiLayoutPass pass;
        pass.k = c->ScaleFactorFor(screenWidth, screenHeight);
        pass.safe = safeArea;
        pass.out = &byCanvas;
        Context ctx;
        ctx.rect = {0, 0, safeArea.width / pass.k, safeArea.height / pass.k};
        ctx.canvas = c;
        for (const Transform* t = go->transform().parent(); t; t = t->parent()) ApplyGroups(*t->gameObject(), ctx);
        pass.Walk(go, ctx, true);
        visited += pass.visited;
    }
    engine->CountVisits(visited);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Drawn> out;
    for (Canvas* c : canvases)
        if (auto it = byCanvas.find(c); it != byCanvas.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
}

Vector2 UiLayout::PreferredSize(RectTransform& rt, float width) {
    GameObject* go = rt.gameObject();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) return g->PreferredSize();
    if (Text* t = go->GetComponent<Text>(); t && t->enabled()) return t->PreferredSize(width);
    return {rt.anchorMin.x == rt.anchorMax.x ? rt.sizeDelta.x : rt.size().x,
            rt.anchorMin.y == rt.anchorMax.y ? rt.sizeDelta.y : rt.size().y};
}

bool UiLayout::GroupsAllowInteraction(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}
