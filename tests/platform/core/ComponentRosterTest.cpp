// The engine's lists of enabled components (what the renderer draws, the lights, the canvases) hold
// exactly what a walk over the loaded scenes would find enabled on active objects, in the order the
// walk meets them, whatever was enabled, disabled, moved, reparented or destroyed meanwhile: the
// picture's drawing order and the interface's order come from them.
#include <functional>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

namespace {

class Listed : public Component {
public:
    using Roster = Listed;
    explicit Listed(std::string n) : label(std::move(n)) {}
    std::string label;
};

// Names the same roster: its members come in the same list.
class ListedToo : public Listed {
public:
    using Listed::Listed;
};

class ComponentRosterTest : public TestWorld {
protected:
    std::vector<std::string> FromRoster() {
        std::vector<std::string> out;
        for (Component* c : engine().Enabled<Listed>()) out.push_back(static_cast<Listed*>(c)->label);
        return out;
    }
    static std::vector<std::string> FromWalk() {
        std::vector<std::string> out;
        for (GameObject* g : GameObject::LoadedObjects(false))
            for (Listed* l : g->GetComponents<Listed>())
                if (l->enabled()) out.push_back(l->label);
        return out;
    }
    GameObject* With(const std::string& name, int count = 1) {
        GameObject* go = Make(name);
        for (int i = 0; i < count; ++i) go->AddComponent<Listed>(name + std::to_string(i));
        return go;
    }
};

TEST_F(ComponentRosterTest, HoldsWhatAWalkOverTheScenesFindsInTheWalksOrder) {
    GameObject* a = With("a", 2);
    GameObject* b = With("b");
    GameObject* c = With("c");
    GameObject* d = With("d");
    d->AddComponent<ListedToo>("d-too");
    GameObject* e = With("e");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"as made", [] {}},
        {"a component disabled", [&] { a->GetComponents<Listed>()[0]->SetEnabled(false); }},
        {"and enabled again takes its place back", [&] { a->GetComponents<Listed>()[0]->SetEnabled(true); }},
        {"an object made inactive", [&] { b->SetActive(false); }},
        {"and active again", [&] { b->SetActive(true); }},
        {"a parent made inactive", [&] {
             c->transform().SetParent(&e->transform());
             e->SetActive(false);
         }},
        {"and active again", [&] { e->SetActive(true); }},
        {"an object kept across loads goes last", [&] { GameObject::DontDestroyOnLoad(a); }},
        {"a component added later on an early object", [&] { b->AddComponent<Listed>("b-later"); }},
        {"a component destroyed", [&] {
             Object::Destroy(d->GetComponent<Listed>());
             Step();
         }},
        {"an object destroyed", [&] {
             Object::Destroy(b);
             Step();
         }},
        {"a new object", [&] { With("f"); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.change();
        EXPECT_EQ(FromRoster(), FromWalk());
    }
    EXPECT_EQ(FromRoster(), (std::vector<std::string>{"c0", "d-too", "e0", "f0", "a0", "a1"}));
}

TEST_F(ComponentRosterTest, AScenesLoadEmptiesItOfTheUnloadedScenesComponents) {
    engine().scenes().Register(1, "next", [](Scene& s) { s.CreateGameObject("new")->AddComponent<Listed>("new"); });
    With("old", 3);
    GameObject::DontDestroyOnLoad(With("kept"));
    engine().scenes().LoadScene(1);
    Step();
    EXPECT_EQ(FromRoster(), (std::vector<std::string>{"new", "kept0"}));
}

// Headless nothing reads the renderer's lists: what joins and leaves them must not pile up until a read.
TEST_F(ComponentRosterTest, AComponentEnabledAndDisabledOverAndOverWithNoReadKeepsTheListSmall) {
#if defined(__GLIBC__)
    Listed* l = With("blinking")->GetComponent<Listed>();
    auto heapInUse = [] {
        const struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;  // large blocks are mapped on their own
    };
    auto blink = [l](int times) {
        for (int i = 0; i < times; ++i) {
            l->SetEnabled(false);
            l->SetEnabled(true);
        }
    };
    blink(1000);
    const size_t before = heapInUse();
    blink(50000);
    // Each join left behind would hold a slot of 8 bytes: 400 KB for these.
    EXPECT_LT(heapInUse(), before + 64 * 1024);
    EXPECT_EQ(FromRoster(), FromWalk());
#else
    GTEST_SKIP() << "the heap in use is read from glibc";
#endif
}

}  // namespace
