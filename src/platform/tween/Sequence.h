#pragma once
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// Tweens and calls laid out on one timeline, played as one tween (Tweens::Sequence() makes one).
// Build it in the frame that made it: once it has started it takes no more entries. A tween put in a
// sequence is driven by it alone; its start value is read when the sequence reaches it, so a tween
// appended after another starts where that one ended. Loops and yoyos of the sequence replay the
// whole timeline; each call runs once a loop, when the play reaches its time in either direction.
// Settings of a tween are made before it is put in a sequence.
class Sequence : public Tween {
public:
    Sequence();

    // At the end of the timeline.
    SequencePtr Append(const TweenPtr& tween);
    // At the start time of the entry added last.
    SequencePtr Join(const TweenPtr& tween);
    // At `time` seconds from the sequence's start.
    SequencePtr Insert(float time, const TweenPtr& tween);
    // Lengthens the timeline by `seconds`.
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback fn);
    SequencePtr InsertCallback(float time, TweenCallback fn);

protected:
    void ApplyAt(float time, int loop) override;
    void RewindValues() override;
    void OnKilled() override;

private:
    struct Entry {
        float start;
        TweenPtr tween;       // or a call
        TweenCallback call;
        bool called = false;  // in the current loop
    };
    bool CanAdd(const TweenPtr& tween) const;
    void Place(float time, const TweenPtr& tween);
    void NewLoop(int loop);
    void MoveTo(float time);

    std::vector<Entry> entries_;
    float lastStart_ = 0;  // of the entry added last
    int currentLoop_ = 0;
    float position_ = 0;   // in the current loop
};
