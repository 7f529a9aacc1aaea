/*
 * Plays a clip as a small state machine: Prepare, Play and Stop only set the state, while Update
 * moves it on and raises the events.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

void VideoPlayer::Prepare() {
    if (state_ == State::Playing) return;
    state_ = State::Preparing;
    time_ = 0;
}

void VideoPlayer::Play() {
    // From Idle, Play prepares first; after Failed it does nothing until Prepare or Stop has been
    // called.
    if (state_ == State::Idle) Prepare();
    if (state_ == State::Prepared) state_ = State::Playing;
    // Play while still preparing starts as soon as it is prepared.
    if (state_ == State::Preparing) playWhenPrepared_ = true;
}

void VideoPlayer::Stop() {
    state_ = State::Idle;
    playWhenPrepared_ = false;
    time_ = 0;
}

void VideoPlayer::Update() {
    switch (state_) {
        case State::Preparing:
            if (clip.length <= 0.0f) {
                state_ = State::Failed;
                std::string error = "video clip \"" + clip.name + "\" has no frames";
                Log::Debug("VideoPlayer", error);
                errorReceived.Invoke(this, error);
                return;
            }
            state_ = State::Prepared;
            prepareCompleted.Invoke(this);
            // The handler may have called Stop, so the state is looked at again.
            if (playWhenPrepared_ && state_ == State::Prepared) state_ = State::Playing;
            playWhenPrepared_ = false;
            return;
        case State::Playing:
            time_ += Time::unscaledDeltaTime();
            if (time_ >= clip.length) {
                time_ = clip.length;
                // Set before the event, since Prepare, which rewinds, does nothing while Playing.
                state_ = State::Prepared;
                loopPointReached.Invoke(this);
            }
            return;
        default: return;
    }
}
