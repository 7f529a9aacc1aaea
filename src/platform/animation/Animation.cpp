/*
 * Turns frame time into poses and event calls for the clips held by name. Within Advance,
 * StepState moves each state's time and fade and collects the events crossed, RunQueue starts a
 * queued clip that is due, Pose blends the enabled states into the transforms, and Dispatch calls
 * the handlers. lead_ points into states_ without owning, so code that drops a state must clear it
 * first. Queue entries hold names instead of pointers and are looked up again when their turn
 * comes.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/ClipFile.h"
#include "platform/animation/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace {

constexpr const char* kLog = "Animation";
// A looping clip fires the events of at most this many passes in one frame (a short clip at high speed
// after a long frame); the time still moves on by the whole step.
constexpr int kMaxPassesPerFrame = 8;

}  // namespace

// wrapMode is declared before clip_ in the class, so it is read from the clip before the move
// empties the pointer.
AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip)
    : wrapMode(clip->wrapMode), clip_(std::move(clip)) {}

// ---- clips ----

void Animation::AddClip(std::shared_ptr<const AnimationClip> c) {
    // Written as !(length > 0) so that NaN is refused too; stepping and posing take fmod by the
    // length and need it above 0.
    if (!c || c->name.empty() || !(c->length > 0)) {
        Log::Debug(kLog, "a clip without a name or length was not added to '" + gameObject()->name + "'");
        return;
    }
    for (auto& s : states_)
        if (s->name() == c->name) {
            // A replaced clip gets a fresh, stopped state at time 0, even if the old one was
            // playing; lead_ must let go before the old state is freed.
            if (lead_ == s.get()) lead_ = nullptr;
            s = std::make_unique<AnimationState>(std::move(c));
            return;
        }
    states_.push_back(std::make_unique<AnimationState>(std::move(c)));
}

bool Animation::AddClips(const std::string& setName) {
    std::shared_ptr<const ClipSet> set = ClipLibrary::Get(setName);
    if (!set) return false;
    for (const auto& c : set->clips) AddClip(c);
    return true;
}

void Animation::RemoveClip(const std::string& name) {
    std::erase_if(queue_, [&](const Queued& q) { return q.name == name; });
    std::erase_if(states_, [&](const std::unique_ptr<AnimationState>& s) {
        if (s->name() != name) return false;
        if (lead_ == s.get()) lead_ = nullptr;
        return true;
    });
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return &s->clip();
    return nullptr;
}

AnimationState* Animation::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s->name() == name) return s.get();
    return nullptr;
}

// The reference for an unknown name lasts only until the next unknown name replaces spare_. The
// blank clip keeps its default length of 1, so normalizedTime on it does not divide by zero.
AnimationState& Animation::operator[](const std::string& name) {
    if (AnimationState* s = Find(name, "read")) return *s;
    // Writes to the spare land nowhere; it is made afresh so that one caller's writes do not leak to another.
    auto blank = std::make_shared<AnimationClip>();
    blank->name = name;
    spare_ = std::make_unique<AnimationState>(std::move(blank));
    return *spare_;
}

AnimationState* Animation::Find(const std::string& name, const char* operation) {
    AnimationState* s = GetState(name);
    if (!s) Log::Debug(kLog, "'" + gameObject()->name + "' has no clip \"" + name + "\" to " + operation);
    return s;
}

// ---- playing ----

bool Animation::Play() {
    if (clip.empty()) {
        Log::Debug(kLog, "'" + gameObject()->name + "' has no default clip to play");
        return false;
    }
    return Play(clip);
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = Find(name, "play");
    if (!s) return false;
    // Reached only once the name is known, so a wrong name leaves the running clips and the queue
    // as they were.
    queue_.clear();
    for (auto& o : states_)
        if (o.get() != s) StopState(*o);
    Begin(*s);
    s->weight_ = 1;
    s->fadeTarget_ = 1;
    s->fadeRate_ = 0;
    return true;
}

void Animation::CrossFade(const std::string& name, float fadeLength) {
    // Zero, negative and NaN lengths all become a plain Play, which keeps the division below
    // finite.
    if (!(fadeLength > 0)) {
        Play(name);
        return;
    }
    AnimationState* s = Find(name, "cross-fade to");
    if (!s) return;
    queue_.clear();
    // The rate is for a full 0 to 1 fade: a length of 0.5 gives 2 per second. A clip already at
    // weight 0.5 therefore arrives in 0.25 seconds, half the length.
    const float rate = 1.0f / fadeLength;
    for (auto& o : states_) {
        if (o.get() == s || !o->enabled_) continue;
        o->fadeTarget_ = 0;
        o->fadeRate_ = rate;
    }
    // A clip still fading out keeps its present weight and turns round from there, so the pose
    // does not jump.
    if (!s->enabled_) s->weight_ = 0;
    Begin(*s);
    s->fadeTarget_ = 1;
    s->fadeRate_ = s->weight_ < 1 ? rate : 0;
}

void Animation::PlayQueued(const std::string& name) {
    if (!Find(name, "queue")) return;
    queue_.push_back({name, 0});
    // Run at once so that with nothing playing the clip starts now and not at the next frame.
    RunQueue();
}

void Animation::CrossFadeQueued(const std::string& name, float fadeLength) {
    if (!Find(name, "queue")) return;
    queue_.push_back({name, std::max(0.0f, fadeLength)});
    RunQueue();
}

void Animation::Begin(AnimationState& s) {
    s.enabled_ = true;
    // The queue may restart a clip that reached its end in this same frame; with ending_ left set,
    // Advance would stop it again right after the pose.
    s.ending_ = false;
    lead_ = &s;
}

void Animation::StopState(AnimationState& s) {
    s.enabled_ = false;
    s.ending_ = false;
    s.weight_ = 0;
    s.fadeTarget_ = 0;
    s.fadeRate_ = 0;
    s.time = 0;
    if (lead_ == &s) lead_ = nullptr;
}

void Animation::Stop() {
    queue_.clear();
    for (auto& s : states_) StopState(*s);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name, "stop")) StopState(*s);
}

void Animation::Rewind() {
    for (auto& s : states_) s->time = 0;
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name, "rewind")) s->time = 0;
}

bool Animation::IsPlaying(const std::string& name) const {
    for (auto& s : states_)
        if (s->name() == name) return s->enabled_;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled_; });
}

// ---- events ----

void Animation::RegisterAnimationEvent(Component* receiver, const std::string& method, std::function<void()> fn) {
    RegisterAnimationEvent(receiver, method, EventHandler([fn = std::move(fn)](const AnimationEvent&) { fn(); }));
}

void Animation::RegisterAnimationEvent(Component* receiver, const std::string& method, EventHandler fn) {
    if (!receiver || !fn) return;
    std::erase_if(receivers_, [](const Receiver& r) { return !r.receiver; });
    receivers_.push_back({Ref<Component>(receiver), method, std::move(fn)});
}

void Animation::UnregisterAnimationEvents(const Component* receiver) {
    // Entries whose receiver no longer exists are dropped along with those of the given one.
    std::erase_if(receivers_, [&](const Receiver& r) { return !r.receiver || r.receiver.get() == receiver; });
}

void Animation::Dispatch() {
    if (fired_.empty()) return;
    // The batch is moved to a local, so the loop does not depend on fired_ while handlers run, and
    // the next step starts with an empty list.
    std::vector<FiredEvent> fired;
    fired.swap(fired_);
    Ref<Animation> self(this);
    for (const FiredEvent& f : fired) {
        // A handler may have destroyed this player or its object.
        if (!self || IsDestroying()) return;
        bool named = false;
        // Goes by index, since a handler may register others and make the vector reallocate.
        for (size_t i = 0; i < receivers_.size(); ++i) {
            if (receivers_[i].method != f.event->functionName) continue;
            // Set before the receiver is checked, so the debug line below is for names with no
            // registration, not for a receiver that is being destroyed.
            named = true;
            Component* c = receivers_[i].receiver.get();
            if (!c || c->IsDestroying()) continue;
            EventHandler fn = receivers_[i].fn;  // the list may change under the call
            fn(*f.event);
            if (!self) return;
        }
        if (!named && Log::IsEnabled(kLog))
            Log::Debug(kLog, "no method \"" + f.event->functionName + "\" for the event of clip \"" + f.clip->name +
                                 "\" on '" + gameObject()->name + "'");
    }
}

// ---- the frame ----

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnEnable() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Add(this);
}

void Animation::OnDisable() {
    if (AnimationSystem* system = AnimationSystem::Current()) system->Remove(this);
}

// The order matters: the queue reads the passEnded_ and ending_ flags that StepState has just set,
// and the pose must already include a clip the queue starts.
void Animation::Advance(float dt) {
    if (IsDestroying()) return;
    for (auto& s : states_) StepState(*s, dt);
    RunQueue();
    Pose();
    // StopState zeroes the weight and Pose skips weight 0, so stopping any earlier would lose the
    // final pose.
    for (auto& s : states_)
        if (s->ending_) StopState(*s);
    // Comes last because a handler may destroy this player; no member is touched after it.
    Dispatch();
}

void Animation::StepState(AnimationState& s, float dt) {
    // Cleared before the enabled check, so that the flag never outlives its frame on a stopped
    // clip.
    s.passEnded_ = false;
    if (!s.enabled_) return;
    if (s.fadeRate_ > 0) {
        const float d = s.fadeRate_ * dt;
        // Lands exactly on the target when less than one step away. At rate 2 and dt 0.1 a step is
        // 0.2: from 0.9 toward 1 the weight becomes 1, not 1.1, and the fade ends.
        if (std::fabs(s.fadeTarget_ - s.weight_) <= d) {
            s.weight_ = s.fadeTarget_;
            s.fadeRate_ = 0;
            // A clip that has faded out stops here, before its time moves, so it fires no events
            // in that frame.
            if (s.weight_ <= 0) {
                StopState(s);
                return;
            }
        } else {
            s.weight_ += s.weight_ < s.fadeTarget_ ? d : -d;
        }
    }
    const float step = s.speed * dt;
    // A clip with speed 0 still fades above but crosses no events.
    if (step == 0) return;
    const AnimationClip& c = *s.clip_;
    const float len = c.length;
    std::vector<const AnimationEvent*>& crossed = crossed_;
    crossed.clear();
    const float from = s.time;
    const float to = from + step;

    if (s.wrapMode != WrapMode::Loop) {
        if (step > 0 ? to >= len : to <= 0) {
            const float end = step > 0 ? len : 0;
            // A ClampForever clip held at its end comes through here each frame; its last events
            // and passEnded_ must not be raised again.
            const bool already = step > 0 ? from >= len : from <= 0;
            if (!already) {
                c.EventsCrossed(from, end, true, crossed);
                s.passEnded_ = true;
            }
            // A clip that plays once shows its last pose in this frame and stops after it.
            s.time = end;
            s.ending_ = s.wrapMode == WrapMode::Once;
        } else {
            // The end is left out because the next frame starts from it: an event exactly at `to`
            // fires then, and only once.
            c.EventsCrossed(from, to, false, crossed);
            s.time = to;
        }
    } else if (step > 0) {
        // With length 1, time 2.75 and step 1.5: local is 0.75, so the passes cover [0.75, 1],
        // then [0, 1], then [0, 0.25), and the time becomes 4.25. The stored time is not wrapped,
        // which lets normalizedTime count passes.
        float local = std::fmod(from, len);
        if (local < 0) local += len;
        float left = step;
        for (int pass = 0; left > 0; ++pass) {
            if (local + left < len) {
                if (pass < kMaxPassesPerFrame) c.EventsCrossed(local, local + left, false, crossed);
                break;
            }
            if (pass < kMaxPassesPerFrame) c.EventsCrossed(local, len, true, crossed);
            s.passEnded_ = true;
            left -= len - local;
            local = 0;
        }
        s.time = to;
    } else {
        // With length 1, time 0.25 and step -0.5: the first pass runs from 0.25 down to 0, the
        // second from 1 down to just above 0.75, and the time becomes 0.75. Backwards the stored
        // time stays within one pass, above 0 and up to the length.
        float local = std::fmod(from, len);
        if (local < 0) local += len;
        if (local == 0 && from != 0) local = len;  // at a pass's end, not its start
        float left = -step;
        for (int pass = 0; left > 0; ++pass) {
            if (local - left > 0) {
                if (pass < kMaxPassesPerFrame) c.EventsCrossed(local, local - left, false, crossed);
                local -= left;
                break;
            }
            if (pass < kMaxPassesPerFrame) c.EventsCrossed(local, 0, true, crossed);
            s.passEnded_ = true;
            left -= local;
            local = len;
        }
        s.time = local;
    }
    // Each entry shares ownership of the clip, so the event pointer stays valid even if an earlier
    // handler removes that clip.
    for (const AnimationEvent* e : crossed) fired_.push_back({s.clip_, e});
}

// Starts entries from the front for as long as they are due, and drops names that are no longer
// held.
void Animation::RunQueue() {
    while (!queue_.empty()) {
        const Queued next = queue_.front();
        AnimationState* s = GetState(next.name);
        if (!s) {
            queue_.erase(queue_.begin());
            continue;
        }
        bool due = !lead_ || !lead_->enabled_ || lead_->passEnded_ || lead_->ending_;
        // Clip time left is divided by speed to get real seconds. Length 2, time 1.5 and speed 2
        // leave 0.5 of the clip, or 0.25 seconds, so a fade of 0.3 is due.
        if (!due && next.fadeLength > 0 && lead_->speed != 0) {
            const float left = lead_->speed > 0 ? lead_->length() - std::fmod(lead_->time, lead_->length())
                                                : std::fmod(lead_->time, lead_->length());
            due = left / std::fabs(lead_->speed) <= next.fadeLength;
        }
        if (!due) return;
        queue_.erase(queue_.begin());
        // Play and CrossFade both clear queue_, so the entries still waiting are set aside and put
        // back afterwards.
        std::vector<Queued> rest;
        rest.swap(queue_);
        // A looping clip queued behind itself runs on without a jump; otherwise the clip starts at
        // 0, or at its end when its speed is negative.
        if (s != lead_ || !s->enabled_ || s->ending_) s->time = s->speed < 0 ? s->length() : 0;
        if (next.fadeLength > 0)
            CrossFade(next.name, next.fadeLength);
        else
            Play(next.name);
        queue_ = std::move(rest);
        // The clip just started is the one the rest of the queue waits for.
        lead_ = s;
        // If the same clip was queued again, its flag from this frame would make the next entry
        // due at once.
        s->passEnded_ = false;
    }
}

// ---- the pose ----

void Animation::Rebind() {
    // States hold indices into bindings_, so both must be reset together; Pose binds each state
    // again when it next needs it.
    bindings_.clear();
    for (auto& s : states_) s->bound_ = false;
}

// Clips that move the same path share one Binding, which is where their weighted values add up. A
// path that was not found keeps its entry too, so it is looked up and logged once until Rebind.
void Animation::Bind(AnimationState& s) {
    s.bindings_.clear();
    for (const TransformTrack& track : s.clip_->tracks) {
        int found = -1;
        for (size_t i = 0; i < bindings_.size(); ++i)
            if (bindings_[i].path == track.path) found = static_cast<int>(i);
        if (found < 0) {
            Binding b;
            b.path = track.path;
            Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
            if (t)
                b.target = t->gameObject();
            else
                Log::Debug(kLog, "clip \"" + s.name() + "\" moves \"" + track.path + "\", which '" + gameObject()->name +
                                     "' does not have");
            found = static_cast<int>(bindings_.size());
            bindings_.push_back(std::move(b));
        }
        s.bindings_.push_back(bindings_[static_cast<size_t>(found)].target ? found : -1);
    }
    s.bound_ = true;
}

void Animation::Sample() { Pose(); }

// Blends each channel as a weighted average. Weights 0.5 and 0.25 with x at 2 and 8 sum to 3;
// divided by 0.75 that gives 4, so the weights need not add up to 1 during a fade.
void Animation::Pose() {
    bool any = false;
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled_ || s.weight_ <= 0) continue;
        if (!s.bound_) Bind(s);
        const float len = s.length();
        float t = s.time;
        if (s.wrapMode == WrapMode::Loop) {
            t = std::fmod(t, len);
            if (t < 0) t += len;
        } else {
            t = std::clamp(t, 0.0f, len);
        }
        const float w = s.weight_;
        const auto& tracks = s.clip_->tracks;
        for (size_t i = 0; i < tracks.size(); ++i) {
            if (s.bindings_[i] < 0) continue;
            Binding& b = bindings_[static_cast<size_t>(s.bindings_[i])];
            const TransformTrack& tr = tracks[i];
            if (!tr.position.empty()) {
                b.position += TransformTrack::Evaluate(tr.position, t) * w;
                b.positionWeight += w;
            }
            if (!tr.rotation.empty()) {
                Quaternion q = TransformTrack::Evaluate(tr.rotation, t);
                // q and -q are the same rotation, but opposite signs would cancel in the sum, so q
                // is flipped to the side of what is already there.
                if (Quaternion::Dot(b.rotation, q) < 0) q = {-q.x, -q.y, -q.z, -q.w};
                b.rotation = {b.rotation.x + q.x * w, b.rotation.y + q.y * w, b.rotation.z + q.z * w,
                              b.rotation.w + q.w * w};
                b.rotationWeight += w;
            }
            if (!tr.scale.empty()) {
                b.scale += TransformTrack::Evaluate(tr.scale, t) * w;
                b.scaleWeight += w;
            }
            any = true;
        }
    }
    if (!any) return;
    for (Binding& b : bindings_) {
        GameObject* go = b.target.get();
        if (go) {
            Transform& tf = go->transform();
            // A channel that no playing clip has keys for keeps its present value.
            if (b.positionWeight > 0) tf.localPosition = b.position / b.positionWeight;
            if (b.rotationWeight > 0) tf.localRotation = b.rotation.normalized();
            if (b.scaleWeight > 0) tf.localScale = b.scale / b.scaleWeight;
        }
        // Reset even when the target is gone, because the next call adds onto these sums.
        b.position = b.scale = Vector3::zero();
        b.rotation = {0, 0, 0, 0};
        b.positionWeight = b.rotationWeight = b.scaleWeight = 0;
    }
}
