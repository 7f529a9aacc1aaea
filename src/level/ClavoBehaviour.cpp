/*
 * A touch pulls the nail only while the players have item 30; otherwise it shows a message and
 * changes nothing. A pulled nail is reported to the boards that are set, then switched off.
 */
#include "level/ClavoBehaviour.h"

#include "level/TrapDoorBlockerBehaviour.h"
#include "level/WoodBlockerBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

void ClavoBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    PlayersManager* players = PlayersManager::instance;
    if (!players || !players->HasObject(kHammer)) {
        MessagesManager::ShowMessage("need_hammer");
        return;
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DAtPoint("remove_nail", transform().position());
    // Each board receives the nail's own object, and hears of it before the nail goes inactive.
    if (blocker) blocker->OnRemovedClavo(gameObject());
    if (laundryWood) laundryWood->OnRemovedClavo(gameObject());
    gameObject()->SetActive(false);
}
