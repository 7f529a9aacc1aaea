#include "platform/core/ComponentRoster.h"

#include <algorithm>
#include <climits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Scenes are loaded one after another (their handles grow); the persistent one comes last.
int SceneRank(const Scene* s) {
    if (!s) return INT_MAX;
    return s->buildIndex() == SceneManager::kPersistentIndex ? INT_MAX - 1 : s->handle();
}
}  // namespace

ComponentRoster::Order ComponentRoster::OrderOf(const Component& c) {
    return {SceneRank(c.gameObject_->scene_), c.gameObject_->order_, c.order_};
}

void ComponentRoster::Join(Component* c) {
    if (c->rosterIndex_ >= 0) return;
    // Nothing may read a roster for long (headless, nothing reads what is drawn): once half its slots are
    // left ones, they go before it grows.
    if (holes_ > 0 && static_cast<size_t>(holes_) * 2 >= members_.size()) ClearHoles();
    if (!members_.empty() && sorted_) {
        // Most components join in creation order: only one that comes before the last keeps sorting.
        const Component* last = nullptr;
        for (auto it = members_.rbegin(); it != members_.rend() && !last; ++it) last = *it;
        if (last && OrderOf(*c) < OrderOf(*last)) sorted_ = false;
    }
    c->rosterIndex_ = static_cast<int>(members_.size());
    members_.push_back(c);
}

void ComponentRoster::Leave(Component* c) {
    if (c->rosterIndex_ < 0) return;
    members_[static_cast<size_t>(c->rosterIndex_)] = nullptr;
    c->rosterIndex_ = -1;
    ++holes_;
}

void ComponentRoster::ClearHoles() {
    std::erase(members_, nullptr);
    holes_ = 0;
    for (size_t i = 0; i < members_.size(); ++i) members_[i]->rosterIndex_ = static_cast<int>(i);
}

const std::vector<Component*>& ComponentRoster::members() {
    if (holes_ > 0) ClearHoles();
    if (!sorted_ || epoch_ != orderEpoch_) {
        std::sort(members_.begin(), members_.end(),
                  [](const Component* a, const Component* b) { return OrderOf(*a) < OrderOf(*b); });
        for (size_t i = 0; i < members_.size(); ++i) members_[i]->rosterIndex_ = static_cast<int>(i);
        sorted_ = true;
        epoch_ = orderEpoch_;
    }
    return members_;
}
