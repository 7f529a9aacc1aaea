#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

class GameServicesClient;

// The persistent game-services sign-in: it sets the client up, signs the player in and out, and
// drives the game server's link and unlink requests, whose login replies say whether the server's
// record is linked. The busy states keep a second click from starting a second flow. Without a
// game-services client the button only starts the server login.
class SocialManager : public Behaviour {
public:
    static inline InstanceSlot<SocialManager> instance;

    enum class ProviderState {
        NONE = 0,
        INITIALIZE = 1,
        NOTCONNECTED = 2,
        CONNECTED = 3,
        CONNECTING = 4,
        DISCONNECTING = 5,
        LINKING = 6,
        UNLINKING = 7,
        LINKED = 8
    };
    static const char* StateName(ProviderState s);

    // The signed-in game-services account; empty when none.
    std::string providerId;
    std::string providerUserName;
    // What the game-services client gives for the signed-in user, sent with an account link. The
    // two codes are secrets: never logged.
    std::string serverAuthCode;
    std::string idToken;
    std::string avatarUrl;

    ProviderState providerState() const { return _providerState; }
    void SetProviderState(ProviderState s);
    bool IsBusy() const;

    // The server says the install's record is linked, or is not.
    void OnAccountAlreadyLinked();
    void OnAccountNotLinked();
    void OnAuthenticatedWithProvider();
    // The sign-in button; also armed by name 1 s after an install's first unlinked login reply.
    void OnClickLogin();
    void OnUnlinkSuccess();
    void OnUnlinkFailed();
    // The link request ended without a reply of the server (not sent, or lost in transport): the
    // client is signed out, so the next click tries again.
    void OnLinkFailed();
    void Disconnect();
    void ShowLeaderboards();

    void Awake() override;

    // Signs the client out, waits until it says so, then asks the server to unlink.
    Routine DisconnectRoutine();

private:
    static GameServicesClient* Client();
    // The signed-in user's id, name and link codes from the client.
    void TakeAccount();
    void ForgetAccount();

    ProviderState _providerState = ProviderState::NONE;
};
