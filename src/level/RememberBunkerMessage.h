#pragma once
#include "level/PlayerMessageTrigger.h"
#include "platform/core/Ref.h"

class SecretDoorLockerWoodBehaviour;

// Reminds the player leaving the bunker to swing its wooden bar back, while it stands open.
class RememberBunkerMessage : public PlayerMessageTrigger {
public:
    Ref<SecretDoorLockerWoodBehaviour> lockDoor;

    RememberBunkerMessage() : PlayerMessageTrigger("tip_close_bunker", false) {}

protected:
    bool Due() const override;
};
