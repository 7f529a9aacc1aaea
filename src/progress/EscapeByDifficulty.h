#pragma once
#include "foundation/VariablesGlobales.h"

// Coins for one difficulty: an escape's reward, or the extra life's price.
struct EscapeByDifficulty {
    Difficulty difficulty = Difficulty::EASY;
    int currency = 0;
};
