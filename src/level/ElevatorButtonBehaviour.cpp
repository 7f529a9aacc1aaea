/*
 * A touch reads the lift's state and either shows one of two messages or starts a ride. The button
 * dips in all three cases, but not when no lift is set.
 */
#include "level/ElevatorButtonBehaviour.h"

#include "level/ButtonDip.h"
#include "level/ElevatorBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "screens/MessagesManager.h"

void ElevatorButtonBehaviour::Initialize() {
    TouchableElement::Initialize();
    // Recorded once, before any dip, so that quick presses pass on the true rest position and not
    // a half-pressed one.
    rest_ = transform().localPosition;
}

void ElevatorButtonBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    ElevatorBehaviour* lift = elevator.get();
    if (!lift) return;
    if (lift->busy) {
        MessagesManager::ShowMessage("elevator_on_using");
    } else if (!lift->works) {
        MessagesManager::ShowMessage("elevator_broken");
    } else {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("ascensor_button");
        lift->UseElevator();
    }
    ButtonDip::Play(transform(), rest_);
}
