#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Light;

// The light over the skeleton; scene data only, nothing reads it.
class SkeletonLightBehaviour : public Behaviour {
public:
    Ref<Light> l;
};
