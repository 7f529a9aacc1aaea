#pragma once
#include "ai/NunCosmeticEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// One cosmetic the nun can wear (scene data, chosen in the coin shop). Id 0 is the weapon she carries
// without any purchase.
struct NunWeaponGraphic {
    int shopID = 0;
    bool isWeapon = false;  // replaces the default weapon; an accessory is worn beside it
    SpecialBehaviour behaviour = SpecialBehaviour::NONE;
    Ref<GameObject> graphic;
};
