/*
 * Passes a zone's camera point to the cut-scene manager; a missing zone, point or manager leaves
 * only a debug line.
 */
#include "level/SecurityCamsManager.h"

#include "level/SecurityZone.h"
#include "platform/core/Log.h"
#include "screens/CinematicsManager.h"

void SecurityCamsManager::StartCamera(SecurityZone* zone) {
    CinematicsManager* cinematics = CinematicsManager::instance;
    if (!zone || !zone->camPosition || !cinematics) {
        Log::Debug("SecurityCamsManager", "no camera to show");
        return;
    }
    cinematics->ShowSecurityCamera(zone->camPosition->transform());
}
