#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

// The boots of haste (id 4011): once put on from the hand, the child runs fast for 50 standing steps,
// counted down on the interface; after the last step they drop in front of him, empty, until recharged.
class TakeableBootsOfHaste : public TakeableObject {
public:
    static inline InstanceSlot<TakeableBootsOfHaste> instance;

    int totalStepAmount = 50;
    int currentStepAmount = 0;  // steps used
    Ref<GameObject> ammunitionGraphics;
    bool hasAmmunition = true;

    int leftStepAmount() const { return totalStepAmount - currentStepAmount; }

    // The child's footsteps, for each standing step while the boots are worn.
    void OnDoStep();
    void ChargeAmmnunitionWithVideo();
    void ChargeAmmnunitionByChilds();
    void WastedAmmunition();

    void Awake() override { instance = this; }
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnEnterHide() override;
    void OnExitHide() override;
    void OnReleaseItem() override;
    void Release() override;
    void ReleaseOnDied() override;

private:
    void Reload();
    // The countdown's label (the panel's second child) shows the steps left.
    void ShowStepsLeft() const;
    // Charged: the boots button and the countdown; empty: the recharge button instead.
    void ShowOwnButtons() const;
    // The boots stop on the child and every button of theirs goes.
    void Finish() const;
};
