#pragma once
#include "platform/core/Vector2.h"

class RankingManager;
class Scene;

// The rankings window and the ranking-name window, built in code under the rankings manager's object,
// which survives scene loads. The rankings window (over the main menu) has a tab per difficulty, the
// route, period and scope buttons, the scrolling rows with their flags, the player's own row, and its
// loading, no-connection and refresh states; the name window, on a canvas of its own, opens over the
// level after a record run's escape. Both start hidden.
struct RankingsScreen {
    // Builds both, adds the manager with its window fields set, and wakes it.
    static RankingManager* Build(Scene& scene);

    static constexpr Vector2 kWindowSize{1120, 660};
    static constexpr Vector2 kRowSize{1010, 44};
    static constexpr int kWindowOrder = 11;      // over the main menu and its consent window
    static constexpr int kNameWindowOrder = 800;  // over the level's interface, under the banner
};
