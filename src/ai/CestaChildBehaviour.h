#pragma once
#include <vector>

#include "level/ClothVariant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The basket in a child's hands: a pile of dirty laundry, or one clean cloth of a kind.
class CestaChildBehaviour : public Behaviour {
public:
    Ref<GameObject> dirtyCloth;
    std::vector<ClothVariant> cleanCloths;
    // The level gives the clean cloths as two lists of one length, gathered into `cleanCloths` at wake.
    std::vector<Ref<GameObject>> clothObjects;
    std::vector<clothType> clothTypes;

    // Shows the basket with the cloth of `type` (the dirty pile for SUCIA, no cloth for a kind it lacks).
    void EnableCesta(clothType type);
    void DisableCesta();

    void Awake() override;
};
