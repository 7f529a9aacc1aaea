// The school as the game loads it: its places stand on the navigation mesh, the nun and the child can get
// from the dormitory to every place and every way out once the doors open, and every id the puzzles look
// for is on its object.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ai/PositionBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelRules.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "player/TouchableElement.h"
#include "support/LevelFixture.h"

namespace {

class SchoolNavigation : public LevelFixture {
protected:
    void SetUp() override {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
        ASSERT_NE(LoadLevel("school"), nullptr);
    }

    // Every place marker of the level, by its object's name.
    std::map<std::string, PositionBehaviour*> Markers() {
        std::map<std::string, PositionBehaviour*> out;
        for (PositionBehaviour* m : GameObject::FindObjectsOfType<PositionBehaviour>(true)) out[m->gameObject()->name] = m;
        return out;
    }
    Vector3 StartRoom() { return Centre(PositionPlace::START_ROOM); }
    std::vector<OpenCloseBehaviour*> Doors() {
        std::vector<OpenCloseBehaviour*> doors;
        for (OpenCloseBehaviour* d : GameObject::FindObjectsOfType<OpenCloseBehaviour>(true))
            if (d->type == OpenCloseBehaviour::objectType::DOOR) doors.push_back(d);
        return doors;
    }
    // Every door unlocked as its key, code or puzzle leaves it, then swung open by the child, and the
    // tweens let run to their end.
    void OpenEveryDoor() {
        for (OpenCloseBehaviour* d : Doors()) {
            if (OpenCloseBehaviour::InClosedGroup(d->state)) d->state = OpenCloseBehaviour::openState::CLOSED;
            d->Touched(true, false, nullptr);
        }
        Advance(1.5f, 1.0f / 30);
        for (OpenCloseBehaviour* d : Doors()) EXPECT_EQ(d->state, OpenCloseBehaviour::openState::OPENED) << d->gameObject()->name;
    }
    Vector3 Centre(PositionPlace place) {
        for (auto& [name, m] : Markers())
            if (m->isCenter && m->place == place) return m->transform().position();
        ADD_FAILURE() << "no centre of place " << static_cast<int>(place);
        return {};
    }
};

}  // namespace

TEST_F(SchoolNavigation, EveryPlaceMarkerStandsOnTheNavigationMesh) {
    std::map<std::string, PositionBehaviour*> markers = Markers();
    ASSERT_GE(markers.size(), 44u);
    int centres = 0;
    for (auto& [name, m] : markers) {
        centres += m->isCenter;
        const Vector3 p = m->transform().position();
        NavMesh::Hit hit = navMesh().NearestPoint(p);
        ASSERT_TRUE(hit.found) << name;
        EXPECT_LT(std::hypot(hit.position.x - p.x, hit.position.z - p.z), 0.3f) << name;
        EXPECT_LT(std::fabs(hit.position.y - p.y), 0.3f) << name;
    }
    EXPECT_EQ(centres, 44);  // one for each of the 44 places
}

TEST_F(SchoolNavigation, EveryPlaceAndWayOutIsReachableFromTheDormitoryOnceTheDoorsOpen) {
    const Vector3 start = StartRoom();
    // The nun walks through doors that are merely shut, the key doors among them (she opens those herself);
    // a door held by its keypad or shut for good stands in her way.
    EXPECT_TRUE(navMesh().IsPathPossible(start, Centre(PositionPlace::PINK_ROOM)));
    EXPECT_TRUE(navMesh().IsPathPossible(start, Centre(PositionPlace::SKELETON_ZONE)));
    EXPECT_FALSE(navMesh().IsPathPossible(start, Centre(PositionPlace::NUN_CLOSED_ROOM)));

    OpenEveryDoor();
    ASSERT_EQ(navMesh().linkCount(), 2);  // the bunker's and the sewer's ladders
    for (auto& [name, m] : Markers()) EXPECT_TRUE(navMesh().IsPathPossible(start, m->transform().position())) << name;
    for (const char* exit : {"exit main door", "exit parking", "exit balloon"})
        EXPECT_TRUE(navMesh().IsPathPossible(start, Marker(exit))) << exit;
    // A leaf standing open cuts only the floor it stands on: each door's enter points are still walkable.
    for (OpenCloseBehaviour* d : Doors())
        for (const Ref<GameObject>& p : d->openPositionForEnemie) {
            ASSERT_TRUE(p) << d->gameObject()->name;
            EXPECT_TRUE(navMesh().IsPathPossible(start, p->transform().position())) << p->name;
        }
}

TEST_F(SchoolNavigation, TheCellarsAreReachedOnlyByTheirStairsAndLadders) {
    OpenEveryDoor();
    Vector3 bunker = Marker("exit main door");
    for (TouchableElement* e : GameObject::FindObjectsOfType<TouchableElement>(true))
        if (e->id == 3000) bunker = e->transform().position();
    ASSERT_LT(bunker.y, -1.0f);
    const Vector3 start = StartRoom();
    EXPECT_TRUE(navMesh().IsPathPossible(start, bunker));
    // Without the ladders the bunker still opens onto the labyrinth; the labyrinth's gates, shut for good,
    // close it off.
    for (NavMeshLink* link : GameObject::FindObjectsOfType<NavMeshLink>(true)) link->SetEnabled(false);
    EXPECT_TRUE(navMesh().IsPathPossible(start, bunker));
    for (OpenCloseBehaviour* d : Doors())
        if (d->gameObject()->name.rfind("gate labyrinth", 0) == 0) {
            d->startingState = OpenCloseBehaviour::openState::CLOSED_FOREVER;
            d->Reset();
        }
    Step();
    EXPECT_FALSE(navMesh().IsPathPossible(start, bunker));
}

TEST_F(SchoolNavigation, EveryIdThePuzzlesLookForIsOnItsObject) {
    std::map<int, int> count;
    for (TouchableElement* e : GameObject::FindObjectsOfType<TouchableElement>(true)) ++count[e->id];
    for (const LevelRules::FixedId& f : LevelRules::FixedIds()) {
        if (f.shared)
            EXPECT_GE(count[f.id], 1) << f.id << " " << f.what;
        else
            EXPECT_EQ(count[f.id], 1) << f.id << " " << f.what;
    }
    EXPECT_EQ(count[1000], 7);   // the explosive doll and six mask pieces
    EXPECT_EQ(count[10000], 6);  // a ghost hand for each chapter
    EXPECT_EQ(count[88888], 2);  // two gas bottles for the balloon
}
