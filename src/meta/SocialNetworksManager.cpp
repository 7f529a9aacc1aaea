#include "meta/SocialNetworksManager.h"

#include "platform/core/Log.h"

void SocialNetworksManager::OpenWindow() { Log::Debug("SocialNetworksManager", "follow-us window asked to open (not built yet)"); }
