#pragma once
#include "level/SprayTakeable.h"

// The flame gun, in the level only once it has been bought in the shop: its button sprays flames for a
// second, and what the flames reach catches fire as at any other flame.
class FireGunTakeable : public SprayTakeable {
public:
    static constexpr int kShopItem = 204;

    void UseGun();
    // Stays only when it has been bought; the shop's level loader switches it on at a purchase.
    void Initialize() override;

protected:
    void InHand(bool held) override;
};
