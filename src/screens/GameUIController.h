#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// The in-game interface of the game scene. So far only the run's day flow that the day counter
// relies on; the widgets and the rest of the run flow arrive with the screens.
class GameUIController : public Behaviour {
public:
    static inline InstanceSlot<GameUIController> instance;

    int totalDaysAvailable = 3;  // days of a run
    bool gameOver = false;
    bool completed = false;

    Ref<Text> coinsInGameLabel;

    // A new day starts while days are left; on the last one the run ends.
    void ShowNewDayPanel();
    // Shows the coin balance in the level.
    void UpdateCoins(int coins);

    void Awake() override;
    void OnDestroy() override;
};
