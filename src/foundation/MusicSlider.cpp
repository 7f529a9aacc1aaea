/*
 * Runs the base slider's handling, then applies the value as music volume.
 */
#include "foundation/MusicSlider.h"

#include "platform/audio/SoundManager.h"

void MusicSlider::OnValueChange() {
    CustomSlider::OnValueChange();
    if (SoundManager* sound = SoundManager::Instance()) sound->SetPlaylistMasterVolume(value());
}
