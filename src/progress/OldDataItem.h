#pragma once
#include <string>

// A purchase the old version of the game recorded under a preference key of its own.
struct OldDataItem {
    int itemID = 0;
    std::string saveName;
};
