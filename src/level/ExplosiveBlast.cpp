/*
 * Sets off a carried explosive: kills its holder, makes the explosion and removes the item, in
 * that order.
 */
#include "level/ExplosiveBlast.h"

#include "level/EffectReferences.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"

void ExplosiveBlast::GoOff(TakeableObject& item) {
    MyController* body = PlayersManager::Current();
    // The comparison is by object, so a body holding a different explosive is not killed here.
    if (body && body->Holds() && body->objectOnHand.get() == &item && !body->blocked) body->DieInFire();
    // The position is read while the item still exists.
    if (EffectReferences* effects = EffectReferences::instance) effects->CreateExplosion(item.transform().position());
    item.OnDestroyItem();
}
