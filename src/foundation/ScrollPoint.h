#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Vector2.h"

// A place in a scrolling list that the list can centre and focus: one on each item of the shop's
// lists. Its centred position is the list's normalised scroll position (each axis 0..1) at which the
// point sits in the middle of the visible area; the list's layout keeps it, recomputing it when the
// point is dirty or set to recompute always.
class ScrollPoint : public Behaviour {
public:
    bool Dirty() const { return dirty; }
    // Stores the flag and raises OnDirty, on which the list recomputes the point's position.
    void SetDirty(bool value);

    bool _alwaysRecalculatePosition = false;
    bool initialized = false;
    Vector2 centeredPosition;
    float distance = 0;  // from the list's scroll position, normalised units

    Event<> OnFocus;
    Event<> OnFocusLost;
    Event<ScrollPoint*> OnDirty;

protected:
    bool dirty = false;
};
