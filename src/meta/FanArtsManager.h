#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class FanArtBehaviour;

// The fan-art frames of the game scene: at the level's start it asks the game server for the list
// of pictures and gives each frame one of them, chosen at random, each picture at most once.
class FanArtsManager : public Behaviour {
public:
    static inline InstanceSlot<FanArtsManager> instance;

    std::vector<Ref<FanArtBehaviour>> fanArts;  // the frames
    // Picture names not yet used. Only plain file names are kept: each one goes into a download path.
    std::vector<std::string> imagesNames;

    // The "getfanarts" reply: {"fanarts": [names]}.
    void OnGetFanArts(const std::string& reply);
    // The list could not be had: every frame is hidden.
    void OnFailedGetFanArts();
    void LoadNewImages();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
