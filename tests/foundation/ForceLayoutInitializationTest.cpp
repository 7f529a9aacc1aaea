// Forcing an interface layout at creation and at start.
#include <string>
#include <vector>

#include "foundation/ForceLayoutInitialization.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "support/TestWorld.h"

namespace {

using Calls = std::vector<std::string>;

// Stands in for a real layout group: its overrides write a name into a list instead of laying
// anything out. The fitter below shares the same list, so one comparison checks the order of calls
// across both components, not just within each. The list belongs to the test; the component only
// keeps a pointer.
class RecordingGroup : public LayoutGroup {
public:
    explicit RecordingGroup(Calls* c) : calls(c) {}
    void CalculateLayoutInputHorizontal() override { calls->push_back("group input x"); }
    void SetLayoutHorizontal() override { calls->push_back("group x"); }
    void CalculateLayoutInputVertical() override { calls->push_back("group input y"); }
    void SetLayoutVertical() override { calls->push_back("group y"); }
    Calls* calls;
};

class RecordingFitter : public ContentSizeFitter {
public:
    explicit RecordingFitter(Calls* c) : calls(c) {}
    void SetLayoutHorizontal() override { calls->push_back("fitter x"); }
    void SetLayoutVertical() override { calls->push_back("fitter y"); }
    Calls* calls;
};

using ForceLayoutInitializationTest = TestWorld;

// One pass finishes the group, horizontal before vertical and input before layout, before it
// reaches the fitter. The comparison is exact, so a swapped or repeated call fails.
const Calls kOnePass = {"group input x", "group x", "group input y", "group y", "fitter x", "fitter y"};

TEST_F(ForceLayoutInitializationTest, TheLayoutIsForcedAtCreationAndAgainAtStart) {
    Calls calls;
    GameObject* panel = Make("panel");
    // Inactive while it is put together, so the pass at creation waits for SetActive(true) and
    // finds both fields set.
    panel->SetActive(false);
    auto* force = panel->AddComponent<ForceLayoutInitialization>();
    force->layoutGroup = panel->AddComponent<RecordingGroup>(&calls);
    force->contentSizeFitter = panel->AddComponent<RecordingFitter>(&calls);
    panel->SetActive(true);  // created, as a scene's objects are, once its fields are set
    EXPECT_EQ(calls, kOnePass);
    Step();
    Calls twice = kOnePass;
    twice.insert(twice.end(), kOnePass.begin(), kOnePass.end());
    EXPECT_EQ(calls, twice);
}

TEST_F(ForceLayoutInitializationTest, ADisabledOrMissingPartIsLeftAlone) {
    Calls calls;
    GameObject* panel = Make("panel");
    // This panel is active already, so creation ran with both fields empty and recorded nothing.
    auto* force = panel->AddComponent<ForceLayoutInitialization>();
    auto* group = panel->AddComponent<RecordingGroup>(&calls);
    group->SetEnabled(false);
    force->layoutGroup = group;
    force->contentSizeFitter = panel->AddComponent<RecordingFitter>(&calls);
    force->Force();
    EXPECT_EQ(calls, (Calls{"fitter x", "fitter y"}));

    // With neither field set, both the direct call and the start inside Step must cope with nulls
    // and add no entries: two from Force above plus two from the first component's start make
    // four.
    auto* bare = Make("bare")->AddComponent<ForceLayoutInitialization>();
    bare->Force();
    Step();
    EXPECT_EQ(calls.size(), 4u);  // the first one's start forced the fitter again
}

}  // namespace
