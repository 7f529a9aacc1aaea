/*
 * Passes a fire straight on to the chicken, if one is bound.
 */
#include "level/FireBehaviourChicken.h"

#include "ai/ChickenBehaviour.h"

void FireBehaviourChicken::Grill() {
    if (chicken) chicken->BurnChicken();
}
