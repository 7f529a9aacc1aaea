#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

class ElevatorBehaviour;

// The crafting lift's call button: a working, idle lift starts a ride; a broken or busy one says so.
class ElevatorButtonBehaviour : public TouchableElement {
public:
    Ref<ElevatorBehaviour> elevator;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;

private:
    Vector3 rest_;  // the button's local position at creation
};
