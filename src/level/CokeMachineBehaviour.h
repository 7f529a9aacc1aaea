#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "meta/PaidMachine.h"
#include "player/TouchableElement.h"

class TakeableObject;

// The drink machine: hit fifty times, or paid with coins at its buy button, it drops its drink.
class CokeMachineBehaviour : public TouchableElement, public PaidMachine {
public:
    static constexpr int kHitsToGive = 50;
    static constexpr int kDrinkItem = 450;  // the drink's item, for the hints
    static constexpr float kHitLoudness = 3.0f;

    // Scene data.
    Ref<TakeableObject> coke;  // the drink, off until given
    Ref<GameObject> cokesDoor;

    int tries = 0;
    bool used = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The paid use, after the buy button has spent the price.
    void OnPay() override;
    bool AlreadyServed() const override { return used; }
    // Timer handler: the drink drops out.
    void EnableCoke();

private:
    void GiveDrink();
};
