#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/HiddenElement.h"

// A door-less quick hiding spot; hiding and leaving arrive with the hiding places.
class FastHide : public HiddenElement {
public:
    Ref<GameObject> nunPositionDiscover;
    Ref<GameObject> camPosition;
    bool HasDoor() const override { return false; }
    void OnHide() {}
    void OnExitHide() {}
};
