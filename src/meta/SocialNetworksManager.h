#pragma once
#include "platform/core/Behaviour.h"

// The main menu's follow-us window. So far it only says that it was asked to open; the window and
// its links arrive with the offers.
class SocialNetworksManager : public Behaviour {
public:
    void OpenWindow();
};
