#pragma once
#include "platform/core/Component.h"

// Opacity and interactivity of everything below this object.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
