#pragma once
#include "level/LaundryTaskProp.h"

// The laundry's ironing board, where a child irons.
class PlanchaBehaviour : public LaundryTaskProp {
public:
    Ref<GameObject> planchaItem;

protected:
    GameObject* Tool() const override { return planchaItem.get(); }
};
