/*
 * Holds the list of running tweens and advances them each frame. Killing just marks a tween as
 * ended; the list is shortened at the end of Update, so callbacks may add or kill tweens during a
 * pass. Tweens that joined a sequence are skipped here, because the sequence drives them.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().tweens : nullptr;
}

void TweenManager::Add(const TweenPtr& tween) {
    if (tween && tween->IsActive()) tweens_.push_back(tween);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    // Collected first, because a completion callback may add tweens and so move the list while it
    // is being walked.
    std::vector<TweenPtr> found;
    for (auto& t : tweens_)
        if (t->IsActive() && !t->parent_ && t->target() == target) found.push_back(t);
    for (auto& t : found) t->Kill(complete);
    return static_cast<int>(found.size());
}

void TweenManager::KillAll(bool complete) {
    std::vector<TweenPtr> all = tweens_;
    for (auto& t : all)
        if (!t->parent_) t->Kill(complete);
}

bool TweenManager::IsTweening(const void* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& t) {
               return t->IsActive() && !t->parent_ && t->target() == target;
           });
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const TweenPtr& t) { return t->IsActive() && !t->parent_; }));
}

void TweenManager::Update(float dt, float unscaledDt) {
    // Tweens made by callbacks during this pass wait for the next frame.
    size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // An index and an own handle stay valid when a callback makes the vector grow.
        TweenPtr t = tweens_[i];
        if (t->parent_) continue;
        t->Advance(t->isUnscaled() ? unscaledDt : dt);
    }
    // Nested tweens can leave the list because their sequence's entry holds them.
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->parent_; });
}
