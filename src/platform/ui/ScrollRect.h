#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

class RectTransform;

// A scroll view: dragging moves its content (along the axes turned on) inside the viewport, which
// also clips what is drawn and pressed. Released, the content keeps moving with the drag's speed,
// slowing by decelerationRate (the fraction of speed left after a second), when inertia is on. With
// Clamped movement the content never leaves the viewport's edges: content larger than the viewport
// covers it, smaller content stays at its top-left. The content's own position set by code (a
// tween) is left alone until the scroll view moves it.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;   // a child of the viewport
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;

    // Interface units a second.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // Inertia, every frame after the game's updates.
    void LateUpdate() override;

    // How far (canvas units, y up) content at `contentRect` must move to sit within `view`.
    static Vector2 ClampOffset(float viewMin, float viewMax, float contentMin, float contentMax, bool startAtMin);

private:
    // Moves the content by `units` (its parent's units) and clamps it; returns what clamping took off.
    Vector2 MoveContent(Vector2 units);
    bool dragging_ = false;
    Vector2 velocity_;
};
