#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// The look area of the in-game interface: forwards drags to the camera.
class DragZone : public Component {
public:
    void OnBeginDrag(Vector2 pointer);
    void OnDrag(Vector2 delta);
    void OnEndDrag(Vector2 delta);
};
