/*
 * Switches the radio on and off by touch and reports a noise to the nuns whenever it is switched
 * on.
 */
#include "level/RadioBehaviour.h"

#include "ai/NunsManager.h"
#include "platform/audio/SoundManager.h"
#include "screens/MessagesManager.h"

void RadioBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    SoundManager* sound = SoundManager::Instance();
    if (sound && sound->IsSoundGroupPlaying("radio")) {
        sound->StopSoundsOfTransform(transform(), "radio");
        return;
    }
    // Only touches that get past the switch-off count. The fourth makes tries 4, above kPlays, so
    // the message replaces both sound and noise.
    ++tries;
    if (tries > kPlays) {
        MessagesManager::ShowMessage("radio_dont_work");
        return;
    }
    if (sound) sound->PlaySound3DFollowTransform("radio", transform());
    NunsManager::AddNoise(noisePosition ? noisePosition->transform().position() : transform().position(), kLoudness);
}
