#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OpenCloseBehaviour;

// The trigger beside a door that closes it behind a nun who walked through.
class DoorTrigger : public Behaviour {
public:
    Ref<OpenCloseBehaviour> door;  // the first openable among the children of the trigger's parent, unless set

    void Start() override;
    void OnTriggerExit(Collider* other) override;
};
