#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// Sits on an item's view in the shop: an item that the old version of the game recorded as bought
// under a preference key of its own is granted once, at start, and the old key is removed.
class RestoreOldSaveData : public Behaviour {
public:
    std::string oldSaveName;
    // The old key is the bunker's mark: it counts only with a value above 0.
    bool bunker = false;

    void Start() override;
};
