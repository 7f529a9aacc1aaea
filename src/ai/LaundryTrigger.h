#pragma once
#include "platform/core/Behaviour.h"

// The laundry's way out: every child that walks through is outside from then on, and the 11th passage calls
// the crafter to the balloon.
class LaundryTrigger : public Behaviour {
public:
    static constexpr int kAllOutside = 11;
    int count = 0;

    void OnTriggerEnter(Collider* other) override;
};
