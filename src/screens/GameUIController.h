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

    // The game-over flag of the run being played, or of the run just left once the game scene has
    // gone (kept until the next level starts): the advert pacing holds adverts back after a lost run.
    static bool RunIsGameOver();

    // A new day starts while days are left; on the last one the run ends.
    void ShowNewDayPanel();
    // Shows the coin balance in the level.
    void UpdateCoins(int coins);

    void Awake() override;
    void OnDestroy() override;

private:
    static bool lastRunGameOver;
    static const bool runStateReset;
};
