#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TakeableObject.h"

class MaskChargeAnimation;
class MaskPowerBehaviour;

// The wearable mask as an item (id 5000). Taken where it lies it is put on while it has energy; spent, it is
// carried in the hand to its stand, or recharged from the hand after a rewarded video.
class TakeableMaskBehaviour : public TakeableObject {
public:
    static constexpr float kMessageSeconds = 5.0f;

    Ref<MaskChargeAnimation> maskCharge;  // not read here
    Ref<MaskPowerBehaviour> maskPower;
    Ref<GameObject> aguaPoderosa;  // glow of a dropped mask with energy left
    bool videoAvailable = false;   // a rewarded video was ready when the spent mask was last taken

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The carried mask leaves the hand (on the stand, or recharged from the hand).
    void OnCharged();
    void ChargeWithVideo() { OnCharged(); }
    void Release() override;
    void ReleaseOnDied() override;
    void OnReleaseItem() override;
    void OnEnterHide() override;
    void OnExitHide() override;

private:
    MaskPowerBehaviour* Power() const;
    static void ShowRecharge(bool shown);
};
