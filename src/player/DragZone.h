#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/EventHandlers.h"

// The look area of the in-game interface: a finger dragged on it turns the camera. Pointer positions
// and deltas come in screen pixels with y down; the camera takes drags with y up.
class DragZone : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(Vector2 pointer);
    void OnDrag(Vector2 delta);
    void OnEndDrag(Vector2 delta);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
};
