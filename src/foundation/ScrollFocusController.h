#pragma once
#include <vector>

#include "foundation/BoundProperty.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

class EasedScrollRectMover;
class RectTransform;
class ScrollPoint;
class ScrollRect;

// The focus of a scrolling list: which of its points is in focus, and centring the list on a point.
// The shop's item lists use one per catalogue tab. On the content of a scroll view it takes the
// view's drags (passing them on); when a movement ends it eases to the nearest point and focuses it.
class ScrollFocusController : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Centres the list on the point at once and gives it the focus: the point that had it loses it
    // first (OnFocusLost), then the point gets OnFocus and becomes CurrentFocusPoint, whose
    // listeners hear of it. A point already in focus is only centred again.
    void CenterAndFocus(ScrollPoint* point);
    // Jumps the list, without easing, to the point's centred position.
    void CenterOn(ScrollPoint* point);

    // The scroll position at which `rect` is centred, clamped to 0..1, from the last layout.
    Vector2 CenteredPositionOf(const RectTransform& rect) const;
    // Moves the content so that the list stands at this normalised position.
    void SetScrollPosition(Vector2 normalised);
    // Along the axes the list scrolls: one axis alone, or the plane distance for both.
    float Distance(Vector2 a, Vector2 b) const;
    // The active point whose centred position lies nearest the scroll position.
    ScrollPoint* NearestPoint();

    // Scene data and tuning.
    Ref<ScrollRect> scrollRect;  // none: the list only keeps normalizedPosition
    Ref<EasedScrollRectMover> scrollMover;
    std::vector<Ref<ScrollPoint>> focusPoints;
    Ref<ScrollPoint> first;           // focused at start; the shop leaves it empty
    float scrollTimeOut = 0.5f;       // seconds without scroll movement that end a scroll
    bool snap = true;
    float minVelocityForSnap = 150;   // canvas units per second

    // Run-time state.
    BoundProperty<Ref<ScrollPoint>> CurrentFocusPoint;
    bool scrolling = false;
    float scrollPauseTime = 0;        // seconds since the last scroll movement
    // The list's scroll position, normalised: 0 is the start (left or top) of the content, 1 its end.
    Vector2 normalizedPosition;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Start() override;
    // Every frame, in real time: a move of the content counts as a scroll; a pause past
    // scrollTimeOut ends it.
    void Update() override;

private:
    void MovementFinished();
    void SnapToNearest();
    Routine InertiaWatch();
    void Focus(ScrollPoint* point);
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    Vector2 ScrollRange() const;     // how far the content can move, canvas units
    Vector2 MeasuredPosition() const;
    void UpdateDistances();
    bool dragging_ = false;
    Vector2 lastContentPosition_{1e9f, 1e9f};
};
