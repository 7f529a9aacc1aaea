// Timers armed by name on a behaviour: Invoke, Rearm, InvokeRepeating, CancelInvoke, IsInvoking.
#include <functional>

#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

// Checks timers armed by name on a Host component: when they fire, whether arming a name again
// adds a call or replaces one, and what ends them. Each test gets a fresh fixture with its own
// host and a zero counter. The callbacks from Count() hold the fixture's pointer and add to that
// one counter, so a test arms a timer, moves the clock with Advance in steps of kDt, then reads
// fired. Samples taken next to a due time sit one 0.05 step before or after it, so float rounding
// does not decide the result.
class BehaviourTest : public TestWorld {
protected:
    Host* host = Make("a")->AddComponent<Host>();
    int fired = 0;
    std::function<void()> Count() {
        return [this] { ++fired; };
    }
    static constexpr float kDt = 0.05f;
};

TEST_F(BehaviourTest, InvokeCallsOnceAfterItsDelayOnScaledTime) {
    const struct {
        // The delay is in scaled time, after is not: at scale 0.5, 0.95 s gives 0.475 s, short of
        // the 0.5 delay, and 1.05 s gives 0.525 s.
        float delay, scale, after;
        int fired;
    } cases[] = {
        {0.5f, 1.0f, 0.45f, 0}, {0.5f, 1.0f, 0.55f, 1}, {0.5f, 1.0f, 5.0f, 1}, {0.0f, 1.0f, kDt, 1},
        {0.5f, 0.0f, 5.0f, 0},  {0.5f, 0.5f, 0.95f, 0}, {0.5f, 0.5f, 1.05f, 1},
    };
    for (auto& c : cases) {
        engine().SetTimeScale(c.scale);
        // The cases share one host and some end with their call pending. The first leaves one due
        // 0.05 s later, which would add a second firing to the next case.
        host->CancelInvoke();
        fired = 0;
        host->Invoke("Fire", c.delay, Count());
        // Even a zero delay must not call back from inside Invoke; it waits for a frame.
        EXPECT_EQ(fired, 0);
        Advance(c.after, kDt);
        EXPECT_EQ(fired, c.fired) << "delay " << c.delay << " scale " << c.scale << " after " << c.after;
    }
}

TEST_F(BehaviourTest, InvokeTwiceLeavesTwoPendingAndRearmLeavesOne) {
    const struct {
        const char* what;
        std::function<void(Host*, std::function<void()>)> arm;
        int fired;
    } cases[] = {
        {"Invoke twice", [](Host* h, auto fn) {
             h->Invoke("Fire", 1.0f, fn);
             h->Invoke("Fire", 1.0f, fn);
         }, 2},
        {"Rearm twice", [](Host* h, auto fn) {
             h->Rearm("Fire", 1.0f, fn);
             h->Rearm("Fire", 1.0f, fn);
         }, 1},
        {"Invoke then Rearm", [](Host* h, auto fn) {
             h->Invoke("Fire", 0.5f, fn);
             h->Rearm("Fire", 1.0f, fn);
         }, 1},
        {"Rearm then Invoke", [](Host* h, auto fn) {
             // Invoke does not replace: the call due at 0.5 stays beside the one due at 1.0, so
             // both fire.
             h->Rearm("Fire", 0.5f, fn);
             h->Invoke("Fire", 1.0f, fn);
         }, 2},
        {"Rearm leaves other names", [](Host* h, auto fn) {
             h->Invoke("Other", 1.0f, fn);
             h->Rearm("Fire", 1.0f, fn);
         }, 2},
    };
    for (auto& c : cases) {
        fired = 0;
        c.arm(host, Count());
        Advance(0.75f, kDt);
        // The Rearm of "Invoke then Rearm" replaced the call due at 0.5.
        if (std::string(c.what) == "Invoke then Rearm") {
            EXPECT_EQ(fired, 0);
        }
        // Reaches 1.25 s, past every due time in the table, so no case leaves a call for the next.
        Advance(0.5f, kDt);
        EXPECT_EQ(fired, c.fired) << c.what;
        EXPECT_FALSE(host->IsInvoking()) << c.what;
    }
}

TEST_F(BehaviourTest, InvokeRepeatingCallsAtTheDelayThenAtEachRate) {
    host->InvokeRepeating("Tick", 1.0f, 0.5f, Count());
    const struct {
        float at;
        // Calls fall due at 1.0, 1.5, 2.0, 2.5 and 3.0, so five have run by 3.05.
        int fired;
    } samples[] = {{0.95f, 0}, {1.05f, 1}, {1.45f, 1}, {1.55f, 2}, {2.05f, 3}, {3.05f, 5}};
    float now = 0;
    for (auto& s : samples) {
        Advance(s.at - now, kDt);
        now = s.at;
        EXPECT_EQ(fired, s.fired) << "at " << s.at;
    }
    EXPECT_TRUE(host->IsInvoking("Tick"));
    host->CancelInvoke("Tick");
    Advance(2.0f, kDt);
    // Left armed, the timer would have added calls at 3.5, 4.0, 4.5 and 5.0.
    EXPECT_EQ(fired, 5);
}

TEST_F(BehaviourTest, CancelInvokeByNameOrAllAndIsInvoking) {
    host->Invoke("A", 1.0f, Count());
    host->Invoke("B", 1.0f, Count());
    host->InvokeRepeating("C", 1.0f, 1.0f, Count());
    // The same name on another component is a separate timer, which cancelling host's "A" must
    // leave alone.
    auto* other = Make("b")->AddComponent<Host>();
    other->Invoke("A", 1.0f, Count());
    EXPECT_TRUE(host->IsInvoking("A"));
    EXPECT_FALSE(host->IsInvoking("D"));
    host->CancelInvoke("A");
    EXPECT_FALSE(host->IsInvoking("A"));
    EXPECT_TRUE(other->IsInvoking("A"));
    EXPECT_TRUE(host->IsInvoking());
    Advance(1.05f, kDt);
    EXPECT_EQ(fired, 3);  // B, C once, other's A
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    Advance(2.0f, kDt);
    EXPECT_EQ(fired, 3);
}

TEST_F(BehaviourTest, ATimerCancelledByAnotherDueInTheSameFrameDoesNotRun) {
    // Both are due in one frame and "First" was armed first, so "Second" is cancelled when it is
    // already due but has not yet run.
    host->Invoke("First", 0.5f, [this] { host->CancelInvoke("Second"); });
    host->Invoke("Second", 0.5f, Count());
    Advance(1.0f, kDt);
    EXPECT_EQ(fired, 0);
}

TEST_F(BehaviourTest, AHandlerCanArmItsOwnNameAgain) {
    // The lambda refers to the variable that holds it, so again must outlive the last call armed
    // with it.
    std::function<void()> again = [&] {
        ++fired;
        if (fired < 3) host->Invoke("Again", 0.5f, again);
    };
    host->Invoke("Again", 0.5f, again);
    Advance(0.55f, kDt);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(host->IsInvoking("Again"));
    Advance(2.0f, kDt);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(host->IsInvoking("Again"));
}

TEST_F(BehaviourTest, InsideItsHandlerAOneShotTimerIsNoLongerPendingButARepeatingOneIs) {
    // Both flags start at the opposite of what is expected, so a handler that did not run fails
    // the test.
    bool once = true, repeating = false;
    host->Invoke("Once", 0.1f, [&] { once = host->IsInvoking("Once"); });
    host->InvokeRepeating("Again", 0.1f, 1.0f, [&] { repeating = host->IsInvoking("Again"); });
    Advance(0.2f, kDt);
    EXPECT_FALSE(once);
    EXPECT_TRUE(repeating);
}

TEST_F(BehaviourTest, TimersRunBeforeUpdateInTheFrame) {
    Journal j;
    auto* r = Make("r")->AddComponent<Recorder>(&j, "r");
    // Gets Start out of the way, so that the frame recorded below holds only its regular
    // callbacks.
    Step();
    r->Invoke("Fire", 0.0f, [&] { j.push_back("timer"); });
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"timer", "r:Update", "r:LateUpdate"}));
}

TEST_F(BehaviourTest, TimersGoOnWhileTheBehaviourIsDisabledOrInactiveAndEndWithIt) {
    host->Invoke("A", 0.5f, Count());
    host->SetEnabled(false);
    Advance(0.55f, kDt);
    EXPECT_EQ(fired, 1);
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    // Arming works on an inactive object too, not only running what was armed before.
    host->Invoke("B", 0.5f, Count());
    Advance(0.55f, kDt);
    EXPECT_EQ(fired, 2);
    host->gameObject()->SetActive(true);
    host->InvokeRepeating("C", 0.5f, 0.5f, Count());
    Destroy(host);
    Advance(2.0f, kDt);
    EXPECT_EQ(fired, 2);
}

}  // namespace
