// The find-or-create singleton base and the scheduler that uses it.
#include <vector>

#include "foundation/SceneSingleton.h"
#include "foundation/Scheduler.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TestWorld.h"

namespace {

// A minimal singleton that counts its destructions and then hands over to the base, whose own
// cleanup must still run. The counter is static because the tests read it after the object is
// gone.
class Pool : public SceneSingleton<Pool> {
public:
    void onDestruction() override {
        ++ended;
        SceneSingleton<Pool>::onDestruction();
    }
    static inline int ended = 0;
};


class SceneSingletonTest : public TestWorld {
protected:
    // Static state carries over between tests, so the count starts from zero each time.
    SceneSingletonTest() { Pool::ended = 0; }

    // Searches every loaded scene, so a duplicate is found wherever it was created.
    int ObjectsNamed(const std::string& name) {
        int n = 0;
        for (Scene* s : engine().scenes().LoadedScenes())
            for (GameObject* g : s->AllObjects()) n += g->name == name;
        return n;
    }
};

TEST_F(SceneSingletonTest, ReadingItWhenNoneExistsMakesExactlyOneObjectNamedAfterTheType) {
    EXPECT_FALSE(Scheduler::HasInstance());
    // True although none has ever existed: here it means no instance now, not that one was
    // destroyed.
    EXPECT_TRUE(Scheduler::IsDestroyed());
    Scheduler* first = Scheduler::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Scheduler");
    EXPECT_EQ(Scheduler::instance(), first);
    EXPECT_EQ(ObjectsNamed("Scheduler"), 1);
    EXPECT_TRUE(Scheduler::HasInstance());
    EXPECT_FALSE(Scheduler::IsDestroyed());
}

TEST_F(SceneSingletonTest, AnExistingComponentInTheScenesIsFoundRatherThanMade) {
    // The object has another name, so finding no object called Pool proves that reading the
    // instance created nothing.
    Pool* placed = Make("Managers")->AddComponent<Pool>();
    EXPECT_EQ(Pool::instance(), placed);
    EXPECT_EQ(ObjectsNamed("Pool"), 0);
}

TEST_F(SceneSingletonTest, AfterItsDestructionTheNextReadMakesANewOne) {
    Pool* first = Pool::instance();
    engine().Destroy(first->gameObject());
    // The destruction is complete only after a frame has run.
    Step();
    EXPECT_EQ(Pool::ended, 1);
    EXPECT_FALSE(Pool::HasInstance());
    Pool* second = Pool::instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(ObjectsNamed("Pool"), 1);
}

TEST_F(SceneSingletonTest, QuittingEndsTheInstanceAndStopsItsRoutines) {
    Pool* pool = Pool::instance();
    // The lambda captures nothing, which matters: its closure is gone after this statement while
    // the coroutine lives on. The loop never ends by itself, so only quitting can stop it.
    RoutineHandle running = pool->StartCoroutine([]() -> Routine {
        for (;;) co_await NextFrame();
    }());
    Step();
    EXPECT_TRUE(running.IsRunning());
    engine().Quit();
    // No frame runs after Quit, so the instance and its routines must end within that call.
    EXPECT_EQ(Pool::ended, 1);
    EXPECT_FALSE(running.IsRunning());
    EXPECT_FALSE(Pool::HasInstance());
}

}  // namespace
