#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class MaskChargeAnimation;
class MaskPowerBehaviour;

// The stand of the whole mask: touchable from the final mask on. While a mask stands on it, it charges and
// can be taken (which puts it on); the spent mask carried back is left on it to charge again.
class TakeableMask : public TouchableElement {
public:
    static constexpr int kSpentMaskID = 5000;
    static constexpr float kMessageSeconds = 5.0f;

    TakeableMask() { startInteractuable = true; }

    Ref<MaskChargeAnimation> maskCharge;
    Ref<MaskPowerBehaviour> maskPower;
    Ref<GameObject> maskGraphic;  // its mesh renderer and the skinned mesh renderer of its first child
    bool maskAvailable = false;

    // At start: the stand cannot be touched until the final mask is enabled.
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnTakeMask();
    void OnTryLeaveMaskCharging();
    // True: the final mask's cut-scene, a mask stands on it and charges. False: a later level start, the stand
    // is empty and the mask spent.
    void OnEnableTakeable(bool withMask);
    void UpdateNameKey();

private:
    void ShowMaskGraphic(bool shown);
    MaskPowerBehaviour* Power() const;
    void SetCollider(bool enabled);
};
