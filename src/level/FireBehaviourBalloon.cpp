/*
 * Passes each way of catching fire to the one balloon instance, and does nothing without it.
 */
#include "level/FireBehaviourBalloon.h"

#include "chapters/BalloonBehaviour.h"

void FireBehaviourBalloon::Light() {
    if (BalloonBehaviour* balloon = BalloonBehaviour::instance) balloon->StartBurn();
}

void FireBehaviourBalloon::OnRestored() {
    if (BalloonBehaviour* balloon = BalloonBehaviour::instance) balloon->StopBurn();
}
