#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent game-services sign-in service. So far the fields and replies the game server client
// uses; the sign-in client and its states arrive with the platform services.
class SocialManager : public Behaviour {
public:
    static inline InstanceSlot<SocialManager> instance;

    // The signed-in game-services account; empty when none.
    std::string providerId;
    std::string providerUserName;
    // What the game-services client gives for the signed-in user, sent with an account link. The
    // two codes are secrets: never logged.
    std::string serverAuthCode;
    std::string idToken;
    std::string avatarUrl;

    // The server says the install's record is linked, or is not.
    void OnAccountAlreadyLinked();
    void OnAccountNotLinked();
    // The sign-in button; also armed by name 1 s after an install's first unlinked login reply.
    void OnClickLogin();
    void OnUnlinkSuccess();
    void OnUnlinkFailed();

    void Awake() override;
};
