#include "chapters/TvAnimationEvents.h"

#include "platform/audio/SoundManager.h"

void TvAnimationEvents::PopUpTV() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("tv_popup", transform().position());
}
