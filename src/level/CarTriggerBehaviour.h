#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class LaundryCarController;

// A bumper of the laundry van: while the van drives towards this bumper's side, whatever stays in its trigger
// is run over: the child dies, the driven doll breaks, a nun falls as a ragdoll, a chicken is crushed.
class CarTriggerBehaviour : public Behaviour {
public:
    Ref<LaundryCarController> car;
    bool front = false;  // covers the van driving forwards
    bool back = false;   // covers the van reversing

    // Whether the van drives towards this bumper now.
    bool Dangerous() const;
    void OnTriggerStay(Collider* other) override;

private:
    static void RunOverPlayer();
};
