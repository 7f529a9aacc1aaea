#pragma once
#include <cstdint>

// Seedable random numbers shared by the game.
struct Random {
    static void InitState(uint32_t seed);
    // [0, 1], both ends included.
    static float value();
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [min, max): the upper end is excluded (min when max <= min).
    static int Range(int min, int max);
};
