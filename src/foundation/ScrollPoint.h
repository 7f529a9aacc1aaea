#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class RectTransform;
class ScrollFocusController;

// A place in a scrolling list that the list can centre and focus: one on each item of the shop's
// lists. Its centred position is the list's normalised scroll position (each axis 0..1) at which the
// point sits in the middle of the visible area; the list's layout keeps it, recomputing it when the
// point is dirty or set to recompute always.
class ScrollPoint : public Behaviour {
public:
    bool Dirty() const { return dirty; }
    // Stores the flag and raises OnDirty, on which the list recomputes the point's position.
    void SetDirty(bool value);
    // The centred position; with a list and a rectangle it is worked out again when the point is
    // dirty, set to recompute always, or not yet known.
    Vector2 CenteredPosition();
    // After each move of the list: the distance to its new scroll position.
    virtual void UpdateDistance(Vector2 scrollPosition);

    bool _alwaysRecalculatePosition = false;
    bool initialized = false;
    Vector2 centeredPosition;
    Ref<ScrollFocusController> controller;  // the list it belongs to
    Ref<RectTransform> rect;                // its rectangle (its own object's, by default)
    float distance = 0;  // from the list's scroll position, normalised units

    Event<> OnFocus;
    Event<> OnFocusLost;
    Event<ScrollPoint*> OnDirty;

    void Awake() override;

protected:
    bool dirty = false;
};
