// Scene loads by build index and by name, background loads with held activation, the scene-loaded
// notification, and the objects that survive loads.
#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/TestWorld.h"

namespace {

// The journal without the per-frame lines: what a load did.
Journal LoadEvents(const Journal& j) {
    Journal out;
    // The match is on text anywhere in the line, so a recorder or scene whose own name held
    // "Update" or "Start" would lose its other lines too.
    for (auto& line : j)
        if (line.find("Update") == std::string::npos && line.find("Start") == std::string::npos) out.push_back(line);
    return out;
}

// Fixture with two registered scenes. Scene 1 brings an object whose Recorder writes into j, scene
// 2 one without a Recorder, so building scene 2 adds no lifecycle lines. Both lambdas that use
// this run later, while a test steps the engine, and write into the fixture's members.
class SceneManagerTest : public TestWorld {
protected:
    SceneManagerTest() {
        scenes().Register(1, "one", [this](Scene& s) { s.CreateGameObject("in one")->AddComponent<Recorder>(&j, "one"); });
        scenes().Register(2, "two", [](Scene& s) { s.CreateGameObject("in two"); });
        scenes().sceneLoaded.Subscribe([this](Scene* s, LoadSceneMode) {
            j.push_back("loaded " + s->name());
            // Tests clear j between loads; loads keeps the total for the whole test, so it also
            // shows a notification that came twice.
            ++loads;
        });
    }
    SceneManager& scenes() { return engine().scenes(); }
    std::string active() { return scenes().GetActiveScene()->name(); }
    Journal j;
    int loads = 0;
};

TEST_F(SceneManagerTest, LoadSceneBuildsTheSceneAtTheEndOfTheFrameAndNotifies) {
    scenes().LoadScene(1);
    // LoadScene only queues the request: until the frame has run, the old scene stays active and
    // no object of the new one is awake.
    EXPECT_EQ(active(), "Boot");
    EXPECT_TRUE(j.empty());
    Step();
    EXPECT_EQ(active(), "one");
    EXPECT_EQ(scenes().GetActiveScene()->buildIndex(), 1);
    // The new scene's objects are awake when the notification comes; they start on the next frame.
    EXPECT_EQ(j, (Journal{"one:Awake", "one:OnEnable", "loaded one"}));
    Step();
    // The index counts on exactly the three lines checked above. Another line written during the
    // load would shift it.
    EXPECT_EQ(j[3], "one:Start");

    scenes().LoadScene("two");
    Step();
    EXPECT_EQ(active(), "two");
    EXPECT_EQ(loads, 2);
    // A plain load replaces the active scene, so what scene one brought is gone once scene two is
    // in.
    EXPECT_EQ(GameObject::Find("in one"), nullptr);
    EXPECT_NE(GameObject::Find("in two"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsAnErrorAndLoadsNothing) {
    scenes().LoadScene(9);
    scenes().LoadScene("nowhere");
    // Even for an unknown name the call returns an operation, not null, and that operation reports
    // itself done. A caller that polls isDone() therefore does not wait forever.
    auto op = scenes().LoadSceneAsync("nowhere");
    Step(3);
    EXPECT_EQ(active(), "Boot");
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(Logged("no scene"));
}

TEST_F(SceneManagerTest, ABackgroundLoadHeldAtNinetyPercentNotifiesWhenAllowedToActivate) {
    auto op = scenes().LoadSceneAsync("one");
    // The hold has to be set before the first Step. Left at its default, the load activates by
    // itself, as the next test shows.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        // Progress stops at 0.9 from the first frame on; the last tenth stands for the activation.
        // The load is not done while held, so waiting on isDone() without allowing activation
        // would never end.
        EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "frame " << frame;
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_EQ(active(), "Boot");
    EXPECT_EQ(loads, 0);

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(active(), "one");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(j.back(), "loaded one");
    // Further frames must not activate the scene or notify a second time.
    Step(3);
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneManagerTest, ABackgroundLoadAllowedFromTheStartActivatesOnItsOwn) {
    auto op = scenes().LoadSceneAsync(2);
    Step(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(active(), "two");
    EXPECT_EQ(loads, 1);
}

TEST_F(SceneManagerTest, PersistentObjectsAndTheirChildrenSurviveLoadsAndTheOthersAreDestroyed) {
    GameObject* keeper = Make("keeper");
    GameObject* child = Make("keeper child");
    child->transform().SetParent(&keeper->transform());
    GameObject* other = Make("other");
    keeper->AddComponent<Recorder>(&j, "keeper");
    child->AddComponent<Recorder>(&j, "child");
    other->AddComponent<Recorder>(&j, "other");
    // Only the root is marked. The child changes scene with it because the whole hierarchy moves.
    Object::DontDestroyOnLoad(keeper);
    EXPECT_EQ(keeper->scene(), scenes().persistentScene());
    EXPECT_EQ(child->scene(), scenes().persistentScene());
    // A Ref tests false once its object is destroyed. A raw pointer keeps its value and cannot
    // tell.
    Ref<GameObject> keeperRef = keeper, childRef = child, otherRef = other;
    auto* host = keeper->AddComponent<Host>();
    int frames = 0;
    // The counter comes in as a parameter, not a capture: a coroutine copies its parameters into
    // its own frame, while captures stay in the lambda object.
    auto count = [](int* n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++*n;
        }
    };
    host->StartCoroutine(count(&frames));
    // This frame gets the start-up calls over with, and the clear then leaves a journal that holds
    // only what the load causes.
    Step();
    j.clear();

    scenes().LoadScene(1);
    Step();
    // The old scene is torn down before the new one wakes, and the notification comes last. The
    // keeper and its child add no OnDisable or OnDestroy line, so they were left alone and not
    // rebuilt.
    EXPECT_EQ(LoadEvents(j), (Journal{"other:OnDisable", "other:OnDestroy", "one:Awake", "one:OnEnable", "loaded one"}));
    EXPECT_FALSE(otherRef);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(childRef->transform().parent(), &keeper->transform());

    j.clear();
    scenes().LoadScene(2);
    Step();
    EXPECT_EQ(LoadEvents(j), (Journal{"one:OnDisable", "one:OnDestroy", "loaded two"}));
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(childRef);
    // One count for each of the three Steps, the two with loads included: the coroutine on the
    // persistent host neither stopped nor skipped a frame.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(GameObject::Find("keeper child"), child);
}

TEST_F(SceneManagerTest, AnObjectParentedUnderAPersistentOneSurvivesWithIt) {
    GameObject* keeper = Make("keeper");
    DontDestroyOnLoad(keeper);
    GameObject* late = Make("late");
    late->transform().SetParent(&keeper->transform());
    // Parenting alone moves the object out of the active scene; it was not marked itself.
    EXPECT_EQ(late->scene(), scenes().persistentScene());
    Ref<GameObject> lateRef = late;
    scenes().LoadScene(1);
    Step();
    EXPECT_TRUE(lateRef);
    // Taken out again, it stays in the persistent scene as a root of its own.
    late->transform().SetParent(nullptr);
    scenes().LoadScene(2);
    Step();
    EXPECT_TRUE(lateRef);
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadStartsAgainAtEachLoad) {
    Advance(1.0f, 0.1f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4f);
    scenes().LoadScene(1);
    // The load takes place at the end of this 0.1 s frame, so the frame's own time is not counted:
    // the 0.5 s that follow read as 0.5, not 0.6.
    Step(1, 0.1f);
    Advance(0.5f, 0.1f);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4f);
}

}  // namespace
