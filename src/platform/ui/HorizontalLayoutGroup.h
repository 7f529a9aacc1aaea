/*
 * Fixes the shared row-or-column layout to axis 0, the horizontal one.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

// Children left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};
