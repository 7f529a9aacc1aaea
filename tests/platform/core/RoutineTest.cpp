// Resumable routines: when they run, what ends them, and how each wait behaves against the clock.
#include <array>
#include <functional>
#include <memory>

#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace {

using RoutineTest = TestWorld;

// Counts the frames it has been resumed in, one NextFrame at a time, for ever.
Routine CountFrames(int* frames) {
    // The count goes up after the wait, so starting the routine leaves it at 0 and it then equals
    // the number of frames resumed in. The caller's int must outlive the routine.
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

// Two waits separate the three lines, so it ends in the second frame after its start. tag is taken
// by value because the routine's frame must keep it after the caller's temporary is gone; the
// journal is only pointed to.
Routine Steps(Journal* j, std::string tag) {
    j->push_back(tag + "1");
    co_await NextFrame();
    j->push_back(tag + "2");
    co_await NextFrame();
    j->push_back(tag + "3");
}

// Writes to the journal when the routine's frame is destroyed, however it ended.
struct Guard {
    // A pen rather than a bare pointer, because a routine still suspended at the end of a test may
    // be released after the journal is gone.
    JournalPen pen;
    ~Guard() { pen.Write("guard released"); }
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOnceAFrame) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    RoutineHandle h = host->StartCoroutine(Steps(&j, "s"));
    EXPECT_EQ(j, (Journal{"s1"}));
    EXPECT_TRUE(h.IsRunning());
    Step();
    EXPECT_EQ(j, (Journal{"s1", "s2"}));
    Step();
    EXPECT_EQ(j, (Journal{"s1", "s2", "s3"}));
    // The routine ended by running off its end in that resume; no further frame is needed to clear
    // it away.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine().liveRoutineCount(), 0);
}

TEST_F(RoutineTest, ARoutineWithoutWaitsFinishesInsideStartCoroutine) {
    auto* host = Make("a")->AddComponent<Host>();
    int ran = 0;
    // A lambda routine here takes what it needs as parameters, since those are copied into its
    // frame. Captures stay in the lambda object, which must then outlive the routine. The
    // co_return is what makes this body a coroutine at all.
    auto once = [](int* n) -> Routine {
        ++*n;
        co_return;
    };
    RoutineHandle h = host->StartCoroutine(once(&ran));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine().liveRoutineCount(), 0);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyedButNotWhenTheComponentIsDisabled) {
    struct Case {
        const char* what;
        std::function<void(GameObject* parent, GameObject* go, Host* host)> act;
        bool keepsRunning;
    };
    // Every row acts on a host that has already counted two frames. Disabling the component is the
    // only action that lets the counting go on.
    const Case cases[] = {
        {"component disabled", [](GameObject*, GameObject*, Host* h) { h->SetEnabled(false); }, true},
        {"object deactivated", [](GameObject*, GameObject* g, Host*) { g->SetActive(false); }, false},
        {"parent deactivated", [](GameObject* p, GameObject*, Host*) { p->SetActive(false); }, false},
        {"object destroyed", [](GameObject*, GameObject* g, Host*) { Object::Destroy(g); }, false},
        {"parent destroyed", [](GameObject* p, GameObject*, Host*) { Destroy(p); }, false},
        {"component destroyed", [](GameObject*, GameObject*, Host* h) { Destroy(h); }, false},
    };
    for (const Case& c : cases) {
        GameObject* parent = Make("parent");
        // Some rows destroy the parent themselves, so the cleanup at the end of the loop asks this
        // Ref before destroying it.
        Ref<GameObject> parentRef = parent;
        GameObject* go = Make("a");
        go->transform().SetParent(&parent->transform());
        auto* host = go->AddComponent<Host>();
        int frames = 0;
        RoutineHandle h = host->StartCoroutine(CountFrames(&frames));
        Step(2);
        ASSERT_EQ(frames, 2) << c.what;
        c.act(parent, go, host);
        // Checked before another frame runs: a destruction is deferred for the object, but its
        // routines end inside the call.
        EXPECT_EQ(h.IsRunning(), c.keepsRunning) << c.what;
        Step(3);
        // Two frames before the action plus three after it make 5 for a surviving routine.
        EXPECT_EQ(frames, c.keepsRunning ? 5 : 2) << c.what;
        EXPECT_EQ(h.IsRunning(), c.keepsRunning) << c.what;
        if (parentRef) Destroy(parentRef.get());
        Step();
    }
}

TEST_F(RoutineTest, ADeactivatedObjectRunsNoRoutineWhenActivatedAgainAndCannotStartOneWhileInactive) {
    GameObject* go = Make("a");
    auto* host = go->AddComponent<Host>();
    int frames = 0;
    host->StartCoroutine(CountFrames(&frames));
    // Deactivated before any frame, so the first routine has not counted yet. Both routines share
    // the counter, so a 0 at the end rules out either of them running.
    go->SetActive(false);
    // Starting on an inactive object is refused with a handle that is not running, rather than
    // being held back until activation.
    RoutineHandle refused = host->StartCoroutine(CountFrames(&frames));
    EXPECT_FALSE(refused.IsRunning());
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(frames, 0);
}

TEST_F(RoutineTest, StoppingARoutineReleasesItsFrame) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    auto guarded = [](Journal* journal) -> Routine {
        Guard g{JournalPen(journal)};
        // The loop has no end, so only stopping the routine can release the guard.
        for (;;) co_await NextFrame();
    };
    host->StartCoroutine("guarded", guarded(&j));
    Step();
    EXPECT_TRUE(j.empty());
    host->StopCoroutine("guarded");
    // No frame is stepped in between: StopCoroutine itself destroys the routine's frame and with
    // it the locals.
    EXPECT_EQ(j, (Journal{"guard released"}));
}

TEST_F(RoutineTest, StopsByNameByHandleOrAll) {
    auto* host = Make("a")->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    host->StartCoroutine("a", CountFrames(&a));
    host->StartCoroutine("b", CountFrames(&b));
    // Started without a name, so only the handle or StopAllCoroutines can stop it.
    RoutineHandle hc = host->StartCoroutine(CountFrames(&c));
    Step();
    host->StopCoroutine("a");
    EXPECT_FALSE(host->IsRoutineRunning("a"));
    EXPECT_TRUE(host->IsRoutineRunning("b"));
    Step();
    // After the first frame all three stand at 1. Then a is stopped, and the second frame takes b
    // and c to 2. The extra parentheses keep the macro from splitting at the commas in the braces.
    EXPECT_EQ((std::array{a, b, c}), (std::array{1, 2, 2}));
    host->StopCoroutine(hc);
    EXPECT_FALSE(hc.IsRunning());
    Step();
    EXPECT_EQ((std::array{a, b, c}), (std::array{1, 3, 2}));
    host->StopAllCoroutines();
    Step();
    EXPECT_EQ((std::array{a, b, c}), (std::array{1, 3, 2}));
    EXPECT_EQ(engine().liveRoutineCount(), 0);
}

// Names belong to the component that started the routine, so equal names on two components do not
// affect each other.
TEST_F(RoutineTest, StoppingByNameLeavesTheSameNameOnAnotherComponent) {
    auto* one = Make("one")->AddComponent<Host>();
    auto* two = Make("two")->AddComponent<Host>();
    int a = 0, b = 0;
    one->StartCoroutine("count", CountFrames(&a));
    two->StartCoroutine("count", CountFrames(&b));
    one->StopCoroutine("count");
    Step(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, ARoutineThatStopsItselfRunsOnToItsNextWaitAndNoFurther) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    auto selfStopping = [](Host* h, Journal* journal) -> Routine {
        journal->push_back("before");
        co_await NextFrame();
        // The routine is executing while it is stopped, so its frame cannot be torn down yet. The
        // code below still runs, and the next co_await is where it ends.
        h->StopCoroutine("self");
        journal->push_back("after stop");
        co_await NextFrame();
        journal->push_back("never");
    };
    RoutineHandle h = host->StartCoroutine("self", selfStopping(host, &j));
    // The first frame resumes the routine; the other two would show it if it came back after its
    // stop.
    Step(3);
    EXPECT_EQ(j, (Journal{"before", "after stop"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(engine().liveRoutineCount(), 0);
}

TEST_F(RoutineTest, StopAllCoroutinesFromInsideARoutineStopsTheOthersAndItself) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    int other = 0;
    host->StartCoroutine(CountFrames(&other));
    auto stopper = [](Host* h, Journal* journal) -> Routine {
        co_await NextFrame();
        // Called from within one of the routines being stopped, while the engine is in the middle
        // of resuming them.
        h->StopAllCoroutines();
        journal->push_back("stopped all");
        co_await NextFrame();
        journal->push_back("never");
    };
    host->StartCoroutine(stopper(host, &j));
    int later = 0;
    Step(3);
    EXPECT_EQ(j, (Journal{"stopped all"}));
    // The counter may have been resumed once in the frame of the stop, before the stopper had its
    // turn. The test leaves that order open, but a second count would mean it was not stopped.
    EXPECT_LE(other, 1);
    EXPECT_EQ(engine().liveRoutineCount(), 0);
    // The component can start routines again afterwards.
    host->StartCoroutine(CountFrames(&later));
    Step(2);
    EXPECT_EQ(later, 2);
}

// With two waits the child takes up two frames, and the parent goes on in the very frame in which
// the child ends, without losing one to the handover.
TEST_F(RoutineTest, ANestedRoutineRunsAtOnceAndTheParentResumesWhenItEnds) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    auto child = [](Journal* journal, int waits) -> Routine {
        journal->push_back("child starts");
        for (int i = 0; i < waits; ++i) co_await NextFrame();
        journal->push_back("child ends");
    };
    // child is captured, so it lives in this lambda object and not in the routine's frame. The
    // lambda must stay alive for as long as a routine made from it may reach that capture.
    auto parent = [child](Journal* journal, int waits) -> Routine {
        journal->push_back("parent starts");
        co_await child(journal, waits);
        journal->push_back("parent resumes");
        co_await NextFrame();
        journal->push_back("parent ends");
    };
    RoutineHandle h = host->StartCoroutine(parent(&j, 2));
    EXPECT_EQ(j, (Journal{"parent starts", "child starts"}));
    Step();
    // This frame only used up the first of the child's two waits, so nothing was written.
    EXPECT_EQ(j.size(), 2u);
    Step();
    EXPECT_EQ(j, (Journal{"parent starts", "child starts", "child ends", "parent resumes"}));
    Step();
    EXPECT_EQ(j.back(), "parent ends");
    EXPECT_FALSE(h.IsRunning());

    // A child with no wait returns at once, inside the parent's first run.
    j.clear();
    host->StartCoroutine(parent(&j, 0));
    EXPECT_EQ(j, (Journal{"parent starts", "child starts", "child ends", "parent resumes"}));
}

TEST_F(RoutineTest, RoutinesNestThreeDeepAndStoppingTheTopReleasesEveryLevel) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    auto leaf = [](Journal* journal) -> Routine {
        // Built in place, so there is exactly one guard per level and one line when it is
        // released.
        Guard g{JournalPen(journal)};
        co_await WaitForSeconds(1.0f);
        journal->push_back("leaf done");
    };
    auto middle = [leaf](Journal* journal) -> Routine {
        Guard g{JournalPen(journal)};
        co_await leaf(journal);
        journal->push_back("middle done");
    };
    auto top = [middle](Journal* journal) -> Routine {
        co_await middle(journal);
        journal->push_back("top done");
    };
    host->StartCoroutine(top(&j));
    Advance(1.1f);
    // Each level's locals are released before the level above resumes, which is why a guard line
    // stands between "leaf done" and "middle done". The top level has no guard.
    EXPECT_EQ(j, (Journal{"leaf done", "guard released", "middle done", "guard released", "top done"}));

    j.clear();
    host->StartCoroutine("top", top(&j));
    Step();
    host->StopCoroutine("top");
    // Stopping the outermost routine destroys the two nested frames as well, though only the top
    // one was started by name. None of the "done" lines appear, as no level resumed.
    EXPECT_EQ(j, (Journal{"guard released", "guard released"}));
}

TEST_F(RoutineTest, ARoutineCanAwaitAnotherRunningRoutine) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    RoutineHandle inner = host->StartCoroutine(Steps(&j, "i"));
    auto waiter = [](Journal* journal, RoutineHandle h) -> Routine {
        // The awaited routine was started on its own and is already under way. Unlike a nested
        // child it does not belong to the waiter, which only waits for its end.
        co_await h;
        journal->push_back("inner finished");
    };
    host->StartCoroutine(waiter(&j, inner));
    Step(3);
    EXPECT_EQ(j, (Journal{"i1", "i2", "i3", "inner finished"}));
}

// What a routine waiting on each kind of wait does under a time scale, after some real seconds.
TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    enum class Wait { Seconds, Realtime };
    // seconds is the length of the wait, advance the unscaled time given to it. At scale 0.5, 1.9
    // seconds count as 0.95 and 2.1 as 1.05 against a wait of 1. At scale 2, 0.55 count as 1.1.
    // Realtime rows ignore the scale, even at 0.
    const struct {
        Wait wait;
        float seconds, scale, advance;
        bool done;
    } cases[] = {
        {Wait::Seconds, 1.0f, 1.0f, 0.95f, false},
        {Wait::Seconds, 1.0f, 1.0f, 1.05f, true},
        {Wait::Seconds, 1.0f, 0.0f, 10.0f, false},
        {Wait::Seconds, 1.0f, 0.5f, 1.9f, false},
        {Wait::Seconds, 1.0f, 0.5f, 2.1f, true},
        {Wait::Seconds, 1.0f, 2.0f, 0.55f, true},
        {Wait::Realtime, 1.0f, 0.0f, 0.95f, false},
        {Wait::Realtime, 1.0f, 0.0f, 1.05f, true},
        {Wait::Realtime, 1.0f, 0.5f, 1.05f, true},
        {Wait::Seconds, 0.0f, 1.0f, 1.0f / 60.0f, true},
    };
    auto wait = [](Wait kind, float seconds, bool* done) -> Routine {
        if (kind == Wait::Seconds) co_await WaitForSeconds(seconds);
        else co_await WaitForSecondsRealtime(seconds);
        *done = true;
    };
    for (auto& c : cases) {
        engine().SetTimeScale(c.scale);
        auto* host = Make("a")->AddComponent<Host>();
        bool done = false;
        host->StartCoroutine(wait(c.wait, c.seconds, &done));
        // Holds for the wait of 0 seconds too: it still suspends and ends in a later frame, never
        // inside StartCoroutine.
        EXPECT_FALSE(done);
        Advance(c.advance, 0.05f);
        EXPECT_EQ(done, c.done) << (c.wait == Wait::Seconds ? "seconds " : "realtime ") << c.seconds << " at scale "
                                << c.scale << " after " << c.advance;
        // Some rows leave their routine waiting, and it holds a pointer to this pass's done.
        // Destroying the host ends it before that variable goes away and before the next row
        // changes the scale.
        Destroy(host->gameObject());
        Step();
    }
}

TEST_F(RoutineTest, AFrozenWaitResumesWhenTheTimeScaleComesBack) {
    auto* host = Make("a")->AddComponent<Host>();
    bool done = false;
    auto wait = [](bool* d) -> Routine {
        co_await WaitForSeconds(1.0f);
        *d = true;
    };
    host->StartCoroutine(wait(&done));
    // Half of the wait is used up here. The frozen five seconds add nothing, the next 0.45 bring
    // it to 0.95, and the last 0.1 to 1.05, past the 1 second asked for.
    Advance(0.5f, 0.05f);
    engine().SetTimeScale(0);
    Advance(5.0f, 0.05f);
    EXPECT_FALSE(done);
    engine().SetTimeScale(1);
    Advance(0.45f, 0.05f);
    EXPECT_FALSE(done);
    Advance(0.1f, 0.05f);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileAreCheckedOnceAFrameAfterUpdate) {
    struct Setter : Behaviour {
        bool* flag = nullptr;
        bool setNow = false;
        void Update() override {
            // Flips the flag once per request, so the same component can raise the one for
            // WaitUntil and lower the one for WaitWhile. flag may stay null until setNow is set.
            if (setNow) *flag = !*flag;
            setNow = false;
        }
    };
    auto* host = Make("a")->AddComponent<Host>();
    auto* setter = Make("b")->AddComponent<Setter>();
    bool untilFlag = false, whileFlag = true, untilDone = false, whileDone = false;
    auto until = [](bool* f, bool* done) -> Routine {
        co_await WaitUntil([f] { return *f; });
        *done = true;
    };
    auto whilst = [](bool* f, bool* done) -> Routine {
        co_await WaitWhile([f] { return *f; });
        *done = true;
    };
    host->StartCoroutine(until(&untilFlag, &untilDone));
    host->StartCoroutine(whilst(&whileFlag, &whileDone));
    // Several frames with unchanged flags: neither condition may let its routine through.
    Step(5);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(whileDone);
    // Changed during this frame's Update: seen in the same frame.
    setter->flag = &untilFlag;
    setter->setNow = true;
    // One frame is enough, because the conditions are tested after Update has flipped the flag.
    // Tested before it, they would only notice in the next frame.
    Step();
    EXPECT_TRUE(untilDone);
    EXPECT_FALSE(whileDone);
    setter->flag = &whileFlag;
    setter->setNow = true;
    Step();
    EXPECT_TRUE(whileDone);
}

TEST_F(RoutineTest, EachWaitResumesInItsPhaseOfTheFrame) {
    Journal j;
    GameObject* go = Make("a");
    auto* r = go->AddComponent<Recorder>(&j, "c");
    // Lets Awake, OnEnable and Start pass, so the journal below holds a single ordinary frame.
    Step();
    auto waitOn = [](Journal* journal, WaitInstruction w, std::string tag) -> Routine {
        // The wait arrives as a parameter and is moved into the co_await, so one routine body
        // serves all three kinds.
        co_await std::move(w);
        journal->push_back(tag);
    };
    j.clear();
    // The end-of-frame wait is started first on purpose of the check: it must still resume last,
    // so the order comes from the phases and not from the order of starting.
    r->StartCoroutine(waitOn(&j, WaitForEndOfFrame(), "end of frame"));
    r->StartCoroutine(waitOn(&j, NextFrame(), "next frame"));
    // The fixed step is short enough for a fixed update to fall within the one frame stepped
    // below.
    engine().SetFixedDeltaTime(1.0f / 60.0f);
    r->StartCoroutine(waitOn(&j, WaitForFixedUpdate(), "fixed update"));
    Step();
    EXPECT_EQ(j, (Journal{"c:Update", "next frame", "fixed update", "c:LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, WaitForEndOfFrameStartedInLateUpdateResumesInTheSameFrame) {
    struct Late : Behaviour {
        Journal* j = nullptr;
        bool armed = false;
        static Routine AtEnd(Journal* journal) {
            co_await WaitForEndOfFrame();
            journal->push_back("end of frame");
        }
        // Writes its own line before starting the routine, so the journal shows both in order.
        // armed is dropped at once, or every later frame would start another routine.
        void LateUpdate() override {
            j->push_back("LateUpdate");
            if (armed) StartCoroutine(AtEnd(j));
            armed = false;
        }
    };
    Journal j;
    auto* late = Make("a")->AddComponent<Late>();
    late->j = &j;
    // Runs the first frame unarmed, so the frame that is compared holds nothing but LateUpdate and
    // the wait it starts.
    Step();
    late->armed = true;
    j.clear();
    Step();
    EXPECT_EQ(j, (Journal{"LateUpdate", "end of frame"}));
}

TEST_F(RoutineTest, FixedUpdateWaitsFreezeWithTheTimeScale) {
    auto* host = Make("a")->AddComponent<Host>();
    int steps = 0;
    auto fixed = [](int* n) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++*n;
        }
    };
    host->StartCoroutine(fixed(&steps));
    engine().SetFixedDeltaTime(0.02f);
    Advance(1.0f, 0.01f);
    // 1 second at 0.02 per step makes 50. One step either way is allowed for rounding in the
    // summed frame times.
    EXPECT_NEAR(steps, 50, 1);
    engine().SetTimeScale(0);
    int frozen = steps;
    Advance(1.0f, 0.01f);
    // At scale 0 no fixed update happens, so the waits stay suspended however much unscaled time
    // passes.
    EXPECT_EQ(steps, frozen);
}

TEST_F(RoutineTest, ARoutineAwaitsABackgroundSceneLoad) {
    engine().scenes().Register(1, "one", [](Scene&) {});
    auto* keeper = Make("keeper");
    // The routine ends with its object, so the host has to survive the scene change or nobody
    // would be left to resume after the load.
    engine().scenes().DontDestroyOnLoad(keeper);
    auto* host = keeper->AddComponent<Host>();
    bool loaded = false;
    auto load = [](bool* done) -> Routine {
        auto op = Engine::Instance()->scenes().LoadSceneAsync("one");
        // Suspends until the load is over; the line after it therefore already finds the new scene
        // active.
        co_await op;
        *done = Engine::Instance()->scenes().GetActiveScene()->name() == "one";
    };
    host->StartCoroutine(load(&loaded));
    // Four frames are an upper bound for the load and the resume, not an exact count.
    Step(4);
    EXPECT_TRUE(loaded);
}

TEST_F(RoutineTest, ARoutineStoppedBeforeItAwaitsAChildNeverStartsTheChild) {
    Journal j;
    auto* host = Make("a")->AddComponent<Host>();
    auto child = [](Journal* journal) -> Routine {
        journal->push_back("child ran");
        co_await NextFrame();
    };
    auto parent = [child](Host* h, Journal* journal) -> Routine {
        co_await NextFrame();
        // Stopping itself does not interrupt the parent here; it runs on to the co_await below.
        // There the child's routine object is made, but its body must not begin, or "child ran"
        // would be written.
        h->StopCoroutine("parent");
        co_await child(journal);
        journal->push_back("parent went on");
    };
    host->StartCoroutine("parent", parent(host, &j));
    Step(3);
    EXPECT_TRUE(j.empty());
    // Neither the stopped parent nor the child that never began is left counted as live.
    EXPECT_EQ(engine().liveRoutineCount(), 0);
}

}  // namespace
