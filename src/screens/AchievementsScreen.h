#pragma once
#include "platform/core/Vector2.h"

class AchievementsManager;
class Scene;

// The achievements window and the completed banner, built in code under the achievements manager's
// object, which survives scene loads: the window (over the main menu) has a tab per section, the
// scrolling list of the tab's groups and the selected group's unit rows; the banner strip, on a
// canvas of its own, is drawn over every other screen. Both start hidden.
struct AchievementsScreen {
    // Builds both, adds the manager with its window fields set, and wakes it.
    static AchievementsManager* Build(Scene& scene);

    static constexpr Vector2 kWindowSize{1120, 640};
    static constexpr Vector2 kItemSize{620, 96};
    static constexpr int kUnitRows = 8;
    static constexpr int kWindowOrder = 11;   // over the main menu and its consent window
    static constexpr int kBannerOrder = 900;  // over every screen, under the scene fade and adverts
};
