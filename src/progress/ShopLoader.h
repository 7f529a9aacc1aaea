#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class ShopItemBehaviour;

// Applies owned shop items inside a running level: extra days, the pots box, the fire gun, the
// improved crafted tools and the decorations. Lives with the game scene.
class ShopLoader : public Behaviour {
public:
    static inline InstanceSlot<ShopLoader> instance;

    int superGunID = 201;
    int superDollID = 202;
    int superBootsID = 203;
    Ref<GameObject> ollasBox;
    Ref<GameObject> firegunObject;
    // Read at level start by the crafting lift and the in-game interface.
    bool superGunOwned = false, superDollOwned = false, superBootsOwned = false;

    void LoadOnStart();
    // Every decoration of the level shown when owned, its stand-in otherwise.
    void InitializeDecorationItems();
    // A purchase made while the level runs; `free` grants (a completed chapter) are no payment.
    void OnBought(ShopItemBehaviour* view, bool free);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
