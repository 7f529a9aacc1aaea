#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;
class SocialNetworkItemBehaviour;

// The main menu's follow-us window: a row per page of the game's makers, each paying its coins once.
class SocialNetworksManager : public Behaviour {
public:
    static inline InstanceSlot<SocialNetworksManager> instance;

    Ref<GameObject> window;
    std::vector<Ref<SocialNetworkItemBehaviour>> items;
    Ref<GameObject> alertIcon;  // the menu's badge: some row has not paid yet

    void OpenWindow();
    void CloseWindow();
    void UpdateWindow();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
