/*
 * Passes a touch on to the linked item, if there is one, and deactivates its own object in either
 * case.
 */
#include "player/UnderWearBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/TakeableObject.h"

void UnderWearBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour*) {
    if (totakeItem)
        totakeItem->Touched(byPlayer, trapPlayer, nullptr);
    else
        Log::Debug("UnderWearBehaviour", "\"" + gameObject()->name + "\" hides nothing");
    gameObject()->SetActive(false);
}
