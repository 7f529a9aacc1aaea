// The school as the game loads it: its places stand on the navigation mesh, the nun and the child can get
// from the dormitory to every place and every way out once the doors open, and every id the puzzles look
// for is on its object.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "ai/PositionBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelRules.h"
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
    Vector3 StartRoom() {
        for (auto& [name, m] : Markers())
            if (m->isCenter && m->place == PositionPlace::START_ROOM) return m->transform().position();
        ADD_FAILURE() << "no centre of START_ROOM";
        return {};
    }
    void OpenEveryDoor() {
        for (NavMeshCut* cut : GameObject::FindObjectsOfType<NavMeshCut>(true)) cut->SetEnabled(false);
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
    // Shut doors stand in the way at first: the pink room waits for its key.
    Vector3 pink;
    for (auto& [name, m] : Markers())
        if (m->place == PositionPlace::PINK_ROOM) pink = m->transform().position();
    EXPECT_FALSE(navMesh().IsPathPossible(start, pink));

    OpenEveryDoor();
    ASSERT_EQ(navMesh().linkCount(), 2);  // the bunker's and the sewer's ladders
    for (auto& [name, m] : Markers()) EXPECT_TRUE(navMesh().IsPathPossible(start, m->transform().position())) << name;
    for (const char* exit : {"exit main door", "exit parking", "exit balloon"})
        EXPECT_TRUE(navMesh().IsPathPossible(start, Marker(exit))) << exit;
}

TEST_F(SchoolNavigation, TheCellarsAreReachedOnlyByTheirStairsAndLadders) {
    OpenEveryDoor();
    Vector3 bunker = Marker("exit main door");
    for (TouchableElement* e : GameObject::FindObjectsOfType<TouchableElement>(true))
        if (e->id == 3000) bunker = e->transform().position();
    ASSERT_LT(bunker.y, -1.0f);
    const Vector3 start = StartRoom();
    EXPECT_TRUE(navMesh().IsPathPossible(start, bunker));
    // Without the ladders the bunker still opens onto the labyrinth; the labyrinth's gates shut it off.
    for (NavMeshLink* link : GameObject::FindObjectsOfType<NavMeshLink>(true)) link->SetEnabled(false);
    EXPECT_TRUE(navMesh().IsPathPossible(start, bunker));
    for (NavMeshCut* cut : GameObject::FindObjectsOfType<NavMeshCut>(true))
        if (cut->gameObject()->name.rfind("gate labyrinth", 0) == 0) cut->SetEnabled(true);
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
