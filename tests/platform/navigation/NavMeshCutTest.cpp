#include "platform/navigation/NavMeshCut.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "NavTestLevels.h"

using namespace navlevels;

namespace {

const Vector3 kRoomA{5, 0, 5};
const Vector3 kRoomB{15, 0, 5};

class DoorCut : public NavWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(nav().BuildMesh(TwoRooms()));
        door = Make("door");
        door->transform().SetPosition({10, 0, 5});
        cut = door->AddComponent<NavMeshCut>();
        cut->SetRectangle({0.5f, 2.4f});
    }
    bool RoomsJoined() { return mesh().IsPathPossible(kRoomA, kRoomB); }
    GameObject* door = nullptr;
    NavMeshCut* cut = nullptr;
};

}  // namespace

TEST_F(DoorCut, EverySwitchOfTheCutIsInTheMeshWhenTheCallReturns) {
    ASSERT_TRUE(cut->applied());
    ASSERT_FALSE(RoomsJoined());

    struct Case {
        const char* what;
        std::function<void()> open, close;
    };
    const std::vector<Case> cases = {
        {"rectangle", [&] { cut->SetRectangle({0, 0}); }, [&] { cut->SetRectangle({0.5f, 2.4f}); }},
        {"component", [&] { cut->SetEnabled(false); }, [&] { cut->SetEnabled(true); }},
        {"object", [&] { door->SetActive(false); }, [&] { door->SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        EXPECT_TRUE(RoomsJoined());
        EXPECT_FALSE(cut->applied());
        c.close();
        EXPECT_FALSE(RoomsJoined());
        EXPECT_TRUE(cut->applied());
    }
    // And nothing is left to catch up at the next step.
    Step();
    EXPECT_FALSE(RoomsJoined());
}

TEST_F(DoorCut, ACutFollowsItsObjectAtTheNextStep) {
    door->transform().SetPosition({5, 0, 5});
    EXPECT_FALSE(RoomsJoined());  // not yet: moves are picked up by the navigation step
    Step(2);                      // frames of 1/60 s: the second runs a 0.02 s fixed step
    EXPECT_TRUE(RoomsJoined());
    EXPECT_TRUE(cut->applied());
    Vector3 snapped = mesh().NearestPoint({5, 0, 5}).position;
    EXPECT_GT(Vector3::Distance({5, 0, 5}, {snapped.x, 0, snapped.z}), 0.3f);
}

TEST_F(DoorCut, TheCutSwingsWithItsDoorAboutTheHinge) {
    // The leaf's cut hangs 1.2 m along the hinge object's forward: shut, it lies across the doorway;
    // swung open by 90 degrees it lies along the wall and the doorway is free.
    door->transform().SetPosition({10, 0, 4});
    cut->center = {0, 0, 1.2f};
    cut->SetRectangle({0.1f, 2.4f});
    ASSERT_FALSE(RoomsJoined());
    door->transform().SetEulerAngles({0, 90, 0});
    cut->Refresh();
    EXPECT_TRUE(RoomsJoined());
    door->transform().SetEulerAngles({0, 0, 0});
    cut->Refresh();
    EXPECT_FALSE(RoomsJoined());
}

TEST_F(DoorCut, ARemovedCutGivesItsAreaBack) {
    Engine::Instance()->Destroy(door);
    Step();  // destroyed at the end of the frame
    EXPECT_TRUE(RoomsJoined());
}

TEST_F(NavWorld, CutsAndLinksSwitchedOnBeforeTheMeshIsBuiltAreAppliedWithIt) {
    GameObject* door = Make("door");
    door->transform().SetPosition({10, 0, 5});
    NavMeshCut* cut = door->AddComponent<NavMeshCut>();
    cut->SetRectangle({0.5f, 2.4f});
    EXPECT_FALSE(cut->applied());
    ASSERT_TRUE(nav().BuildMesh(TwoRooms()));
    EXPECT_TRUE(cut->applied());
    EXPECT_FALSE(mesh().IsPathPossible(kRoomA, kRoomB));

    // A new mesh (a level reload) takes the cut again; the old id means nothing to it.
    ASSERT_TRUE(nav().BuildMesh(TwoRooms()));
    EXPECT_TRUE(cut->applied());
    EXPECT_FALSE(mesh().IsPathPossible(kRoomA, kRoomB));
    EXPECT_EQ(mesh().cutCount(), 1);
}

TEST_F(NavWorld, WithoutAMeshCutsAndLinksWaitQuietly) {
    GameObject* door = Make("door");
    NavMeshCut* cut = door->AddComponent<NavMeshCut>();
    cut->SetRectangle({1, 1});
    cut->Refresh();
    Step();
    EXPECT_FALSE(cut->applied());
    EXPECT_EQ(NavigationSystem::CurrentMesh(), nullptr);
}
