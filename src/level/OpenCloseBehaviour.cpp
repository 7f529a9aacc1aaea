#include "level/OpenCloseBehaviour.h"

#include "ai/NunsManager.h"
#include "platform/core/Transform.h"

void OpenCloseBehaviour::Touched(bool byPlayer, bool, ZombieBehaviour*) {
    if (state == openState::CLOSED_BY_MACHINE_CODE && !byPlayer) state = openState::CLOSED;
    if (state == openState::CLOSED) state = openState::OPENED;
    else if (state == openState::OPENED) state = openState::CLOSED;
    else return;
    Pose();
    if (byPlayer && type == objectType::DOOR) NunsManager::OnDoorUsedByPlayer(this);
}

void OpenCloseBehaviour::Pose() {
    Transform& t = trans ? trans->transform() : transform();
    t.SetLocalEulerAngles(IsOpen() ? rotationOpened : rotationClosed);
}
