/*
 * Implements a handle that shares ownership of a voice and passes work on to the manager owning
 * it. Reads of stored values work on an ended voice too, while operations first go through Live
 * and do nothing when it returns null.
 */
#include "platform/audio/PlayingSound.h"

#include <algorithm>

#include "platform/audio/SoundManager.h"
#include "platform/audio/SoundVoice.h"

namespace {
// The text getters return references, so an empty handle needs a string that outlives the call.
const std::string kNone;
}

// A voice that has ended never reaches its manager again, so a handle may outlive the manager.
SoundVoice* PlayingSound::Live() const { return voice_ && !voice_->finished && voice_->owner ? voice_.get() : nullptr; }

const std::string& PlayingSound::group() const { return voice_ ? voice_->group : kNone; }
const std::string& PlayingSound::variation() const { return voice_ ? voice_->variation : kNone; }
const std::string& PlayingSound::bus() const { return voice_ ? voice_->bus : kNone; }
float PlayingSound::volume() const { return voice_ ? voice_->volume : 0.0f; }
bool PlayingSound::IsPlaying() const { return voice_ && !voice_->finished; }
bool PlayingSound::IsPaused() const { return IsPlaying() && voice_->paused; }

float PlayingSound::audibleVolume() const { return Live() ? voice_->owner->AudibleVolume(*voice_) : 0.0f; }

void PlayingSound::Stop() {
    if (Live()) voice_->owner->StopVoice(*voice_);
}

void PlayingSound::SetVolume(float volume) {
    if (!Live()) return;
    // A level set directly ends a running fade, which would otherwise overwrite it, and cancels a
    // pending stop.
    voice_->fade.active = false;
    voice_->stopAfterFade = false;
    voice_->volume = std::max(0.0f, volume);
}

void PlayingSound::FadeTo(float volume, float seconds) {
    if (!Live()) return;
    if (seconds <= 0.0f) {
        SetVolume(volume);
        return;
    }
    // A new fade also revokes an earlier FadeOutAndStop, so the voice survives reaching its
    // target.
    voice_->stopAfterFade = false;
    voice_->fade.Start(voice_->volume, std::max(0.0f, volume), seconds);
}

void PlayingSound::FadeOutAndStop(float seconds) {
    if (!Live()) return;
    if (seconds <= 0.0f) {
        Stop();
        return;
    }
    voice_->fade.Start(voice_->volume, 0.0f, seconds);
    voice_->stopAfterFade = true;
}

void PlayingSound::Pause() {
    if (Live()) voice_->owner->SetVoicePaused(*voice_, true);
}

void PlayingSound::Unpause() {
    if (Live()) voice_->owner->SetVoicePaused(*voice_, false);
}
