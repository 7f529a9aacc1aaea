#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "foundation/BaseFocusEffect.h"

class RectTransform;

// Draws the item in the middle of the list largest: its rectangle's size is referenceSize with the
// chosen components multiplied by the strength.
class SizeDeltaFocusEffect : public BaseFocusEffect {
public:
    Ref<RectTransform> rectTransform;
    bool useX = true;
    bool useY = true;
    Vector2 referenceSize{100, 100};

    void SetEffect(float strength) override;
};
