/*
 * Steps the registered players by index, so the list may grow or lose entries while handlers run.
 * Add ignores null and duplicates, and Remove ignores players not listed. Update clears the gaps
 * once its pass is over.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"

AnimationSystem* AnimationSystem::Current() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().animation : nullptr;
}

void AnimationSystem::Add(Animation* player) {
    if (player && std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
}

void AnimationSystem::Remove(Animation* player) {
    auto it = std::find(players_.begin(), players_.end(), player);
    if (it == players_.end()) return;
    // Erasing during the pass would shift later players down, and the index loop would skip one.
    if (updating_)
        *it = nullptr;
    else
        players_.erase(it);
}

// Gaps left during a pass are not counted.
int AnimationSystem::playerCount() const {
    return static_cast<int>(std::count_if(players_.begin(), players_.end(), [](Animation* a) { return a; }));
}

void AnimationSystem::Update(float dt) {
    updating_ = true;
    // Players that join during the pass (a handler enabling one) start with the next frame.
    const size_t n = players_.size();
    for (size_t i = 0; i < n; ++i)
        if (Animation* a = players_[i]) a->Advance(dt);
    updating_ = false;
    std::erase(players_, nullptr);
}
