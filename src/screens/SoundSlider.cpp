/*
 * Passes each slider change to the master volume, after the base class's own handling.
 */
#include "screens/SoundSlider.h"

#include "platform/audio/SoundManager.h"

void SoundSlider::OnValueChange() {
    CustomSlider::OnValueChange();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMasterVolume(value());
}
