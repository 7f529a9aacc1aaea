#pragma once
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "progress/EscapeByDifficulty.h"

// The coins an escape route pays, per difficulty.
struct RewardByEscape {
    EscapeOption type = EscapeOption::MAINDOOR;
    std::vector<EscapeByDifficulty> mode;
};
