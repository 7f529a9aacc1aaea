#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

// A video clip. The game ships no video files: a clip is a name and a length, played as time.
struct VideoClip {
    std::string name;
    float length = 0.0f;  // seconds; a clip of no length cannot be prepared
};

// Plays one clip in real time (pausing the game does not stop it), raising prepared, end-reached
// and error events as a video decoder would.
class VideoPlayer : public Component {
public:
    VideoClip clip;
    Event<VideoPlayer*> prepareCompleted;
    Event<VideoPlayer*> loopPointReached;
    Event<VideoPlayer*, const std::string&> errorReceived;

    // Prepares the clip; the prepared (or error) event comes on the next frame.
    void Prepare();
    void Play();
    void Stop();
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing; }
    bool isPlaying() const { return state_ == State::Playing; }
    double time() const { return time_; }

    void Update() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing, Failed };
    State state_ = State::Idle;
    double time_ = 0;
    bool playWhenPrepared_ = false;
};
