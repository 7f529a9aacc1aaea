#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class TakeableObject;

// A faucet's crank: a turn lets the water run for 2 s; with the paint pot held it is set under the faucet
// and fills.
class ManivelaFaucetBehaviour : public TouchableElement {
public:
    static constexpr float kRunning = 2.0f;      // s of water per turn
    static constexpr float kTurn = 0.5f;         // s
    static constexpr float kFullLevel = -0.04f;  // m, the water's local height in a full pot

    // Scene data.
    bool working = false;
    Ref<GameObject> manivela;
    Ref<TakeableObject> paint_pot;
    Ref<GameObject> paintPotPosition, waterFalling, waterInsidePot;

    bool isUsing = false;
    bool paintPotSetted = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnUse();
    // Timer handler: the water stops.
    void OnComplete();
};
