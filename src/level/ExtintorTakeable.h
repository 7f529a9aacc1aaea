#pragma once
#include "level/SprayTakeable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Animation;

// The extinguisher: its button sprays for a second, and what the spray touches stops burning
// (ExtintorParticlesBehaviour). Its lever is pressed while it sprays; its hose points ahead in the hand.
class ExtintorTakeable : public SprayTakeable {
public:
    static constexpr int kId = 675;             // the interface knows it by this id
    static constexpr float kLeverTime = 0.2f;   // s

    // References (scene data).
    Ref<Animation> anim;                // with the clip "use"
    Ref<GameObject> gatillo;            // the trigger lever
    Ref<GameObject> tubo_on, tubo_off;  // the hose in the hand, and lying

    void UseExtintor();
    void FinishUse() override;

protected:
    void InHand(bool held) override;
};
