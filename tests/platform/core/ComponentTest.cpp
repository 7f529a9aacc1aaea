// The component life cycle as the game relies on it: Awake and OnEnable at AddComponent (or at
// activation), Start before the first Update, OnEnable/OnDisable on every change of activity, and no
// per-frame cost for a component that does not update.
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"
#include "Journal.h"

namespace {

using ComponentTest = TestWorld;

// Records the callbacks of a component's life in a Journal and compares them, in order, with what
// each change of activity should produce. Recorder components append entries such as "a:Awake" to
// the journal a test gives them, and Step runs the frames in which Start and the updates happen.
// Since copies the entries from an index on, so a test can skip those it has already checked; the
// index must not exceed the journal's size. Other tests count per-frame calls instead, or ask for
// the activity state directly.
Journal Since(const Journal& j, size_t from) { return Journal(j.begin() + static_cast<long>(from), j.end()); }

TEST_F(ComponentTest, AwakeAndOnEnableRunAtAddComponentAndStartBeforeTheFirstUpdate) {
    Journal j;
    Make("a")->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable"}));
    Step();
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
    Step();
    // Skips the two entries from AddComponent and the three of the first frame; Start must not
    // come again.
    EXPECT_EQ(Since(j, 5), (Journal{"a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentTest, AwakeWaitsForTheObjectToBecomeActive) {
    Journal j;
    GameObject* parent = Make("parent");
    GameObject* child = Make("child");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    GameObject* solo = Make("solo");
    // Inactive by its own flag before the component is added, while child is inactive only through
    // its parent. Both must hold Awake back.
    solo->SetActive(false);
    solo->AddComponent<Recorder>(&j, "solo");
    child->AddComponent<Recorder>(&j, "child");
    Step(3);
    EXPECT_TRUE(j.empty());

    parent->SetActive(true);
    // No Step in between: activating the parent wakes the components below it within the SetActive
    // call.
    EXPECT_EQ(j, (Journal{"child:Awake", "child:OnEnable"}));
    solo->SetActive(true);
    EXPECT_EQ(Since(j, 2), (Journal{"solo:Awake", "solo:OnEnable"}));
    Step();
    // Each phase covers both components before the next begins, so both Starts precede the first
    // Update.
    EXPECT_EQ(Since(j, 4), (Journal{"child:Start", "solo:Start", "child:Update", "solo:Update", "child:LateUpdate",
                                    "solo:LateUpdate"}));
}

TEST_F(ComponentTest, AwakeRunsOnADisabledComponentButOnEnableAndStartWaitForItsEnabling) {
    Journal j;
    GameObject* go = Make("a");
    // On an active object AddComponent would run Awake and OnEnable at once, before the component
    // could be disabled.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>(&j, "a");
    r->SetEnabled(false);
    go->SetActive(true);
    Step();
    EXPECT_EQ(j, (Journal{"a:Awake"}));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(j, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(ComponentTest, OnEnableAndOnDisableFollowEveryChangeOfActivity) {
    Journal j;
    GameObject* parent = Make("parent");
    GameObject* go = Make("a");
    go->transform().SetParent(&parent->transform());
    auto* r = go->AddComponent<Recorder>(&j, "a");
    // Lets Start run now, so that the cases below see only OnEnable and OnDisable.
    Step();
    struct Case {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // The cases run in order and each starts from the state the last one left. The toggle under
    // the inactive parent, for example, ends enabled, which is why activating the parent then
    // gives OnEnable.
    const Case cases[] = {
        {"deactivate the object", [&] { go->SetActive(false); }, {"a:OnDisable"}},
        {"deactivate it again", [&] { go->SetActive(false); }, {}},
        {"activate the object", [&] { go->SetActive(true); }, {"a:OnEnable"}},
        {"disable the component", [&] { r->SetEnabled(false); }, {"a:OnDisable"}},
        {"deactivate while disabled", [&] { go->SetActive(false); }, {}},
        {"activate while disabled", [&] { go->SetActive(true); }, {}},
        {"enable the component", [&] { r->SetEnabled(true); }, {"a:OnEnable"}},
        {"deactivate the parent", [&] { parent->SetActive(false); }, {"a:OnDisable"}},
        {"enable while the parent is inactive", [&] { r->SetEnabled(false); r->SetEnabled(true); }, {}},
        {"activate the parent", [&] { parent->SetActive(true); }, {"a:OnEnable"}},
        {"move under an inactive object", [&] {
             // Deactivated while still empty, so the OnDisable recorded can only come from the
             // move under it.
             GameObject* off = Make("off");
             off->SetActive(false);
             go->transform().SetParent(&off->transform());
         }, {"a:OnDisable"}},
        {"move back under the active parent", [&] { go->transform().SetParent(&parent->transform()); }, {"a:OnEnable"}},
    };
    for (const Case& c : cases) {
        // Marks where this case's entries begin; an empty expected journal then means that the
        // change called nothing.
        size_t before = j.size();
        c.act();
        EXPECT_EQ(Since(j, before), c.expected) << c.what;
    }
    // Start ran once, whatever happened since.
    EXPECT_EQ(std::count(j.begin(), j.end(), "a:Start"), 1);
}

TEST_F(ComponentTest, UpdateRunsOnlyWhileActiveAndEnabled) {
    Journal j;
    GameObject* go = Make("a");
    auto* r = go->AddComponent<Recorder>(&j, "a");
    Step();
    const struct {
        const char* what;
        std::function<void()> act;
        bool updates;
    } cases[] = {
        {"as added", [] {}, true},
        {"disabled", [&] { r->SetEnabled(false); }, false},
        {"enabled again", [&] { r->SetEnabled(true); }, true},
        {"object inactive", [&] { go->SetActive(false); }, false},
        {"object active again", [&] { go->SetActive(true); }, true},
    };
    for (auto& c : cases) {
        c.act();
        // Drops the Updates of earlier frames, so the count below is for this single Step.
        j.clear();
        Step();
        EXPECT_EQ(std::count(j.begin(), j.end(), "a:Update"), c.updates ? 1 : 0) << c.what;
    }
}

TEST_F(ComponentTest, AComponentAddedDuringUpdateStartsBeforeItsFirstUpdateOnTheNextFrame) {
    struct Adder : Behaviour {
        Journal* j;
        explicit Adder(Journal* journal) : j(journal) {}
        void Update() override {
            // The flag limits this to one Recorder; without it every frame would add another.
            if (!added) gameObject()->AddComponent<Recorder>(j, "late");
            added = true;
        }
        bool added = false;
    };
    Journal j;
    Make("a")->AddComponent<Adder>(&j);
    Step();
    // Awake and OnEnable run inside the Adder's Update, but the newcomer gets neither Start nor
    // any update in that frame, not even the LateUpdate that follows.
    EXPECT_EQ(j, (Journal{"late:Awake", "late:OnEnable"}));
    Step();
    EXPECT_EQ(Since(j, 2), (Journal{"late:Start", "late:Update", "late:LateUpdate"}));
}

// Overrides Update in a middle class; the leaf overrides nothing.
struct Ticking : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct TickingLeaf : Ticking {};
// Neither this nor PlainBehaviour overrides an update method, so both must stay off the per-frame
// lists, whether derived from Component or Behaviour.
struct Plain : Component {};
struct PlainBehaviour : Behaviour {};

TEST_F(ComponentTest, AComponentThatDoesNotUpdateIsNotCalledEachFrame) {
    GameObject* go = Make("a");
    for (int i = 0; i < 50; ++i) go->AddComponent<Plain>();
    for (int i = 0; i < 50; ++i) go->AddComponent<PlainBehaviour>();
    auto* ticking = go->AddComponent<Ticking>();
    auto* leaf = go->AddComponent<TickingLeaf>();
    // Known at AddComponent: only the two that update are on the per-frame lists.
    EXPECT_EQ(engine().updatingComponentCount(), 2);
    Step(3);
    EXPECT_EQ(engine().updatingComponentCount(), 2);
    EXPECT_EQ(ticking->ticks, 3);
    // The leaf inherits its Update, so a check that looked only for an override in the most
    // derived class would miss it and leave this at 0.
    EXPECT_EQ(leaf->ticks, 3);
}

TEST_F(ComponentTest, IsActiveAndEnabledNeedsBothTheComponentAndTheWholeBranch) {
    GameObject* parent = Make("parent");
    GameObject* go = Make("a");
    go->transform().SetParent(&parent->transform());
    auto* c = go->AddComponent<Plain>();
    EXPECT_TRUE(c->isActiveAndEnabled());
    parent->SetActive(false);
    EXPECT_FALSE(c->isActiveAndEnabled());
    // The object's own flag is untouched by the parent; only the state worked out over the whole
    // branch changes.
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FALSE(go->activeInHierarchy());
    // With the branch active again, the component's own flag alone decides the next result.
    parent->SetActive(true);
    c->SetEnabled(false);
    EXPECT_FALSE(c->isActiveAndEnabled());
}

}  // namespace
