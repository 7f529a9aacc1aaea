// The frame: the order of its phases, the clock it advances, and the fixed steps it runs.
#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

using EngineTest = TestWorld;

// An engine facility that writes each phase it is called for.
struct PhaseSystem : EngineSystem {
    explicit PhaseSystem(Journal* j) : pen(j) {}
    void OnFrameBegin(float) override { pen.Write("system:FrameBegin"); }
    void OnFixedStep(float) override { pen.Write("system:FixedStep"); }
    void OnLateFrame(float, float) override { pen.Write("system:LateFrame"); }
    void OnRender() override { pen.Write("system:Render"); }
    JournalPen pen;
};

// Writes the physics-rate callback too.
struct FixedRecorder : Recorder {
    using Recorder::Recorder;
    void FixedUpdate() override { Note("FixedUpdate"); }
};

TEST_F(EngineTest, AFrameRunsItsPhasesInOrder) {
    Journal j;
    PhaseSystem system(&j);
    engine().AddSystem(&system);
    engine().SetFixedDeltaTime(0.02f);
    auto* r = Make("a")->AddComponent<FixedRecorder>(&j, "c");
    Step(1, 0.01f);  // Start; no fixed step yet
    auto mark = [](Journal* journal, WaitInstruction w, std::string tag) -> Routine {
        co_await std::move(w);
        JournalPen(journal).Write(tag);
    };
    r->StartCoroutine(mark(&j, NextFrame(), "routine:NextFrame"));
    r->StartCoroutine(mark(&j, WaitForFixedUpdate(), "routine:FixedUpdate"));
    r->StartCoroutine(mark(&j, WaitForEndOfFrame(), "routine:EndOfFrame"));
    r->Invoke("Timer", 0.0f, [&] { j.push_back("timer"); });
    Destroy(Make("doomed")->AddComponent<Recorder>(&j, "doomed"));
    j.clear();
    Step(1, 0.01f);  // the accumulator reaches one fixed step
    // The doomed component gets no Start or Update; it goes after the end-of-frame routines.
    EXPECT_EQ(j, (Journal{"system:FrameBegin", "timer", "c:Update", "routine:NextFrame", "c:FixedUpdate",
                          "system:FixedStep", "routine:FixedUpdate", "c:LateUpdate", "system:LateFrame",
                          "routine:EndOfFrame", "doomed:OnDisable", "doomed:OnDestroy", "system:Render"}));
    engine().RemoveSystem(&system);
}

TEST_F(EngineTest, TheClockAdvancesByTheStepScaledAndUnscaled) {
    engine().SetTimeScale(0.5f);
    Step(4, 0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::time(), 0.2f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 0.4f, 1e-5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.4f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 4);
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    struct StepSystem : EngineSystem {
        int steps = 0;
        void OnFixedStep(float) override { ++steps; }
    };
    const struct {
        float scale, dt;
        int frames;
        int steps;
    } cases[] = {
        {1.0f, 0.01f, 100, 50},  // two frames a step
        {1.0f, 0.04f, 25, 50},   // two steps a frame
        {0.5f, 0.02f, 100, 50},
        {0.0f, 0.02f, 100, 0},   // frozen
        {1.0f, 1.0f, 1, 8},      // a long frame runs at most 8 steps and drops the rest
    };
    for (auto& c : cases) {
        engine().SetTimeScale(c.scale);
        engine().SetFixedDeltaTime(0.02f);
        GameObject* go = Make("a");
        auto* counter = go->AddComponent<Counter>();
        StepSystem system;
        engine().AddSystem(&system);
        Step(1, 0.0f);  // Start, so the first counted frame already steps
        Step(c.frames, c.dt);
        EXPECT_NEAR(counter->steps, c.steps, 1) << "scale " << c.scale << " dt " << c.dt;
        EXPECT_EQ(system.steps, counter->steps);
        engine().RemoveSystem(&system);
        Destroy(go);
        Step(1, 0.0f);
    }
}

}  // namespace
