/*
 * Checks that a link between two objects connects the ground to a raised platform, and that the
 * connection goes when the link is switched off, loses its far end or has that end moved away. The
 * mesh is asked directly whether a path is possible, so no agent is needed. Switching and Refresh
 * act within the call, while moved objects are picked up by a navigation step.
 */
#include "platform/navigation/NavMeshLink.h"

#include <gtest/gtest.h>

#include "NavTestLevels.h"

using namespace navlevels;

namespace {

class Ladder : public NavWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(nav().BuildMesh(GroundAndPlatform()));
        top = Make("ladder top");
        top->transform().SetPosition(kLadderTop);
        bottom = Make("ladder bottom");
        bottom->transform().SetPosition(kLadderBottom);
        link = top->AddComponent<NavMeshLink>();
        link->end = bottom;
        link->Refresh();
    }
    bool FloorsJoined() { return mesh().IsPathPossible({5, 0, 5}, {15, 3, 5}); }
    GameObject* top = nullptr;
    GameObject* bottom = nullptr;
    NavMeshLink* link = nullptr;
};

}  // namespace

TEST_F(Ladder, ALadderLinkJoinsTheFloorsAndSwitchingItOffSeparatesThemAtOnce) {
    ASSERT_TRUE(link->applied());
    EXPECT_TRUE(FloorsJoined());
    // No step runs between these switches and the queries, so each change must reach the mesh
    // before the call returns.
    top->SetActive(false);
    EXPECT_FALSE(FloorsJoined());
    top->SetActive(true);
    EXPECT_TRUE(FloorsJoined());
    link->SetEnabled(false);
    EXPECT_FALSE(FloorsJoined());
    EXPECT_FALSE(link->applied());
}

TEST_F(Ladder, ALinkWithoutAFarEndJoinsNothing) {
    link->end = nullptr;
    link->Refresh();
    EXPECT_FALSE(link->applied());
    EXPECT_FALSE(FloorsJoined());
    link->end = bottom;
    // No Refresh this time: the step has to notice the new end itself.
    Step(2);  // picked up by the next navigation step as well
    EXPECT_TRUE(FloorsJoined());
}

TEST_F(Ladder, MovingTheFarEndAwayFromTheMeshUnhooksTheLink) {
    bottom->transform().SetPosition(Vector3{11.5f, 0, 35});
    // Two frames of 1/60 s, because one is shorter than the 0.02 s fixed step.
    Step(2);
    EXPECT_FALSE(FloorsJoined());
    bottom->transform().SetPosition(kLadderBottom);
    Step(2);
    EXPECT_TRUE(FloorsJoined());
}
