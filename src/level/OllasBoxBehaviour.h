#pragma once
#include <string>

#include "level/ExplosivesBoxBehaviour.h"
#include "platform/core/InstanceSlot.h"

// The exploding-pots box (element 9871): there only once the pots box is bought in the shop; then as the
// dynamite box, with pots.
class OllasBoxBehaviour : public ExplosivesBoxBehaviour {
public:
    static constexpr int kShopItem = 207;
    static inline InstanceSlot<OllasBoxBehaviour> instance;

    std::string olla_template;  // the level's template of a pot

    // At start: switched off unless shop item 207 is owned.
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void SpawnAndTakeNewOllaForFree() { SpawnAndTake(olla_template, true); }
    // The buy button, once the coins are taken.
    void SpawnAndTakeNewOllaByCoins() { SpawnAndTake(olla_template, false); }

    void Awake() override { instance = this; }
};
