/*
 * Turns mouse and touch state into calls on pointer handlers. Update passes the input to Process,
 * which makes sure of a layout and then feeds Press, Move and Release; these share one record per
 * pointer in pointers_, from press to release. RaycastTopmost finds the graphic under a point, Up
 * climbs from there to an object with a receiver, and On picks the component to call.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// The system enabled last; disabling another one leaves it in place.
Ref<EventSystem> currentSystem;

// The first active, enabled component of the object implementing I.
template <class I>
I* On(GameObject* go) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<I*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

// The object, from `go` up, with a receiver of I.
template <class I>
GameObject* Up(GameObject* go) {
    // Gives the object, not the handler, so that On looks the receiver up again at each event and
    // skips one disabled since.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (On<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

bool IsSelfOrAncestor(GameObject* maybeAncestor, GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == maybeAncestor) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() { return currentSystem.get(); }

void EventSystem::OnEnable() { currentSystem = this; }

void EventSystem::OnDisable() {
    if (currentSystem.get() == this) currentSystem.reset();
    pointers_.clear();
}

void EventSystem::Update() {
    // With a second event system in the scenes, only the current one routes.
    if (current() != this) return;
    if (const InputSystem* input = InputSystem::Current()) Process(*input);
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* before = selected_.get();
    if (before == go) return;
    // Stored before the call, so that OnDeselect already sees the new selection.
    selected_ = go;
    if (auto* h = On<IDeselectHandler>(before)) h->OnDeselect();
}

void EventSystem::LayOut(std::vector<UiLayout::Drawn> layout) const {
    layout_ = std::move(layout);
    // Layout entries refer to graphics, so the count of freed objects is kept with them; when it
    // has changed, Layout() runs a new pass before anyone reads them.
    if (Engine* engine = Engine::Instance()) layoutFreed_ = engine->freedCount();
}

const std::vector<UiLayout::Drawn>& EventSystem::Layout() const {
    Engine* engine = Engine::Instance();
    if (engine && layoutFreed_ != engine->freedCount()) LayOut(UiLayout::Run(engine->scenes()));
    return layout_;
}

GameObject* EventSystem::RaycastTopmost(Vector2 p) const {
    const std::vector<UiLayout::Drawn>& layout = Layout();
    // Walked backwards, because what is drawn last lies on top.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        const UiLayout::Drawn& d = *it;
        if (!d.graphic->raycastTarget || !d.blocksRaycasts) continue;
        if (d.clipped && !d.clip.Contains(p)) continue;
        if (d.screenRect.Contains(p)) return d.graphic->gameObject();
    }
    return nullptr;
}

bool EventSystem::Reaches(GameObject& widget) const {
    auto* rt = widget.GetComponent<RectTransform>();
    if (!rt) return false;
    // Only the centre is probed, so a widget covered there does not count even if its edges are
    // free. A hit on a child does count.
    const Rect& r = rt->screenRect();
    GameObject* top = RaycastTopmost({r.x + r.width / 2, r.y + r.height / 2});
    for (Transform* t = top ? &top->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == &widget) return true;
    return false;
}

void EventSystem::KeepDrawnLayout(std::vector<UiLayout::Drawn> layout) {
    Engine* engine = Engine::Instance();
    if (!engine) return;
    LayOut(std::move(layout));
    drawnFrame_ = engine->frameCount();
}

void EventSystem::Process(const InputSystem& input) {
    Engine* engine = Engine::Instance();
    if (!engine) return;
    // A layout drawn in frame 41 serves the input of frame 42; any other age calls for a new pass.
    // The reset to -1 lets it serve only once.
    if (drawnFrame_ < 0 || drawnFrame_ != engine->frameCount() - 1) LayOut(UiLayout::Run(engine->scenes()));
    drawnFrame_ = -1;

    constexpr long long kMouse = -1;
    Vector2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(MouseButton::Left) && !pointers_.count(kMouse)) Press(kMouse, mouse);
    // Moving comes before releasing, so a drag threshold crossed in the release frame still
    // counts.
    if (auto it = pointers_.find(kMouse); it != pointers_.end()) Move(it->second, mouse);
    if (input.GetMouseButtonUp(MouseButton::Left)) Release(kMouse, mouse);

    for (const Touch& t : input.touches()) {
        // A touch first seen in another phase starts nothing: it is not pressed, and later steps
        // skip ids without a record.
        bool known = pointers_.count(t.id) != 0;
        // A tap shorter than a frame arrives already ended: it is a press and a release.
        if (!known && (t.phase == Touch::Phase::Began || t.phase == Touch::Phase::Ended)) Press(t.id, t.position);
        if (auto it = pointers_.find(t.id); it != pointers_.end()) Move(it->second, t.position);
        if (t.phase == Touch::Phase::Ended) Release(t.id, t.position);
    }
    // Fingers the input no longer knows of (lost between frames) end where they were.
    std::vector<long long> gone;
    for (auto& [id, p] : pointers_) {
        if (id == kMouse) continue;
        bool present = false;
        for (const Touch& t : input.touches()) present = present || t.id == id;
        if (!present) gone.push_back(id);
    }
    // The ids are gathered first because Release erases from the map.
    for (long long id : gone) Release(id, pointers_[id].position);
}

void EventSystem::Press(long long id, Vector2 at) {
    PointerEventData& p = pointers_[id] = PointerEventData{};
    p.pointerId = id;
    p.position = p.pressPosition = at;
    GameObject* hit = RaycastTopmost(at);

    // A receiver of the press itself wins, even over a nearer one that takes only clicks.
    GameObject* press = Up<IPointerDownHandler>(hit);
    if (!press) press = Up<IPointerClickHandler>(hit);
    GameObject* selected = selected_.get();
    // A press inside the selected object keeps it selected; a press on nothing at all deselects
    // it.
    if (selected && !IsSelfOrAncestor(selected, hit)) SetSelectedGameObject(nullptr);
    p.pointerPress = press;
    p.pointerDrag = Up<IDragHandler>(hit);
    if (auto* h = On<IPointerDownHandler>(press)) h->OnPointerDown(p);
}

void EventSystem::Move(PointerEventData& p, Vector2 at) {
    p.delta = at - p.position;
    p.position = at;
    GameObject* drag = p.pointerDrag.get();
    // Measured from the press position, not the last one, so a slow drag gets there too.
    if (drag && !p.dragging && (at - p.pressPosition).magnitude() >= static_cast<float>(pixelDragThreshold)) {
        p.dragging = true;
        if (auto* h = On<IBeginDragHandler>(drag)) h->OnBeginDrag(p);
        // Another object's drag (a scroll view under a button) takes the pointer: no click.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            if (auto* h = On<IPointerUpHandler>(press)) h->OnPointerUp(p);
            p.eligibleForClick = false;
            // Cleared so that Release does not send a second up.
            p.pointerPress.reset();
        }
    }
    if (p.dragging && !(p.delta == Vector2::zero()))
        if (auto* h = On<IDragHandler>(p.pointerDrag.get())) h->OnDrag(p);
}

void EventSystem::Release(long long id, Vector2 at) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, as a handler that disables this system clears
    // pointers_.
    PointerEventData p = it->second;
    pointers_.erase(it);
    p.delta = at - p.position;
    p.position = at;
    GameObject* press = p.pointerPress.get();
    if (auto* h = On<IPointerUpHandler>(press)) h->OnPointerUp(p);
    // The release point must lead to the same object that took the press. If a child took it with
    // only a down handler, a click receiver above it gets no click.
    if (press && p.eligibleForClick && Up<IPointerClickHandler>(RaycastTopmost(at)) == press)
        if (auto* h = On<IPointerClickHandler>(press)) h->OnPointerClick(p);
    if (p.dragging)
        if (auto* h = On<IEndDragHandler>(p.pointerDrag.get())) h->OnEndDrag(p);
}
