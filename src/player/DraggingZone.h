#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// The look area of the scenes with the plainer look: forwards drags to SimpleCamController.
class DraggingZone : public Component {
public:
    void OnBeginDrag(Vector2 pointer);
    void OnDrag(Vector2 delta);
    void OnEndDrag(Vector2 delta);
};
