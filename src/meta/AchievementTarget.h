/*
 * Names the kind of goal that an achievement group sets.
 */
#pragma once

enum class AchievementTarget { DISCOVER = 0, COMPLETE = 1, REPETITION = 2, SPEEDRUN = 3, CHALLENGE = 4 };
