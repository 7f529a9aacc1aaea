// Multicast notifications whose listeners change while it is being raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

// Checks the order in which an Event calls its listeners, and what happens when a listener changes
// the list during Invoke. Handlers append to a local list or count their calls, and some
// subscribe, unsubscribe or clear the event that is calling them. Subscribe returns the token that
// Unsubscribe needs.
TEST(EventTest, CallsEveryListenerInTheOrderTheySubscribed) {
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, AListenerAddedDuringARaiseIsFirstCalledOnTheNext) {
    Event<> e;
    std::vector<std::string> calls;
    bool added = false;
    e.Subscribe([&] {
        calls.push_back("first");
        // Without the flag each raise would subscribe one more listener.
        if (!added) e.Subscribe([&] { calls.push_back("added"); });
        added = true;
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST(EventTest, AListenerRemovedDuringARaiseIsNotCalledAgainEvenInThatRaise) {
    Event<> e;
    std::vector<std::string> calls;
    // Captured by reference because a handler's token exists only after Subscribe returns; both
    // are set before the first Invoke.
    Event<>::Token second = 0, self = 0;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    self = e.Subscribe([&] {
        calls.push_back("once");
        e.Unsubscribe(self);
    });
    e.Subscribe([&] { calls.push_back("last"); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last"}));
    // "first" now unsubscribes a token that is already gone, which must do no harm.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once", "last", "first", "last"}));
    EXPECT_EQ(e.Count(), 2);
}

TEST(EventTest, ClearingDuringARaiseStopsTheRest) {
    Event<> e;
    int calls = 0;
    e.Subscribe([&] {
        ++calls;
        // Empties the list while one of its own handlers is still running.
        e.Clear();
    });
    e.Subscribe([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.Count(), 0);
}

TEST(EventTest, UnsubscribingAnUnknownTokenChangesNothing) {
    Event<> e;
    int calls = 0;
    e.Subscribe([&] { ++calls; });
    e.Unsubscribe(0);
    e.Unsubscribe(42);
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
