#pragma once
#include "ai/BodyPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ZombieBehaviour;

// On each of the nun's body colliders (tagged "Nun"): which nun and which part a gum ball hit.
class NunBodyPartBehaviour : public Behaviour {
public:
    Ref<ZombieBehaviour> nun;
    BodyPart bodyPart = BodyPart::BODY;
};
