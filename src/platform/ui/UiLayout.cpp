/*
 * Turns the enabled canvases into one flat list of graphics with their screen rectangles, back to
 * front. Run starts a UiLayoutPass at each canvas that has no canvas above it; Walk goes down the
 * tree, parent before child, handing each level a Context with the rectangle, scale, clip and
 * group state gathered so far. On the way it writes the results back into the RectTransforms,
 * where PreferredSize reads them. Graphics are collected by nearest canvas, and Run joins these
 * lists by sortingOrder at the end.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <array>
#include <typeinfo>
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

// What an object inherits from those above it. Walk takes it by value, so what one object changes
// reaches its descendants but not its siblings.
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

// What a component is to the layout, as bits: the pass looks at every object of every shown canvas in every
// frame, and telling a component's kind by its class once spares the casts of each component to each kind.
enum Kind : unsigned {
    kRect = 1,
    kCanvas = 2,
    kFitter = 4,
    kGroup = 8,
    kGraphic = 16,
    kLayoutGroup = 32,
    kScroll = 64,
};

unsigned KindsOf(const Component& c) {
    // Filled as classes turn up: the first component of a class pays for seven casts, later ones
    // for one lookup. The kinds depend on the class alone, so an entry stays right for the whole
    // run.
    static std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* type = &typeid(c);
    if (auto it = known.find(type); it != known.end()) return it->second;
    const unsigned kinds = (dynamic_cast<const RectTransform*>(&c) ? kRect : 0u) |
                           (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0u) |
                           (dynamic_cast<const ContentSizeFitter*>(&c) ? kFitter : 0u) |
                           (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0u) |
                           (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0u) |
                           (dynamic_cast<const LayoutGroup*>(&c) ? kLayoutGroup : 0u) |
                           (dynamic_cast<const ScrollRect*>(&c) ? kScroll : 0u);
    known.emplace(type, kinds);
    return kinds;
}

// An object's components with their kinds, in the object's order; a few are kept on the stack.
class Kinds {
public:
    explicit Kinds(const GameObject& go) {
        const auto& components = go.components();
        n_ = components.size();
        // n_ is set first because entries() chooses the array by it: 8 components fit in few_, 9
        // go to many_.
        if (n_ > kOnStack) many_.resize(n_);
        Entry* list = entries();
        for (size_t i = 0; i < n_; ++i) {
            list[i] = {components[i].get(), KindsOf(*components[i])};
            all_ |= list[i].kinds;
        }
    }
    bool Has(unsigned kind) const { return (all_ & kind) != 0; }
    // The first component of the kind, or null.
    template <class T>
    T* First(unsigned kind) const {
        if (!Has(kind)) return nullptr;
        for (size_t i = 0; i < n_; ++i)
            if (entries()[i].kinds & kind) return static_cast<T*>(entries()[i].component);
        return nullptr;
    }
    // Calls fn on each component of the kind, in order.
    template <class T, class Fn>
    void Each(unsigned kind, Fn&& fn) const {
        if (!Has(kind)) return;
        for (size_t i = 0; i < n_; ++i)
            if (entries()[i].kinds & kind) fn(static_cast<T*>(entries()[i].component));
    }

private:
    struct Entry {
        Component* component = nullptr;
        unsigned kinds = 0;
    };
    static constexpr size_t kOnStack = 8;
    Entry* entries() { return n_ > kOnStack ? many_.data() : few_.data(); }
    const Entry* entries() const { return n_ > kOnStack ? many_.data() : few_.data(); }
    std::array<Entry, kOnStack> few_{};
    std::vector<Entry> many_;
    size_t n_ = 0;
    unsigned all_ = 0;
};

// The object's enabled canvas groups, on top of those above it.
void ApplyGroups(const Kinds& kinds, Context& ctx) {
    kinds.Each<CanvasGroup>(kGroup, [&](CanvasGroup* g) {
        if (!g->enabled()) return;
        // Alphas multiply, so 0.5 under 0.5 gives 0.25, and the order in which groups are applied
        // does not matter.
        ctx.alpha *= g->alpha;
        ctx.blocks = ctx.blocks && g->blocksRaycasts;
        ctx.interactable = ctx.interactable && g->interactable;
    });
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
        // Canvas y runs up from the bottom of the safe area, screen y down from the top. With k 2
        // and a safe area 720 high at 0, a rectangle at y 10, height 50, lands at 720 - 60 * 2 =
        // 600 and is 100 high.
        return {safe.x + r.x * k, safe.y + safe.height - (r.y + r.height) * k, r.width * k, r.height * k};
    }

    void Walk(GameObject* go, Context ctx, bool isRoot) {
        ++visited;
        if (!isRoot && !go->activeSelf()) return;
        const Kinds kinds(*go);
        if (!isRoot) {
            if (Canvas* own = kinds.First<Canvas>(kCanvas)) {
                // A disabled nested canvas hides its whole subtree; an enabled one takes over the
                // graphics below it but keeps the root's k.
                if (!own->enabled()) return;
                ctx.canvas = own;
            }
        }
        if (ctx.canvas) ctx.canvas->scaleFactor_ = k;

        RectTransform* rt = kinds.First<RectTransform>(kRect);
        Rect rect = ctx.rect;
        Vector2 scale = ctx.scale;
        // The root fills the safe area, whatever its own anchors and size say.
        if (rt && isRoot) {
            rt->parentSpan_ = rect.size();
            rt->size_ = rect.size();
            rt->scale_ = scale;
        } else if (rt) {
            // The share of the parent between the anchors, in this level's units: anchors 0 and 1
            // in a width of 400 at scale 2 give 200. A zero scale gives 0 instead of a division by
            // zero.
            rt->parentSpan_ = {ctx.scale.x != 0 ? (rt->anchorMax.x - rt->anchorMin.x) * ctx.rect.width / ctx.scale.x : 0,
                               ctx.scale.y != 0 ? (rt->anchorMax.y - rt->anchorMin.y) * ctx.rect.height / ctx.scale.y : 0};
            // Fitters run between parentSpan_ and Place, so a size they set counts in this same
            // pass.
            kinds.Each<ContentSizeFitter>(kFitter, [](ContentSizeFitter* f) {
                if (!f->enabled()) return;
                f->SetLayoutHorizontal();
                f->SetLayoutVertical();
            });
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

        ApplyGroups(kinds, ctx);
        // Done before the graphics are listed, so a viewport's own graphics are clipped as well.
        if (rt && ctx.clipAt == rt) ClipTo(ctx, screen);
        if (ctx.canvas) {
            kinds.Each<Graphic>(kGraphic, [&](Graphic* g) {
                if (!g->enabled()) return;
                (*out)[ctx.canvas].push_back({g, ctx.canvas, screen, k * scale.y, ctx.clipped, ctx.clip, ctx.alpha,
                                              ctx.blocks, ctx.interactable});
            });
        }
        // Groups run once this object's size is stored and before the walk reaches the children
        // they arrange. Width goes first so that heights can depend on it.
        kinds.Each<LayoutGroup>(kLayoutGroup, [](LayoutGroup* group) {
            if (!group->enabled()) return;
            group->CalculateLayoutInputHorizontal();
            group->SetLayoutHorizontal();
            group->CalculateLayoutInputVertical();
            group->SetLayoutVertical();
        });
        if (ScrollRect* scroll = kinds.First<ScrollRect>(kScroll); scroll && scroll->enabled()) {
            ctx.clipAt = scroll->viewport ? scroll->viewport.get() : rt;
            // Without a separate viewport the scroll view clips itself, but only from its children
            // on: its own graphics are already listed.
            if (rt && ctx.clipAt == rt) ClipTo(ctx, screen);
        }
        Context child = ctx;
        // An object without a RectTransform passes its parent's rectangle and scale on unchanged.
        child.rect = rect;
        child.scale = scale;
        for (Transform* t : go->transform().children()) Walk(t->gameObject(), child, false);
    }
};

namespace {

bool HasCanvasAbove(const GameObject* go) {
    // A disabled canvas counts too, so a canvas below one does not become a root.
    for (const Transform* t = go->transform().parent(); t; t = t->parent())
        if (Kinds(*t->gameObject()).Has(kCanvas)) return true;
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
        // The walk starts at the canvas, so groups on objects above it are brought in here.
        for (const Transform* t = go->transform().parent(); t; t = t->parent()) ApplyGroups(Kinds(*t->gameObject()), ctx);
        pass.Walk(go, ctx, true);
        visited += pass.visited;
    }
    engine->CountVisits(visited);
    // Nested canvases are sorted along with roots: one of order 5 is drawn over its root of order
    // 3.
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
    // Where the anchors meet, sizeDelta is the size; where they are apart it is only the
    // difference from the anchors' span, so the laid-out size is used.
    return {rt.anchorMin.x == rt.anchorMax.x ? rt.sizeDelta.x : rt.size().x,
            rt.anchorMin.y == rt.anchorMax.y ? rt.sizeDelta.y : rt.size().y};
}

bool UiLayout::GroupsAllowInteraction(const GameObject& go) {
    // Reads the groups directly, so the answer does not wait for a layout pass.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}
