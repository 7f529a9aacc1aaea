#pragma once
// Private to src/platform/physics: handing a physics message to the components of an object.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// Calls `fn` on every live component of `go` (enabled or not) while the object is active; copies the list first,
// since handlers may add or remove components. A list of a few components is copied onto the stack: a step
// hands out hundreds of messages.
template <class Fn>
void SendToObject(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) return;
    using Entry = std::pair<Component*, std::shared_ptr<LifeToken>>;
    constexpr size_t kOnStack = 8;
    const auto& components = go->components();
    std::array<Entry, kOnStack> few;
    std::vector<Entry> many;
    Entry* list = few.data();
    if (components.size() > kOnStack) {
        many.resize(components.size());
        list = many.data();
    }
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) list[i] = {components[i].get(), components[i]->lifeToken()};
    for (size_t i = 0; i < n; ++i) {
        auto& [c, life] = list[i];
        if (!life->alive || c->IsDestroying()) continue;
        fn(c);
    }
}
