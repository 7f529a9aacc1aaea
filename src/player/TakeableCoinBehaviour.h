#pragma once
#include "player/TouchableElement.h"

// A coin lying in a coin pack: touched, it pays into the wallet once and is gone.
class TakeableCoinBehaviour : public TouchableElement {
public:
    static constexpr int kStarterPackID = 208;

    // What one coin gives: the coins credited and the coin pictures that fly to the counter.
    struct Reward {
        int coins = 0;
        int images = 0;
    };
    static Reward RewardFor(bool starterPackOwned);

    // The pickup: its save event first; only once that is stored the sound, the coin fly and the coin's
    // object going away. A coin whose event could not be stored stays, to be picked up again.
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;

private:
    bool taken_ = false;
};
