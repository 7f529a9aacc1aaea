// Scheduled work on the scene's scheduler: spaced for-each passes and the one-routine handle.
#include <string>
#include <vector>

#include "foundation/SchedulerExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

using SchedulerTest = TestWorld;

constexpr float kStep = 0.1f;

struct Seen {
    std::string what;
    float at;
};

TEST_F(SchedulerTest, DelayedForEachSpacesTheItemsByTheIntervalThenFinishes) {
    std::vector<std::string> log;
    std::vector<float> times;
    RoutineHandle h = SchedulerExtensions::DelayedForEach<std::string>(
        {"a", "b", "c"},
        [&](const std::string& s) {
            log.push_back(s);
            times.push_back(Time::time());
        },
        0.5f, [&] { log.push_back("done"); });
    // The first item is handled inside the call, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // With 0.5 s between items, b falls at 0.5 and c at 1.0. The finish callback must come by
    // 1.05, so no further interval is waited after the last item.
    Advance(1.05f, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "done"}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.5f, 1e-4f);
    EXPECT_NEAR(times[2] - times[1], 0.5f, 1e-4f);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Scheduler::HasInstance());
}

TEST_F(SchedulerTest, AStaggerCurveShapesTheGapsAroundTheAverage) {
    std::vector<float> times;
    // Gaps read the curve at 1/6, 1/2 and 5/6: 0.5, 1.5 and 2.5 times the average of 0.2 s.
    SchedulerExtensions::DelayedForEach<int>(
        {1, 2, 3, 4}, [&](const int&) { times.push_back(Time::time()); }, AnimationCurve::Linear(0, 0, 1, 3), 0.2f);
    // Finer frames of 0.01 s, because each gap is rounded to whole frames; the 0.011 tolerance is
    // just over one. Three gaps of 0.1, 0.3 and 0.5 add up to 0.9 s, well inside the 2 s run.
    Advance(2.0f, kStep / 10);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[1] - times[0], 0.1f, 0.011f);
    EXPECT_NEAR(times[2] - times[1], 0.3f, 0.011f);
    EXPECT_NEAR(times[3] - times[2], 0.5f, 0.011f);
}

// Counts once when started and once more in each later frame, without end, so a count that stands
// still shows that the routine was stopped.
Routine Count(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame();
    }
}

TEST_F(SchedulerTest, ReplaceOrStartStopsTheHeldRoutineAndRunsTheNewOneOnTheScheduler) {
    int first = 0, second = 0;
    SingleRoutine handle;
    SchedulerExtensions::ReplaceOrStartScheduledAction(handle, Count(&first));
    Step(2);
    EXPECT_EQ(handle.callingScript.get(), Scheduler::instance());
    SchedulerExtensions::ReplaceOrStartScheduledAction(handle, Count(&second));
    // Taken after the swap, so any further increase would mean that the replaced routine still
    // runs.
    int firstAtSwap = first;
    Step(3);
    EXPECT_EQ(first, firstAtSwap);
    // One count at the start plus one for each of the three frames.
    EXPECT_EQ(second, 4);
    handle.Stop();
    Step(2);
    EXPECT_EQ(second, 4);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SchedulerTest, StoppingAHandleWhoseComponentIsGoneDoesNothing) {
    int n = 0;
    GameObject* go = Make("owner");
    auto* host = go->AddComponent<Behaviour>();
    SingleRoutine handle(host, Count(&n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(handle.IsRunning());
    // The handle outlives its component here. The Step completes the destruction first, so Stop
    // really meets a missing owner.
    engine().Destroy(go);
    Step();
    handle.Stop();
    EXPECT_FALSE(handle.IsRunning());
    // A handle that never held a routine must accept Stop as well.
    SingleRoutine().Stop();
}

}  // namespace
