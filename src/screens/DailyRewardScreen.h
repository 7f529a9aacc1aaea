#pragma once
#include "platform/core/Vector2.h"

class DailyRewardManager;
class Scene;

// The daily-reward window, built in code on a canvas of its own under the daily-reward manager's
// object, which survives scene loads: the seven days side by side, each with its coins and its take
// button or countdown, and the balance. It starts hidden.
struct DailyRewardScreen {
    // Builds it, adds the manager with its window fields and the seven days set, and wakes it.
    static DailyRewardManager* Build(Scene& scene);

    static constexpr Vector2 kWindowSize{1060, 520};
    static constexpr int kCanvasOrder = 36;  // over the shop and the starter pack, under the purchase popups
};
