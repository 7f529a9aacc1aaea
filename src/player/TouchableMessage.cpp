/*
 * Answers a touch from anyone alike, since the arguments are ignored; message and sound are
 * decided separately, so either can come without the other.
 */
#include "player/TouchableMessage.h"

#include "level/PictureBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "screens/MessagesManager.h"

void TouchableMessage::Touched(bool, bool, ZombieBehaviour*) {
    if (!key.empty()) {
        if (auto* picture = gameObject()->GetComponent<PictureBehaviour>()) picture->OnReadMessage();
        MessagesManager::ShowMessage(key, seconds);
    }
    if (playSound)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint(sound, transform().position(), 1.0f);
}
