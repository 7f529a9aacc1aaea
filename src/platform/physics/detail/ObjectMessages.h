#pragma once
// Private to src/platform/physics: handing a physics message to the components of an object.
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Calls `fn` on every live component of `go` (enabled or not) while the object is active; copies the list first,
// since handlers may add or remove components.
template <class Fn>
void SendToObject(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return;
    std::vector<std::pair<Component*, std::shared_ptr<LifeToken>>> list;
    list.reserve(go->components().size());
    for (auto& c : go->components()) list.emplace_back(c.get(), c->lifeToken());
    for (auto& [c, life] : list) {
        if (!life->alive || c->IsDestroying()) continue;
        fn(c);
    }
}
