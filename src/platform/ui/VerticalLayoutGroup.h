/*
 * Supplies only the argument 1; the layout work is the base class's.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

// Children top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};
