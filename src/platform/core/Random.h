#pragma once
#include <cstdint>

// Random numbers shared by the game: one generator per process. It starts from the system's entropy, so
// that every run draws its own numbers; a fixed seed (the program's --seed, a test) makes a run repeat.
struct Random {
    static void InitState(uint32_t seed);
    // The seed the generator last started from: drawn from entropy at the first use, or the one given.
    static uint32_t seed();
    // [0, 1], both ends included.
    static float value();
    // [min, max], both ends included.
    static float Range(float min, float max);
    // [min, max): the upper end is excluded (min when max <= min).
    static int Range(int min, int max);
};
