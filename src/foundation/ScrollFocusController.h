#pragma once
#include <vector>

#include "foundation/BoundProperty.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class ScrollPoint;

// The focus of a scrolling list: which of its points is in focus, and centring the list on a point.
// The shop's item lists use one per catalogue tab.
class ScrollFocusController : public Behaviour {
public:
    // Centres the list on the point at once and gives it the focus: the point that had it loses it
    // first (OnFocusLost), then the point gets OnFocus and becomes CurrentFocusPoint, whose
    // listeners hear of it. A point already in focus is only centred again.
    void CenterAndFocus(ScrollPoint* point);
    // Jumps the list, without easing, to the point's centred position.
    void CenterOn(ScrollPoint* point);

    // Scene data and tuning.
    std::vector<Ref<ScrollPoint>> focusPoints;
    Ref<ScrollPoint> first;           // focused at start; the shop leaves it empty
    float scrollTimeOut = 0.5f;       // seconds without scroll movement that end a scroll
    bool snap = true;
    float minVelocityForSnap = 150;   // canvas units per second

    // Run-time state.
    BoundProperty<Ref<ScrollPoint>> CurrentFocusPoint;
    bool scrolling = false;
    float scrollPauseTime = 0;        // seconds since the last scroll movement
    // The list's scroll position, normalised: 0 is the left or bottom end, 1 the right or top end.
    Vector2 normalizedPosition;
};
