#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A multicast notification. While it is being raised, a listener added is first called on the next
// raise, and a listener removed (or cleared) is not called again, not even later in the same raise.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Listener fn) {
        listeners_.push_back(std::make_shared<Entry>(Entry{++next_, std::move(fn), false}));
        return next_;
    }
    void Unsubscribe(Token t) {
        std::erase_if(listeners_, [t](const std::shared_ptr<Entry>& l) {
            if (l->token != t) return false;
            l->removed = true;
            return true;
        });
    }
    void Clear() {
        for (auto& l : listeners_) l->removed = true;
        listeners_.clear();
    }
    int Count() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        // A copy, so listeners may subscribe and unsubscribe while being called.
        auto raising = listeners_;
        for (auto& l : raising)
            if (!l->removed) l->fn(args...);
    }

private:
    struct Entry {
        Token token;
        Listener fn;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> listeners_;
    Token next_ = 0;
};
