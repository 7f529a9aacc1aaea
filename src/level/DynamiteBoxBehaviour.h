#pragma once
#include <string>

#include "level/ExplosivesBoxBehaviour.h"
#include "platform/core/InstanceSlot.h"

// The dynamite box (element 9870): three free sticks, then sticks bought through its buy button. The
// explosive doll copies its template too when it drops dynamite.
class DynamiteBoxBehaviour : public ExplosivesBoxBehaviour {
public:
    static inline InstanceSlot<DynamiteBoxBehaviour> instance;

    std::string dynamite_template;  // the level's template of a stick

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void SpawnAndTakeNewDynamiteForFree() { SpawnAndTake(dynamite_template, true); }
    // The buy button, once the coins are taken.
    void SpawnAndTakeNewDynamiteByCoins() { SpawnAndTake(dynamite_template, false); }

    void Awake() override { instance = this; }
};
