#pragma once
#include "level/LaundryTaskProp.h"

// The laundry's sink, where a child washes with the sponge.
class FregaderoBehaviour : public LaundryTaskProp {
public:
    Ref<GameObject> esponjaItem;

protected:
    GameObject* Tool() const override { return esponjaItem.get(); }
};
