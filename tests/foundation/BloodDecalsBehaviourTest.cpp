// Each enabling turns every decal child by a random whole number of degrees about its Z axis.
#include "foundation/BloodDecalsBehaviour.h"

#include <cmath>
#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "support/TestWorld.h"

namespace {

using BloodDecalsBehaviourTest = TestWorld;

// Angles come back in child order, so two snapshots of the same group can be compared element by
// element.
std::vector<float> ZTurns(GameObject* group) {
    std::vector<float> out;
    for (Transform* c : group->transform().children()) out.push_back(c->localEulerAngles().z);
    return out;
}

TEST_F(BloodDecalsBehaviourTest, ChildrenGetWholeDegreeTurnsAboutZOnEachEnabling) {
    GameObject* group = Make("decals");
    // The group stays off until all twelve children are attached, so the first enabling finds
    // every one of them.
    group->SetActive(false);
    for (int i = 0; i < 12; ++i) {
        GameObject* d = Make("decal");
        d->transform().SetParent(&group->transform());
        // The tilt about X and Y must be gone afterwards, which shows that the turn replaces the
        // old rotation instead of adding to it.
        d->transform().localRotation = Quaternion::Euler(30, 40, 50);
    }
    group->AddComponent<BloodDecalsBehaviour>();
    group->SetActive(true);

    auto first = ZTurns(group);
    std::set<int> distinct;
    for (Transform* c : group->transform().children()) {
        Vector3 e = c->localEulerAngles();
        // DeltaAngle lets an angle such as 359.99 count as -0.01, close to zero.
        EXPECT_NEAR(Mathf::DeltaAngle(0, e.x), 0.0f, 1e-2f);
        EXPECT_NEAR(Mathf::DeltaAngle(0, e.y), 0.0f, 1e-2f);
        EXPECT_GE(e.z, 0.0f);
        EXPECT_LT(e.z, 360.0f);
        EXPECT_NEAR(e.z, std::round(e.z), 1e-2f);
        distinct.insert(static_cast<int>(std::round(e.z)));
    }
    // Chance repeats are tolerated, but one turn shared by all the children would give a single
    // distinct value.
    EXPECT_GT(distinct.size(), 6u);

    group->SetActive(false);
    group->SetActive(true);
    EXPECT_NE(ZTurns(group), first);
}

}  // namespace
