// Centring and focusing a point of a scrolling list, as the shop's item lists do.
#include <string>
#include <vector>

#include "foundation/ScrollFocusController.h"
#include "foundation/ScrollPoint.h"
#include "support/TestWorld.h"

namespace {

// Points made here report into events by name, so one log shows the order of callbacks across
// several points and the list itself.
class ScrollFocusControllerTest : public TestWorld {
protected:
    ScrollPoint* Point(const std::string& name, Vector2 centred) {
        auto* p = Make(name)->AddComponent<ScrollPoint>();
        p->centeredPosition = centred;
        p->OnFocus.Subscribe([this, name] { events.push_back(name + " focus"); });
        p->OnFocusLost.Subscribe([this, name] { events.push_back(name + " lost"); });
        list->focusPoints.push_back(p);
        return p;
    }

    ScrollFocusController* list = Make("list")->AddComponent<ScrollFocusController>();
    std::vector<std::string> events;
};

TEST_F(ScrollFocusControllerTest, CenterAndFocusMovesTheFocusAndCentresTheList) {
    ScrollPoint* a = Point("a", {0.2f, 0});
    ScrollPoint* b = Point("b", {0.8f, 0});
    list->CurrentFocusPoint.Subscribe([this](const Ref<ScrollPoint>& p) {
        events.push_back("current " + p->gameObject()->name);
    });
    list->CenterAndFocus(a);
    EXPECT_EQ(list->normalizedPosition, Vector2(0.2f, 0));
    list->CenterAndFocus(b);
    EXPECT_EQ(list->normalizedPosition, Vector2(0.8f, 0));
    // The old point loses its focus before the new one gains it, and the list announces the
    // current point last. The first centring has no lost entry because nothing was in focus before
    // it.
    EXPECT_EQ(events, (std::vector<std::string>{"a focus", "current a", "a lost", "b focus", "current b"}));
    EXPECT_EQ(list->CurrentFocusPoint.PropertyValue().get(), b);
}

TEST_F(ScrollFocusControllerTest, ThePointInFocusIsOnlyCentredAgain) {
    ScrollPoint* a = Point("a", {0.3f, 0.6f});
    list->CenterAndFocus(a);
    events.clear();
    int notices = 0;
    // Subscribing after the first centring leaves that change uncounted. The handler must not be
    // called for the value already held, or notices would not stay 0.
    list->CurrentFocusPoint.Subscribe([&](const Ref<ScrollPoint>&) { ++notices; });
    list->normalizedPosition = {0.9f, 0.1f};  // the player scrolled away
    list->CenterAndFocus(a);
    EXPECT_EQ(list->normalizedPosition, Vector2(0.3f, 0.6f));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(notices, 0);
}

TEST_F(ScrollFocusControllerTest, TheListStaysWithinItsEnds) {
    // Each axis is clamped to 0..1 by itself: 1.4 becomes 1 and -0.2 becomes 0.
    ScrollPoint* p = Point("edge", {1.4f, -0.2f});
    list->CenterAndFocus(p);
    EXPECT_EQ(list->normalizedPosition, Vector2(1.0f, 0.0f));
}

TEST_F(ScrollFocusControllerTest, SettingDirtyStoresTheFlagAndCallsTheHandler) {
    auto* p = Make("item")->AddComponent<ScrollPoint>();
    p->SetDirty(true);  // no handler yet
    EXPECT_TRUE(p->Dirty());
    std::vector<bool> seen;
    // The handler reads the flag back from the point, so SetDirty has to store the value before it
    // calls OnDirty. The other order would log the previous values, here true then false.
    p->OnDirty.Subscribe([&](ScrollPoint* point) { seen.push_back(point->Dirty()); });
    p->SetDirty(false);
    p->SetDirty(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
