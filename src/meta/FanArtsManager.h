#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The fan-art frames' manager of the game scene. So far only the list the game server sends; the
// frames and their downloads arrive with the meta-game.
class FanArtsManager : public Behaviour {
public:
    static inline InstanceSlot<FanArtsManager> instance;

    // Picture names not yet used. Only plain file names are kept: each one goes into a download path.
    std::vector<std::string> imagesNames;

    // The "getfanarts" reply: {"fanarts": [names]}.
    void OnGetFanArts(const std::string& reply);
    void OnFailedGetFanArts();

    void Awake() override;
    void OnDestroy() override;
};
