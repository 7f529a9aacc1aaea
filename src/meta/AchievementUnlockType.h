#pragma once

// What completing a group unlocks, and what must be unlocked before a group counts and shows.
enum class AchievementUnlockType {
    NONE = 0,
    ESCAPE = 1,
    BUNKER = 2,
    CHAPTER_1 = 3,
    CHAPTER_2 = 4,
    CHAPTER_3 = 5,
    CHAPTER_4 = 6,
    CHAPTER_5 = 7,
    CHAPTER_6 = 8,
    RESCUE = 9,
    MASK = 10,
};
