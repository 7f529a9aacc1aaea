#pragma once
#include "platform/core/Event.h"
#include "foundation/ScrollPoint.h"

// A scroll point that tells its focus effects how far it is from the list's scroll position.
class DynamicScrollPoint : public ScrollPoint {
public:
    Event<float> OnFocusDistanceChanged;

    void UpdateDistance(Vector2 scrollPosition) override;
};
