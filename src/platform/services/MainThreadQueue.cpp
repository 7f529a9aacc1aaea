/*
 * Keeps posted callbacks under a mutex and runs them outside it.
 */
#include "platform/services/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that callbacks run unlocked and may call Post().
        due.swap(pending_);
    }
    for (auto& fn : due) fn();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}
