#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class BabyController;
class MyController;
class PlayerController;

// The two bodies the player can drive, which one is under control, and whether it holds a given item.
class PlayersManager : public Behaviour {
public:
    static inline InstanceSlot<PlayersManager> instance;

    Ref<PlayerController> child;
    Ref<BabyController> doll;
    bool isBaby = false;

    // How every other part reaches the player: the doll while it is driven, else the child.
    MyController* GetCurrentController() const;
    PlayerController* GetChild() const;
    BabyController* GetBaby() const;
    bool HasObject(int id) const;
    // The body under control, with or without a manager in the scene.
    static MyController* Current();

    void StartBaby();
    void StartChild();
    void BackToChild();
    void WaitAndBackToChild();
    void ExplodeDoll();

    void Awake() override;
};
