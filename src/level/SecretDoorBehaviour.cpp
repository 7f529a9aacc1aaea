/*
 * Puts conditions in front of the base class's touch, and once they hold also enables the museum's
 * spawn. During a cut-scene it first sets the swing's curve, time and angle.
 */
#include "level/SecretDoorBehaviour.h"

#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "screens/CinematicsManager.h"

namespace {
constexpr float kCutSceneSwing = 2.0f;       // s
constexpr float kCutSceneOpenAngle = -60.0f;  // degrees about the up axis
}  // namespace

void SecretDoorBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    if (CinematicsManager::Showing()) {
        openCurve = firstOpenCurve;
        actionTime = kCutSceneSwing;
        rotationOpened = {0, kCutSceneOpenAngle, 0};
    }
    // OPENING counts as away, so the door need not wait for the bar to finish its swing; a missing
    // bar counts as still across.
    const bool barAway = woodLocker && (woodLocker->state == openState::OPENED || woodLocker->state == openState::OPENING);
    MuseumBehaviour* museum = MuseumBehaviour::instance;
    // A missing museum or button refuses the touch just as an unlit picture or an unused button
    // does.
    if (!barAway || !museum || museum->turnedOnLights <= 0 || !buttonBehaviour || !buttonBehaviour->touched) return;
    OpenCloseBehaviour::Touched(byPlayer, child, nun);
    museum->EnableSpawn();
}
