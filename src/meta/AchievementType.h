/*
 * Numbers the achievement groups. The group table casts these values to ids that key stored
 * entries, so renumbering one detaches its saved progress.
 */
#pragma once

// Achievement groups, by their server id.
enum class AchievementType {
    ESCAPE_MAINDOOR = 0,
    ESCAPE_PARKING = 1,
    ESCAPE_RESCUE = 2,
    ESCAPE_NO_SEEN = 5,
    ESCAPE_NO_HIDING = 6,
    EXPLODENUN = 10,
    BE_PUNISHED = 11,
    EXPLODEPINATAS = 12,
    SHOOT_GUMS = 13,
    MINIGAME = 14,
    COMPLETE_MASK = 15,
    RATE_GAME = 49,
    EASTEREGG = 50,
    BUNKER = 51,
    // The six chapters must stay consecutive: the table computes CHAPTER_1 + n - 1, so chapter 3
    // is 54.
    CHAPTER_1 = 52,
    CHAPTER_2 = 53,
    CHAPTER_3 = 54,
    CHAPTER_4 = 55,
    CHAPTER_5 = 56,
    CHAPTER_6 = 57,
    HISTORY = 58,
};
