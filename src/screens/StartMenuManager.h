#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Text;

// The main menu (scene 2). So far the two labels the game server client writes; the menu arrives
// with the screens.
class StartMenuManager : public Behaviour {
public:
    static inline InstanceSlot<StartMenuManager> instance;

    Ref<Text> logText;        // debug label: a short note after a login
    Ref<Text> playerIDLabel;

    // Shows ServerManager::playerID, or "-" while it is -1.
    void UpdatePlayerID();
    // The sign-in button's state: signed in to the game services, or not. The button reads
    // `signedIn` when it is drawn.
    void OnConnectedToProvider() { signedIn = true; }
    void OnDisconnectedFromProvider() { signedIn = false; }
    bool signedIn = false;

    void Awake() override;
    void OnDestroy() override;
};
