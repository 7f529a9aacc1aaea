// Destruction: deferred to the end of the frame, seen as null through every Ref afterwards, with
// delays, whole branches and single components.
#include "Journal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/TestWorld.h"

namespace {

using ObjectTest = TestWorld;

// Copies the tail of a journal from index from onwards, so a test can compare only its last lines.
// from must not exceed j.size(). The copy gets an open flag of its own, so destroying it does not
// close the original for the pens.
Journal Since(const Journal& j, size_t from) { return Journal(j.begin() + static_cast<long>(from), j.end()); }

TEST_F(ObjectTest, ADestroyedObjectStaysUsableDuringTheFrameAndIsNullAfterIt) {
    // Destroys its target during Update; the watcher looks at it later in the same frame.
    struct Destroyer : Behaviour {
        GameObject* target = nullptr;
        void Update() override {
            // Destroy only marks the target here. Clearing the pointer afterwards keeps the next
            // Update from asking again with a dead address.
            if (target) Destroy(target);
            target = nullptr;
        }
    };
    // Looks in LateUpdate, which runs after the Destroyer's Update in the same frame, so it sees
    // the victim between the request and its removal. It holds a Ref because it must also be
    // readable once the victim is gone.
    struct Watcher : Behaviour {
        Journal* j = nullptr;
        Ref<GameObject> watched;
        void LateUpdate() override {
            if (!watched) return;
            j->push_back(watched->IsDestroying() ? "watcher: still there, destroying" : "watcher: still there");
            if (watched->GetComponent<Recorder>()) j->push_back("watcher: its component answers");
        }
    };
    Journal j;
    auto* destroyer = Make("destroyer")->AddComponent<Destroyer>();
    GameObject* victim = Make("victim");
    victim->AddComponent<Recorder>(&j, "victim");
    auto* watcher = Make("watcher")->AddComponent<Watcher>();
    watcher->j = &j;
    watcher->watched = victim;
    // This frame gets the first callbacks out of the way; clearing the journal then leaves only
    // the frame with the destruction to compare.
    Step();
    j.clear();

    destroyer->target = victim;
    Step();
    // A component marked for destruction gets no more Update or LateUpdate, but it can still be read.
    EXPECT_EQ(j, (Journal{"watcher: still there, destroying", "watcher: its component answers", "victim:OnDisable",
                          "victim:OnDestroy"}));
    EXPECT_FALSE(watcher->watched);
    EXPECT_EQ(watcher->watched, nullptr);
    // Three objects were made; the destroyer and the watcher remain.
    EXPECT_EQ(scene().objectCount(), 2);
}

TEST_F(ObjectTest, EveryRefToADestroyedObjectOrItsComponentsReadsNull) {
    Journal j;
    GameObject* go = Make("a");
    GameObject* child = Make("child");
    // Parenting puts the child inside the destroyed branch, so its own Refs must go null although
    // only the parent is passed to Destroy.
    child->transform().SetParent(&go->transform());
    auto* r = go->AddComponent<Recorder>(&j, "a");
    auto* childRecorder = child->AddComponent<Recorder>(&j, "child");
    Ref<GameObject> goRef = go;
    Ref<GameObject> copy = goRef;
    Ref<Recorder> recorderRef = r;
    // The Refs to base types, one made from another Ref and one from a raw pointer, must notice
    // the destruction just like the exact type.
    Ref<Behaviour> asBehaviour = recorderRef;
    Ref<Component> asComponent = r;
    Ref<Recorder> childRef = childRecorder;
    Ref<GameObject> childObject = child;
    Destroy(go);
    // Destroy has only marked the branch so far, so every Ref still reads as alive until the frame
    // ends.
    EXPECT_TRUE(goRef && copy && recorderRef && asBehaviour && asComponent && childRef && childObject);
    Step();
    EXPECT_EQ(goRef.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_EQ(recorderRef.get(), nullptr);
    EXPECT_EQ(asBehaviour.get(), nullptr);
    EXPECT_EQ(asComponent.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(childObject.get(), nullptr);
    EXPECT_TRUE(goRef == nullptr);
    // Two Refs whose target is gone compare equal, as two nulls would.
    EXPECT_TRUE(goRef == copy);
}

TEST_F(ObjectTest, DestroyWithADelayWaitsThatLongOnScaledTime) {
    // after is unscaled time. With delay 2 at scale 0.5, 3.9 seconds give 1.95 scaled seconds and
    // the object lives; 4.1 give 2.05 and it is gone. At scale 0 the delay never runs down. A
    // delay of 0 is over with the first frame.
    const struct {
        float delay, scale, after;
        bool alive;
    } cases[] = {
        {2.0f, 1.0f, 1.9f, true}, {2.0f, 1.0f, 2.1f, false}, {2.0f, 0.0f, 5.0f, true},
        {2.0f, 0.5f, 3.9f, true}, {2.0f, 0.5f, 4.1f, false}, {0.0f, 1.0f, 0.02f, false},
    };
    for (auto& c : cases) {
        engine().SetTimeScale(c.scale);
        Ref<GameObject> go = Make("a");
        Destroy(go.get(), c.delay);
        Advance(c.after, 0.05f);
        EXPECT_EQ(static_cast<bool>(go), c.alive) << "delay " << c.delay << " scale " << c.scale << " after " << c.after;
    }
}

TEST_F(ObjectTest, DestroyNowOvertakesADelayedDestroy) {
    Ref<GameObject> go = Make("a");
    Destroy(go.get(), 5.0f);
    Step();
    EXPECT_TRUE(go);
    // The second request has no delay and must win over the five seconds still pending, so a
    // single frame is enough.
    Destroy(go.get());
    Step();
    EXPECT_FALSE(go);
}

// Builds parent with the children kept and doomed, and grandchild below doomed. Removing the
// middle branch first shows the detaching; removing the parent then shows the cascade.
TEST_F(ObjectTest, DestroyingAParentDestroysItsChildrenAndDestroyingAChildDetachesIt) {
    Journal j;
    GameObject* parent = Make("parent");
    GameObject* kept = Make("kept");
    GameObject* doomed = Make("doomed");
    GameObject* grandchild = Make("grandchild");
    kept->transform().SetParent(&parent->transform());
    doomed->transform().SetParent(&parent->transform());
    grandchild->transform().SetParent(&doomed->transform());
    grandchild->AddComponent<Recorder>(&j, "grandchild");
    Ref<GameObject> grandchildRef = grandchild;

    Destroy(doomed);
    Step();
    EXPECT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(parent->transform().GetChild(0), &kept->transform());
    EXPECT_FALSE(grandchildRef);
    // Only the last two lines count, since the recorder wrote its waking calls earlier. The
    // subtraction needs at least two lines in the journal, as it would wrap around below that. The
    // parentheses round the Journal keep the macro from splitting its braces at the comma.
    EXPECT_EQ(Since(j, j.size() - 2), (Journal{"grandchild:OnDisable", "grandchild:OnDestroy"}));

    Ref<GameObject> keptRef = kept;
    Destroy(parent);
    Step();
    EXPECT_FALSE(keptRef);
    EXPECT_EQ(scene().objectCount(), 0);
}

TEST_F(ObjectTest, DestroyingAComponentLeavesTheObjectAndItsOtherComponents) {
    Journal j;
    GameObject* go = Make("a");
    auto* first = go->AddComponent<Recorder>(&j, "first");
    go->AddComponent<Recorder>(&j, "second");
    auto* host = go->AddComponent<Host>();
    Step();
    Ref<Recorder> firstRef = first;
    Destroy(first);
    // A component marked for destruction is still found by lookup until the end of the frame.
    EXPECT_EQ(go->GetComponent<Recorder>(), first);
    j.clear();
    Step();
    // The marked component misses Update and LateUpdate at once, while its sibling gets both. Its
    // own closing calls come after them, at the end of the frame.
    EXPECT_EQ(j, (Journal{"second:Update", "second:LateUpdate", "first:OnDisable", "first:OnDestroy"}));
    EXPECT_FALSE(firstRef);
    ASSERT_NE(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Host>(), host);
}

// The request for b is made while a is already being torn down. The end-of-frame pass must
// therefore also take what is added while it runs, because the test allows it only one frame.
TEST_F(ObjectTest, AnObjectDestroyedFromOnDestroyGoesAtTheSameEndOfFrame) {
    struct Chain : Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            if (next) Destroy(next);
        }
    };
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    a->AddComponent<Chain>()->next = b;
    Ref<GameObject> bRef = b;
    Destroy(a);
    Step();
    EXPECT_FALSE(bRef);
}

TEST_F(ObjectTest, AComponentDestroysItsOwnObjectWithTheHelpers) {
    struct SelfDestruct : Behaviour {
        float delay = 0;
        // Reads delay when Start runs, not when the component is added. That is why the test can
        // still set it after AddComponent, as long as no frame has run.
        void Start() override { Destroy(gameObject(), delay); }
    };
    GameObject* now = Make("now");
    GameObject* later = Make("later");
    later->AddComponent<SelfDestruct>()->delay = 2.0f;
    now->AddComponent<SelfDestruct>();
    Ref<GameObject> nowRef = now, laterRef = later;
    Step();
    EXPECT_FALSE(nowRef);
    EXPECT_TRUE(laterRef);
    Advance(2.1f, 0.05f);
    EXPECT_FALSE(laterRef);
}

TEST_F(ObjectTest, AnObjectThatNeverWokeGetsNoOnDestroy) {
    Journal j;
    GameObject* go = Make("a");
    // Deactivating before AddComponent matters: on an active object the recorder would wake and
    // write to the journal. Without a wake-up there is no OnDisable or OnDestroy either.
    go->SetActive(false);
    go->AddComponent<Recorder>(&j, "a");
    Destroy(go);
    Step();
    EXPECT_TRUE(j.empty());
}

TEST_F(ObjectTest, DestroyingTwiceOrANullObjectIsHarmless) {
    GameObject* go = Make("a");
    Destroy(go);
    Destroy(go);
    // The casts give each null a type, so both the object and the component form of the call are
    // tried.
    Destroy(static_cast<GameObject*>(nullptr));
    Destroy(static_cast<Component*>(nullptr));
    Step(2);
    EXPECT_EQ(scene().objectCount(), 0);
}

TEST_F(ObjectTest, CallbacksThatCreateAndDestroyDuringADestructionAreSafe) {
    // Its OnDestroy does everything a careless game script might do at that moment.
    struct Messy : Behaviour {
        GameObject* other = nullptr;
        GameObject* far = nullptr;
        // Adds a component to an object whose components are being shut down at that moment.
        void OnDisable() override { gameObject()->AddComponent<Host>(); }
        void OnDestroy() override {
            // The new child hangs under a parent that is already dying, so it must go with it; the
            // Find after the frame checks that nothing is left behind.
            GameObject* late = GameObject::Create("late child");
            late->transform().SetParent(&transform());
            late->AddComponent<Host>();
            // An immediate destruction nested inside the deferred one, followed by a deferred
            // request that has to be served in the same pass.
            Engine::Instance()->DestroyImmediate(other);
            Destroy(far);
            // With no delay the timer would be due at once, so the frames stepped at the end of
            // the test would expose it.
            Invoke("Never", 0.0f, [] { ADD_FAILURE() << "a timer armed in OnDestroy ran"; });
            StartCoroutine(CountUp());
        }
        // Static, so the routine holds no pointer to the component being destroyed. It never ends
        // by itself; a live count of 0 therefore means the engine refused or ended it.
        static Routine CountUp() {
            for (;;) co_await NextFrame();
        }
    };
    GameObject* go = Make("messy");
    GameObject* other = Make("other");
    GameObject* far = Make("far");
    // Keeping an object across scene loads does not shield it from Destroy.
    DontDestroyOnLoad(far);
    auto* messy = go->AddComponent<Messy>();
    messy->other = other;
    messy->far = far;
    Ref<GameObject> goRef = go, otherRef = other, farRef = far;
    Step();
    Destroy(go);
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(farRef);
    EXPECT_EQ(GameObject::Find("late child"), nullptr);
    EXPECT_EQ(engine().liveRoutineCount(), 0);
    Step(3);
}

TEST_F(ObjectTest, AnImmediateDestroyDuringUpdateSkipsTheDestroyedComponents) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            // Runs the victim's OnDisable and OnDestroy inside this call, in the middle of the
            // frame's Update round. The pointer is cleared next because it no longer points to an
            // object.
            if (victim) Engine::Instance()->DestroyImmediate(victim);
            victim = nullptr;
        }
    };
    Journal j;
    auto* killer = Make("killer")->AddComponent<Killer>();
    GameObject* victim = Make("victim");
    victim->AddComponent<Recorder>(&j, "victim");
    GameObject* bystander = Make("bystander");
    bystander->AddComponent<Recorder>(&j, "bystander");
    Step();
    killer->victim = victim;
    j.clear();
    Step();
    // The killer was made first and acts before the victim's turn, so there is no victim:Update.
    // The bystander after it must not be skipped by the removal.
    EXPECT_EQ(j, (Journal{"victim:OnDisable", "victim:OnDestroy", "bystander:Update", "bystander:LateUpdate"}));
    EXPECT_EQ(scene().objectCount(), 2);
}

TEST_F(ObjectTest, AComponentDestroyedBeforeItsStartNeverStarts) {
    struct Early : Behaviour {
        GameObject* victim = nullptr;
        // The victim has already had Awake and OnEnable but still waits for its Start, which must
        // be dropped along with it. Start comes once, so the stale pointer is not used again.
        void Start() override { Engine::Instance()->DestroyImmediate(victim); }
    };
    Journal j;
    auto* early = Make("early")->AddComponent<Early>();
    GameObject* victim = Make("victim");
    victim->AddComponent<Recorder>(&j, "victim");
    early->victim = victim;
    // The second frame would show a Start that was merely postponed.
    Step(2);
    EXPECT_EQ(j, (Journal{"victim:Awake", "victim:OnEnable", "victim:OnDisable", "victim:OnDestroy"}));
}

}  // namespace
