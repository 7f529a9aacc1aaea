/*
 * Passes a touch on to the keypad of the parent object, chosen by the key's number, and animates
 * the key.
 */
#include "chapters/RoomCodeButtonBehaviour.h"

#include "chapters/RoomCodeBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void RoomCodeButtonBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    Transform* parent = transform().parent();
    RoomCodeBehaviour* keypad = parent ? parent->gameObject()->GetComponent<RoomCodeBehaviour>() : nullptr;
    if (keypad) {
        if (number >= 0 && number <= 9) keypad->OnPressButton(number);
        else if (number == kClear) keypad->OnPressRemoveButton();
        else if (number == kAccept) keypad->OnPressAcceptButton();
    }
    // Outside the keypad test, so a key with no keypad or an unknown number still moves: in by 0.2
    // s, back out by 0.5 s.
    Tweens::DOLocalMoveX(&transform(), kPressedX, 0.2f);
    Tweens::DOLocalMoveX(&transform(), kRestX, 0.3f)->SetDelay(0.2f);
}
