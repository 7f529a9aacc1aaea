/*
 * Keeps a list's normalised scroll position and decides which of its points has the focus. Drags
 * pass through to the scroll view, and Update notices when the content has moved. When a drag ends
 * or the movement pauses, MovementFinished focuses the nearest point or, with snap on, brings the
 * list to it once inertia has slowed. A focus change raises OnFocusLost on the old point before
 * OnFocus on the new one, and CurrentFocusPoint is set last.
 */
#include "foundation/ScrollFocusController.h"

#include <algorithm>
#include <cmath>

#include "foundation/ScrollPoint.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "foundation/EasedScrollRectMover.h"

void ScrollFocusController::CenterAndFocus(ScrollPoint* point) {
    if (!point) return;
    ScrollPoint* current = CurrentFocusPoint.PropertyValue().get();
    if (current == point) {
        CenterOn(point);
        return;
    }
    if (current) current->OnFocusLost.Invoke();
    CenterOn(point);
    point->OnFocus.Invoke();
    CurrentFocusPoint = Ref<ScrollPoint>(point);
}

void ScrollFocusController::CenterOn(ScrollPoint* point) {
    if (!point) return;
    // An easing, a waiting snap or a scroll still being timed could move the list off this point
    // again, so all three end before the jump.
    if (scrollMover) scrollMover->Stop();
    StopCoroutine("InertiaWatch");
    scrolling = false;
    Vector2 centred = point->CenteredPosition();
    SetScrollPosition({Mathf::Clamp01(centred.x), Mathf::Clamp01(centred.y)});
}

RectTransform* ScrollFocusController::Content() const {
    return scrollRect && scrollRect->content ? scrollRect->content.get() : nullptr;
}

RectTransform* ScrollFocusController::Viewport() const {
    if (!scrollRect) return nullptr;
    // A scroll view without a viewport of its own is measured by its own rectangle.
    return scrollRect->viewport ? scrollRect->viewport.get() : scrollRect->gameObject()->GetComponent<RectTransform>();
}

Vector2 ScrollFocusController::ScrollRange() const {
    RectTransform *content = Content(), *view = Viewport();
    if (!content || !view) return {};
    // Content smaller than the view gives 0 rather than a negative range; callers test for that
    // before dividing.
    return {std::max(0.0f, content->canvasRect().width - view->canvasRect().width),
            std::max(0.0f, content->canvasRect().height - view->canvasRect().height)};
}

Vector2 ScrollFocusController::MeasuredPosition() const {
    RectTransform *content = Content(), *view = Viewport();
    if (!content || !view) return normalizedPosition;
    Vector2 range = ScrollRange();
    // x: how far the content's left edge lies left of the view's; y: its top edge above the view's.
    float sx = view->canvasRect().x - content->canvasRect().x;
    // Canvas y grows upward, so yMax is the top edge. With a range of 600, content whose top is
    // 150 above the view's stands at 0.25.
    float sy = content->canvasRect().yMax() - view->canvasRect().yMax();
    return {range.x > 0 ? Mathf::Clamp01(sx / range.x) : 0, range.y > 0 ? Mathf::Clamp01(sy / range.y) : 0};
}

Vector2 ScrollFocusController::CenteredPositionOf(const RectTransform& rect) const {
    RectTransform *content = Content(), *view = Viewport();
    if (!content || !view) return {};
    Vector2 range = ScrollRange();
    Vector2 c = rect.canvasRect().center();
    // For content 1000 wide in a view of 400, a centre 500 from the left gives (500 - 200) / 600 =
    // 0.5. A centre 100 from the left gives a negative value, clamped to 0, so points near the
    // ends cannot reach the middle.
    float fromLeft = c.x - content->canvasRect().x - view->canvasRect().width / 2;
    float fromTop = content->canvasRect().yMax() - c.y - view->canvasRect().height / 2;
    return {range.x > 0 ? Mathf::Clamp01(fromLeft / range.x) : 0, range.y > 0 ? Mathf::Clamp01(fromTop / range.y) : 0};
}

void ScrollFocusController::SetScrollPosition(Vector2 p) {
    if (RectTransform* content = Content()) {
        // Only the difference from the measured position is applied: from 0.25 to 0.5 over a range
        // of 600 shifts the content by 150.
        Vector2 now = MeasuredPosition(), range = ScrollRange();
        // The list is not scaled: canvas units are the content's parent's units.
        if (scrollRect->horizontal) content->anchoredPosition.x -= (p.x - now.x) * range.x;
        // The sign is opposite to x: going further down the list moves the content up, going
        // further right moves it left.
        if (scrollRect->vertical) content->anchoredPosition.y += (p.y - now.y) * range.y;
        scrollRect->StopMovement();
        // Recorded here so that Update does not take this jump for a scroll by the user.
        lastContentPosition_ = content->anchoredPosition;
    }
    // The rectangles follow at the next layout pass; until then the position asked for holds.
    normalizedPosition = p;
    UpdateDistances();
}

float ScrollFocusController::Distance(Vector2 a, Vector2 b) const {
    // With no scroll view both axes count.
    bool h = !scrollRect || scrollRect->horizontal, v = !scrollRect || scrollRect->vertical;
    if (h && !v) return std::fabs(a.x - b.x);
    if (v && !h) return std::fabs(a.y - b.y);
    return (a - b).magnitude();
}

void ScrollFocusController::UpdateDistances() {
    for (const Ref<ScrollPoint>& point : focusPoints)
        if (point) point->UpdateDistance(normalizedPosition);
}

// Inactive points are skipped, the earlier entry wins a tie, and the result is null when no active
// point is left.
ScrollPoint* ScrollFocusController::NearestPoint() {
    ScrollPoint* best = nullptr;
    float bestDistance = 0;
    for (const Ref<ScrollPoint>& point : focusPoints) {
        if (!point || !point->gameObject()->activeInHierarchy()) continue;
        float d = Distance(point->CenteredPosition(), normalizedPosition);
        if (!best || d < bestDistance) {
            best = point.get();
            bestDistance = d;
        }
    }
    return best;
}

// Changes the focus without moving the list. A null point, or the one already in focus, changes
// nothing.
void ScrollFocusController::Focus(ScrollPoint* point) {
    ScrollPoint* current = CurrentFocusPoint.PropertyValue().get();
    if (current == point || !point) return;
    if (current) current->OnFocusLost.Invoke();
    point->OnFocus.Invoke();
    CurrentFocusPoint = Ref<ScrollPoint>(point);
}

void ScrollFocusController::OnBeginDrag(PointerEventData& e) {
    if (scrollMover && scrollMover->moving()) return;  // the list takes no input while it eases
    StopCoroutine("InertiaWatch");
    // Stays false when the drag was refused above, so OnDrag and OnEndDrag ignore the rest of that
    // gesture.
    dragging_ = true;
    if (scrollRect) scrollRect->OnBeginDrag(e);
}

void ScrollFocusController::OnDrag(PointerEventData& e) {
    if (dragging_ && scrollRect) scrollRect->OnDrag(e);
}

void ScrollFocusController::OnEndDrag(PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    if (scrollRect) scrollRect->OnEndDrag(e);
    MovementFinished();
}

void ScrollFocusController::Start() {
    if (first) CenterAndFocus(first.get());
}

void ScrollFocusController::Update() {
    RectTransform* content = Content();
    if (!content) return;
    bool easing = scrollMover && scrollMover->moving();
    // lastContentPosition_ starts far out of range, so the first Update measures the list even if
    // nothing has moved it yet.
    if (!(content->anchoredPosition == lastContentPosition_)) {
        // Moved by a drag, by inertia or by the clamp: measured from the last layout.
        lastContentPosition_ = content->anchoredPosition;
        normalizedPosition = MeasuredPosition();
        UpdateDistances();
        // Movement by the mover is not a scroll; counting it would set off another snap after the
        // easing.
        if (!easing) {
            scrolling = true;
            scrollPauseTime = 0;
        }
    }
    // A finger held still in mid-drag must not time out, so the pause is counted only after
    // release.
    if (!scrolling || dragging_ || easing) return;
    scrollPauseTime += Time::unscaledDeltaTime();
    if (scrollPauseTime > scrollTimeOut) MovementFinished();
}

void ScrollFocusController::MovementFinished() {
    scrolling = false;
    if (!snap) {
        Focus(NearestPoint());
        return;
    }
    // Snaps at once when there is no inertia to wait for or the speed is already below the
    // threshold; otherwise InertiaWatch checks the speed each frame and snaps later.
    if (!scrollRect || !scrollRect->inertia || scrollRect->velocity().magnitude() < minVelocityForSnap) SnapToNearest();
    else StartCoroutine("InertiaWatch", InertiaWatch());
}

Routine ScrollFocusController::InertiaWatch() {
    while (scrollRect && scrollRect->velocity().magnitude() >= minVelocityForSnap) co_await NextFrame();
    SnapToNearest();
}

void ScrollFocusController::SnapToNearest() {
    ScrollPoint* nearest = NearestPoint();
    if (!nearest) return;
    // Leftover velocity would work against the jump or the easing that follows.
    if (scrollRect) scrollRect->StopMovement();
    if (!scrollMover) {
        CenterAndFocus(nearest);
        return;
    }
    // The point in focus loses it as the easing starts; the nearest gets it when the easing ends.
    if (ScrollPoint* current = CurrentFocusPoint.PropertyValue().get(); current && current != nearest) {
        current->OnFocusLost.Invoke();
        // Cleared so that Focus finds no current point afterwards and does not raise OnFocusLost a
        // second time.
        CurrentFocusPoint.SetValueWithoutCallbacks(nullptr);
    }
    // The callback runs when the easing ends, so it tests both references again before using them.
    Ref<ScrollFocusController> self = this;
    Ref<ScrollPoint> target = nearest;
    scrollMover->MoveTo(nearest->CenteredPosition(), [self, target] {
        if (self && target) self->Focus(target.get());
    });
}
