/*
 * Turns a finger's screen position into the knob's position. Press and drag both run Follow, which
 * converts pixels to interface units around the base's centre, then KnobFor, which limits them,
 * then Place, which moves the knob.
 */
#include "screens/Joystick.h"

#include "screens/TutorialController.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

void Joystick::Reset() { Place(Vector2::zero()); }

Vector2 Joystick::KnobFor(Vector2 offset, int range) {
    const float r = static_cast<float>(range);
    // With range 100, an offset of (130.7, -42.9) gives (100, -42). The axes are limited
    // separately, so the knob can reach the corner (100, 100), about 141 units out.
    return {std::clamp(std::trunc(offset.x), -r, r), std::clamp(std::trunc(offset.y), -r, r)};
}

void Joystick::OnPointerDown(PointerEventData& e) { Follow(e.position); }
void Joystick::OnDrag(PointerEventData& e) {
    Follow(e.position);
    if (TutorialController* tutorial = TutorialController::instance) tutorial->OnMoveControlFinished();
}
void Joystick::OnPointerUp(PointerEventData&) { Reset(); }

void Joystick::Follow(Vector2 screenPoint) {
    auto* base = gameObject()->GetComponent<RectTransform>();
    if (!base) return;
    const Rect& r = base->screenRect();
    Vector2 units = base->size();
    if (r.width <= 0 || units.x <= 0) return;
    // A base 200 units wide that covers 300 pixels gives 1.5, so a finger 60 pixels right of
    // centre is 40 units out.
    float pixelsPerUnit = r.width / units.x;  // the rectangle on screen is scaled already
    // Screen pixels run down; the knob's units run up.
    Vector2 offset{(screenPoint.x - (r.x + r.width / 2)) / pixelsPerUnit,
                   ((r.y + r.height / 2) - screenPoint.y) / pixelsPerUnit};
    Place(KnobFor(offset, MovementRange));
}

void Joystick::Place(Vector2 local) {
    if (!knob) return;
    knob->transform().localPosition = Vector3(local.x, local.y, 0);
    if (auto* rt = knob->GetComponent<RectTransform>()) rt->anchoredPosition = local;
}
