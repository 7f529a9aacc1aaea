#pragma once
#include <string>
#include <vector>

#include "meta/EasterEggData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The name eggs of the game scene: a player name that matches an egg shows its item and gives the
// blackboard its texts. Once active, an egg stays active for the run.
class EasterEggsManager : public Behaviour {
public:
    static inline InstanceSlot<EasterEggsManager> instance;
    static constexpr float kReleaseHeight = 1.2f, kReleaseAhead = 0.2f;  // metres from the camera

    std::vector<EasterEggData> easterEggs;
    // The level gives the eggs' items as a list in egg order; they join their records at Awake.
    std::vector<Ref<GameObject>> eggItems;
    // And their blackboard texts as one list, eggTextCounts[i] of them for egg i, in egg order.
    std::vector<int> eggTextCounts;
    std::vector<std::string> eggTexts;
    const EasterEggData* currentData = nullptr;
    bool usingEasterEgg = false;

    // Looks the name up exactly (the caller lowers its case) and wakes its egg.
    bool IsEasterEgg(const std::string& name);
    // At the player's death: an egg item the player took falls again in front of the camera.
    void ReleaseItemOnDead();

    void Awake() override;
    void OnDestroy() override;
};
