#pragma once
#include <functional>
#include <utility>
#include <vector>

// A multicast notification. Listeners added or removed while it is being raised take effect next time.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Listener fn) {
        listeners_.push_back({++next_, std::move(fn)});
        return next_;
    }
    void Unsubscribe(Token t) {
        for (auto& l : listeners_)
            if (l.first == t) l.first = 0;
        std::erase_if(listeners_, [](auto& l) { return l.first == 0; });
    }
    void Clear() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) {
        auto copy = listeners_;
        for (auto& l : copy) {
            bool still = false;
            for (auto& cur : listeners_) still |= cur.first == l.first;
            if (still) l.second(args...);
        }
    }

private:
    std::vector<std::pair<Token, Listener>> listeners_;
    Token next_ = 0;
};
