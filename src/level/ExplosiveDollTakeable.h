#pragma once
#include "player/TakeableObject.h"

// The explosive doll as a carried item: charged by the crafting lift, or by a video or coins from the
// interface; while held it offers the drive button when charged and the recharge button when not. Fire sets
// a charged doll off; the doll itself survives and can be charged again.
class ExplosiveDollTakeable : public TakeableObject {
public:
    static constexpr float kDollBlastRaise = 0.5f;  // m above the doll, for the driven doll's own explosion

    Ref<GameObject> ammunitionGraphics;  // shown while charged
    bool hasAmmunition = false;

    void ChargeAmmnunitionByChilds();
    void ChargeAmmnunitionWithVideo();
    void WastedAmmunition();

    void OnStartFire() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnExitHide() override;
    void OnEnterHide() override;
    void OnReleaseItem() override;
    void Release() override;
    void ReleaseOnDied() override;

private:
    void Charge();
    // The drive button (its first child shown as asked) while charged, else the recharge button.
    void ShowDollButtons(bool firstChildShown) const;
};
