#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

// The on-screen stick, on the stick's base: a finger pressed on it pulls the knob toward the finger, each
// axis at most `MovementRange` from the centre, until it lifts. The knob's local position (interface units
// from the centre, y up) is the movement input the mover reads.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Ref<GameObject> knob;
    int MovementRange = 100;  // interface units, per axis

    // Puts the knob back to its centre.
    void Reset();
    // The knob's place for a finger `offset` units from the base's centre: each axis cut to whole units and
    // held within the range.
    static Vector2 KnobFor(Vector2 offset, int range);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override { Reset(); }

private:
    void Follow(Vector2 screenPoint);
    void Place(Vector2 local);
};
