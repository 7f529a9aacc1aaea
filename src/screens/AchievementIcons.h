#pragma once

// The achievements window's pictures, white line drawings tinted by the image that shows them.
struct AchievementIcons {
    static constexpr const char* kMedal = "achievements/medal";                // a filled medal on its ribbon: the selected group
    static constexpr const char* kMedalOutline = "achievements/medal_outline"; // its outline: the other groups
    static constexpr const char* kTick = "achievements/tick";                  // a complete unit
    static constexpr const char* kBar = "achievements/bar";                    // the selected group's progress, nine-slice
    static constexpr const char* kBarHatched = "achievements/bar_hatched";     // the others' progress, nine-slice

    static void Register();
};
