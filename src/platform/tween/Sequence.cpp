/*
 * Plays a list of tweens and calls as a single tween. The building methods store entries with a
 * start time and stretch duration_; once the base class has started the sequence, ApplyAt turns
 * its time into a place on the timeline and MoveTo drives the entries there. Entries stay in the
 * order they were added, not sorted by time, and that order decides which one writes a shared
 * value last. A change of loop first resets the entries, so their callbacks can run again.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Log.h"

Sequence::Sequence() : Tween(0, Ease::Linear) {}

bool Sequence::CanAdd(const TweenPtr& tween) const {
    if (started_) {
        Log::Debug("Sequence", "an entry added after the sequence started is ignored");
        return false;
    }
    // Intervals and calls pass null, as for them just the started check matters.
    if (!tween) return true;
    if (tween.get() == this || tween->parent_ || tween->started_ || !tween->active_) {
        Log::Debug("Sequence", "a tween that is nested, started or ended cannot join a sequence");
        return false;
    }
    return true;
}

void Sequence::Place(float time, const TweenPtr& tween) {
    time = std::max(0.0f, time);
    // Must be set before TimelineLength below: a nested endless tween then counts as one loop,
    // where otherwise the sequence's duration would become infinite.
    tween->parent_ = this;
    entries_.push_back({time, tween, nullptr});
    lastStart_ = time;
    // A tween of 1 s with a delay of 0.5 s placed at 1.5 in a 2 s timeline stretches it to 3 s;
    // one that ends earlier leaves it alone.
    duration_ = std::max(duration_, time + static_cast<float>(tween->TimelineLength()));
}

SequencePtr Sequence::Append(const TweenPtr& tween) {
    if (tween && CanAdd(tween)) Place(duration_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Join(const TweenPtr& tween) {
    if (tween && CanAdd(tween)) Place(lastStart_, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::Insert(float time, const TweenPtr& tween) {
    if (tween && CanAdd(tween)) Place(time, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanAdd(nullptr) && seconds > 0) {
        // The gap counts as an entry for Join: after a 1 s interval on a 2 s timeline, Join places
        // at 2 and Append at 3.
        lastStart_ = duration_;
        duration_ += seconds;
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

// Takes no time, so a tween appended next starts at the same moment.
SequencePtr Sequence::AppendCallback(TweenCallback fn) { return InsertCallback(duration_, std::move(fn)); }

SequencePtr Sequence::InsertCallback(float time, TweenCallback fn) {
    if (CanAdd(nullptr) && fn) {
        time = std::max(0.0f, time);
        entries_.push_back({time, nullptr, std::move(fn)});
        lastStart_ = time;
        duration_ = std::max(duration_, time);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

void Sequence::ApplyAt(float time, int loop) {
    // Comes before the move, so that MoveTo sees cleared flags and the right position.
    if (loop != currentLoop_) NewLoop(loop);
    // An ease on the sequence bends its whole timeline.
    MoveTo(duration_ > 0 ? EasedFraction(time) * duration_ : 0.0f);
}

void Sequence::NewLoop(int loop) {
    currentLoop_ = loop;
    for (auto& e : entries_) {
        e.called = false;
        // Lets the nested tween run its OnComplete again; in a yoyo no Rewind follows that would
        // clear this.
        if (e.tween) e.tween->completed_ = false;
    }
    // A yoyo turns round where the last loop ended; the other kinds play the timeline from its start.
    if (loopType_ != LoopType::Yoyo) RewindValues();
}

void Sequence::RewindValues() {
    // Last to first, so where several entries move the same value, the earliest one's start value
    // is what remains.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        it->called = false;
        if (it->tween && it->tween->active_) it->tween->Rewind();
    }
    position_ = 0;
}

void Sequence::MoveTo(float time) {
    // Judged against the previous position, before it is overwritten; standing still counts as
    // forward.
    bool forward = time >= position_;
    position_ = time;
    auto step = [&](Entry& e) {
        // A callback run by an earlier entry may have killed the sequence.
        if (!active_) return;
        if (e.tween) {
            if (!e.tween->active_) return;
            if (e.tween->TargetLost()) {
                e.tween->EndQuietly();
                return;
            }
            // Changes to the entry's own time. At 1.5 s an entry starting at 2 gets -0.5, which
            // Goto ignores while that tween has not started.
            e.tween->Goto(static_cast<double>(time) - e.start);
            return;
        }
        // Each call runs once a loop, when the play reaches its time.
        bool reached = forward ? e.start <= time : e.start >= time;
        if (reached && !e.called) {
            e.called = true;
            TweenCallback fn = e.call;
            fn();
        }
    };
    // Backwards, the entries are undone last to first, so the earliest one leaves its value.
    if (forward) {
        for (size_t i = 0; i < entries_.size() && active_; ++i) step(entries_[i]);
    } else {
        for (size_t i = entries_.size(); i-- > 0 && active_;) step(entries_[i]);
    }
}

void Sequence::OnKilled() {
    // Kill refuses a tween that has a parent, so the entries are ended directly, without their
    // OnComplete.
    for (auto& e : entries_)
        if (e.tween) e.tween->EndQuietly();
}
