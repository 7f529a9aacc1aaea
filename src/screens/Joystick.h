#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

// The on-screen stick, on the stick's base: a finger pressed on it pulls the knob toward the finger, at
// most `radius` from the centre, until it lifts. The knob's local position (interface units from the
// centre, y up) is the movement input the mover reads.
class Joystick : public Behaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Ref<GameObject> knob;
    float radius = 40.0f;  // interface units: the mover's dead zone and range together

    // Puts the knob back to its centre.
    void Reset();
    // The knob's place for a finger `offset` units from the base's centre.
    static Vector2 KnobFor(Vector2 offset, float radius);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override { Reset(); }

private:
    void Follow(Vector2 screenPoint);
    void Place(Vector2 local);
};
