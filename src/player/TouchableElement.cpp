/*
 * Start sets the interaction flag and looks up the fire before Initialize, so overrides can read
 * both.
 */
#include "player/TouchableElement.h"

#include "level/FireBehaviourBase.h"
#include "platform/core/GameObject.h"

void TouchableElement::Start() {
    interactuable = startInteractuable;
    if (auto* f = gameObject()->GetComponent<FireBehaviourBase>()) fire = f;
    Initialize();
}
