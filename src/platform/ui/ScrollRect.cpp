/*
 * Moves the content by changing its anchoredPosition, from the pointer during a drag and from the
 * stored velocity afterwards. Both ways go through MoveContent, which applies the step, works out
 * where the content now lies, and takes back what passed the viewport's edge. The part taken back
 * is returned, so that a drag measures only real movement and a glide stops at an edge.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace {
// The rectangle a RectTransform has in its parent right now (its parent as last laid out).
bool PlaceNow(const RectTransform& rt, Rect* rect, Vector2* parentScale) {
    // canvasRect() still holds the last pass's result, so after a change to anchoredPosition the
    // rectangle has to be worked out afresh from the parent's.
    const Transform* p = rt.transform().parent();
    const RectTransform* parent = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!parent) return false;
    const Vector3& ls = rt.transform().localScale;
    *parentScale = parent->lossyScale();
    *rect = RectTransform::Place(parent->canvasRect(), *parentScale, rt.anchorMin, rt.anchorMax, rt.pivot,
                                 rt.anchoredPosition, rt.sizeDelta, {ls.x, ls.y}, nullptr, nullptr);
    return true;
}
}  // namespace

Vector2 ScrollRect::ClampOffset(float viewMin, float viewMax, float contentMin, float contentMax, bool startAtMin) {
    float shift = 0;
    // Content at least as large as the view may not leave a gap on either side: content 10 to 250
    // in a view 0 to 100 shifts by -10. Smaller content is pinned to one side, which for the
    // vertical axis is the maximum, since y runs up. The shift comes back in x for both axes.
    if (contentMax - contentMin >= viewMax - viewMin) {
        if (contentMin > viewMin) shift = viewMin - contentMin;
        else if (contentMax < viewMax) shift = viewMax - contentMax;
    } else {
        shift = startAtMin ? viewMin - contentMin : viewMax - contentMax;
    }
    return {shift, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c || !dragging_) return;
    // Screen pixels to the content's parent's units: the canvas's pixels per unit times the
    // parent's scale, read off the content's last rectangles.
    float k = c->canvasRect().width > 0 ? c->screenRect().width / c->canvasRect().width : 1.0f;
    Vector2 ps = c->lossyScale();
    const Vector3& ls = c->transform().localScale;
    Vector2 parentScale{ls.x != 0 ? ps.x / ls.x : 1, ls.y != 0 ? ps.y / ls.y : 1};
    // Screen y grows down and the content's y grows up, hence the sign change.
    Vector2 units{e.delta.x / (k * parentScale.x), -e.delta.y / (k * parentScale.y)};
    if (!horizontal) units.x = 0;
    if (!vertical) units.y = 0;
    // A step of 30 of which clamping took 10 counts as 20, so pushing against an edge builds up no
    // speed.
    Vector2 moved = units - MoveContent(units);
    float dt = Time::unscaledDeltaTime();
    if (dt > 0) {
        Vector2 now = moved * (1.0f / dt);
        // Smooths the speed over several events: a 0.02 s frame moves it a fifth of the way to the
        // new reading, and from 0.1 s up the reading replaces it.
        float blend = std::fmin(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (now - velocity_) * blend;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (dragging_ || !content) return;
    if (!inertia) {
        velocity_ = {};
        return;
    }
    // The decay alone would never reach zero, so a speed under one unit a second ends the glide.
    if (velocity_.magnitude() < 1.0f) {
        velocity_ = {};
        return;
    }
    float dt = Time::unscaledDeltaTime();
    Vector2 cut = MoveContent(velocity_ * dt);
    if (cut.x != 0) velocity_.x = 0;
    if (cut.y != 0) velocity_.y = 0;
    // Raising the rate to the power of the frame time makes the slowing independent of the frame
    // rate: two half frames multiply to the same factor as a whole one.
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
}

Vector2 ScrollRect::MoveContent(Vector2 units) {
    RectTransform* c = content.get();
    if (!c) return {};
    c->anchoredPosition = c->anchoredPosition + units;
    if (movementType != MovementType::Clamped) return {};
    const RectTransform* view = viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
    Rect now;
    Vector2 parentScale;
    if (!view || !PlaceNow(*c, &now, &parentScale)) return {};
    const Rect& v = view->canvasRect();
    Vector2 shift{horizontal ? ClampOffset(v.x, v.xMax(), now.x, now.xMax(), true).x : 0,
                  vertical ? ClampOffset(v.y, v.yMax(), now.y, now.yMax(), false).x : 0};
    Vector2 back{parentScale.x != 0 ? shift.x / parentScale.x : 0, parentScale.y != 0 ? shift.y / parentScale.y : 0};
    c->anchoredPosition = c->anchoredPosition + back;
    return back * -1.0f;
}
