#include "platform/level/LevelBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "support/LevelFixture.h"

namespace {

constexpr int kWalls = 1 << testlevels::kWallLayer;

// What a ray straight down from high above (x, z) lands on, on the floor layer; -100 for nothing.
float GroundAt(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 50, z}, Vector3::down(), hit, 100, 1 << testlevels::kFloorLayer)) return -100;
    return hit.point.y;
}

class SampleLevel : public LevelFixture {
protected:
    void SetUp() override { ASSERT_NE(LoadLevel("test_rooms"), nullptr); }
};

}  // namespace

TEST_F(SampleLevel, SolidBlocksMergeIntoOneMeshPerLayerAndTag) {
    std::set<std::string> names;
    for (GameObject* go : level().staticObjects()) {
        names.insert(go->name);
        auto* collider = go->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr) << go->name;
        EXPECT_EQ(go->transform().parent(), &level().gameObject()->transform());
        // What collides is what is drawn: the renderer holds the collider's own triangles.
        auto* renderer = go->GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << go->name;
        EXPECT_EQ(renderer->sharedMesh(), collider->sharedMesh());
        ASSERT_NE(renderer->material(), nullptr);
        EXPECT_EQ(renderer->material()->name, go->name);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Static Default", "Static Floor", "Static Wall", "Static Ceiling"}));
    GameObject* floors = GameObject::Find("Static Floor");
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->tag, "Floor");
    EXPECT_EQ(floors->layer, testlevels::kFloorLayer);
    // Only the merged meshes collide: no collider of the level's own stands for a single wall or floor.
    EXPECT_EQ(GameObject::FindObjectsOfType<MeshCollider>().size(), 4u);
    EXPECT_EQ(GameObject::FindObjectsOfType<BoxCollider>().size(), 1u);  // the trigger
}

// Blocks of one layer and tag that name different surfaces stay apart, so that each can be dressed in its
// own; the ones naming none keep the plain name.
TEST_F(LevelFixture, BlocksNamingASurfaceMergeApartFromTheRest) {
    LevelDescription l;
    l.name = "surfaces";
    l.AddFloor({0, 0, 0}, {4, 0.2f, 4});
    l.AddFloor({4, 0, 0}, {4, 0.2f, 4}).Surfaced("tiles");
    l.AddFloor({8, 0, 0}, {4, 0.2f, 4}).Surfaced("tiles");
    l.AddFloor({12, 0, 0}, {4, 0.2f, 4}).Surfaced("stone");
    ASSERT_NE(BuildLevel(l), nullptr);
    std::map<std::string, std::string> surfaceByName;
    for (GameObject* go : level().staticObjects()) surfaceByName[go->name] = std::string(level().SurfaceOf(go));
    EXPECT_EQ(surfaceByName, (std::map<std::string, std::string>{{"Static Floor", ""},
                                                                  {"Static Floor (tiles)", "tiles"},
                                                                  {"Static Floor (stone)", "stone"}}));
    // Both tiled floors are in the one mesh: a ray finds tiles above each.
    GameObject* tiles = GameObject::Find("Static Floor (tiles)");
    ASSERT_NE(tiles, nullptr);
    for (float x : {4.0f, 8.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 2, 0}, Vector3::down(), hit, 5)) << x;
        EXPECT_EQ(hit.collider->gameObject(), tiles) << x;
    }
    EXPECT_EQ(level().SurfaceOf(nullptr), "");
    EXPECT_EQ(level().SurfaceOf(level().gameObject()), "");
}

TEST_F(SampleLevel, NamedPartsAreObjectsFoundByName) {
    EXPECT_EQ(level().levelName(), "test rooms");
    EXPECT_EQ(level().gameObject()->name, "test rooms");
    Transform* roomB = level().Marker("room B");
    ASSERT_NE(roomB, nullptr);
    EXPECT_EQ(roomB->position(), Vector3(15, 0, 6));
    EXPECT_LT(Vector3::Angle(roomB->forward(), Vector3::back()), 0.1f);
    EXPECT_EQ(GameObject::Find("room B"), roomB->gameObject());
    EXPECT_EQ(level().Marker("upstairs A zone"), nullptr);  // a trigger, not a marker
    EXPECT_EQ(level().Marker("nowhere"), nullptr);

    BoxCollider* zone = level().Trigger("upstairs A zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger);
    // The volume stands on the upper floor: 2 m high from 3.2.
    auto inside = Physics::OverlapSphere({5, 4.1f, 8}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_NE(std::find(inside.begin(), inside.end(), zone), inside.end());
    auto above = Physics::OverlapSphere({5, 5.4f, 8}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    EXPECT_EQ(std::find(above.begin(), above.end(), zone), above.end());

    NavMeshLink* ladder = level().Ladder("room B ladder");
    ASSERT_NE(ladder, nullptr);
    EXPECT_TRUE(ladder->applied());
    EXPECT_EQ(ladder->startPoint(), Vector3(16, 0, 5));
    EXPECT_EQ(ladder->endPoint(), Vector3(16, 3.2f, 6.6f));
    EXPECT_EQ(ladder->end->name, "top");

    NavMeshCut* cut = level().DoorCut("middle door");
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->enabled());  // the file says the door is open
    EXPECT_EQ(cut->transform().position(), Vector3(10, 0, 4));  // 1 m along the wall from its middle
}

TEST_F(SampleLevel, TheNavigationMeshJoinsTheRoomsTheStairsAndTheLadder) {
    ASSERT_TRUE(level().hasNavMesh());
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room A"), Marker("room B")));
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room A"), Marker("upstairs A")));    // the stairs
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room B"), Marker("upstairs B")));    // the ladder
    level().Ladder("room B ladder")->SetEnabled(false);
    EXPECT_FALSE(navMesh().IsPathPossible(Marker("room B"), Marker("upstairs B")));  // the wall upstairs
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("room B"), Marker("upstairs A")));
}

TEST_F(SampleLevel, TheDoorwayIsAGapUnderALintel) {
    struct Case {
        float y, z;
        bool blocked;
    } cases[] = {{1.0f, 4.0f, false}, {2.1f, 4.5f, false}, {2.4f, 4.0f, true},
                 {1.0f, 3.3f, true},  {1.0f, 4.7f, true},  {1.0f, 8.0f, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Physics::Raycast({8, c.y, c.z}, Vector3::right(), 4, kWalls), c.blocked) << c.y << " " << c.z;
}

TEST_F(SampleLevel, StairsClimbStepByStepToTheUpperFloor) {
    // 16 steps of 0.2 m over 4.8 m from z 1.2.
    EXPECT_NEAR(GroundAt(1.2f, 1.3f), 0.2f, 1e-3f);
    EXPECT_NEAR(GroundAt(1.2f, 1.2f + 0.3f * 7.5f), 1.6f, 1e-3f);
    EXPECT_NEAR(GroundAt(1.2f, 5.9f), 3.2f, 1e-3f);
    EXPECT_NEAR(GroundAt(1.2f, 6.5f), 3.2f, 1e-3f);  // the upper floor goes on level with the top step
    EXPECT_NEAR(GroundAt(1.2f, 0.6f), 0.0f, 1e-3f);
}

TEST_F(LevelFixture, ARampRisesTowardsItsTurnedForward) {
    LevelDescription l;
    l.AddFloor({0, 0, 0}, {30, 0.2f, 30});
    l.AddRamp({0, 0, 0}, {2, 1, 4}).Named("north ramp");     // from z -2 (ground) to z 2 (1 m up)
    l.AddRamp({10, 0, 0}, {2, 2, 4}, 90).Named("east ramp");  // from x 8 to x 12, 2 m up
    ASSERT_NE(BuildLevel(l), nullptr);
    struct Case {
        float x, z, height;
    } cases[] = {{0, -1, 0.25f}, {0, 0, 0.5f}, {0, 1.5f, 0.875f}, {9, 0, 0.5f}, {10, 0, 1.0f}, {11.5f, 0, 1.75f}};
    for (const Case& c : cases) EXPECT_NEAR(GroundAt(c.x, c.z), c.height, 0.01f) << c.x << " " << c.z;
    float h = 0;
    ASSERT_TRUE(navMesh().SampleHeight({11.5f, 2.0f, 0}, h));
    EXPECT_NEAR(h, 1.75f, 0.15f);
}

TEST_F(LevelFixture, ALayerAndTagOfTheirOwnGiveBlocksAMeshOfTheirOwn) {
    LevelDescription l = testlevels::TwoRooms();
    l.AddWall({5, 0, 8}, {4, 3, 0.2f}).Named("screen").OnLayer(12).Tagged("Screen");
    ASSERT_NE(BuildLevel(l), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1, 5}, Vector3::forward(), hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name, "Static 12 Screen");
    EXPECT_EQ(hit.collider->gameObject()->tag, "Screen");
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
    // A ray that leaves layer 12 out of its mask passes the screen and stops at the room's wall.
    ASSERT_TRUE(Physics::Raycast({5, 1, 5}, Vector3::forward(), hit, 10, kWalls));
    EXPECT_EQ(hit.collider->gameObject()->name, "Static Wall");
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
}

TEST_F(LevelFixture, ALevelThatBreaksARuleBuildsNothing) {
    LevelDescription l = testlevels::TwoRooms();
    l.AddMarker("room A", {1, 0, 1});
    const int before = scene().objectCount();
    LevelBuilder::Result r = LevelBuilder::Build(l, testlevels::Conventions(), scene());
    EXPECT_EQ(r.root, nullptr);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("(marker \"room A\")"), std::string::npos) << r.errors[0];
    EXPECT_EQ(scene().objectCount(), before);
    EXPECT_EQ(NavigationSystem::CurrentMesh(), nullptr);
    EXPECT_TRUE(Logged("[LevelBuilder] level \"two rooms\": blocks[8] (marker \"room A\")"));
}

TEST_F(LevelFixture, ALadderTheMeshCannotJoinIsReportedByName) {
    LevelDescription l = testlevels::LadderPlatform();
    // Onto a post too narrow to carry any walkable surface.
    l.AddBox({3, 0, 8}, {0.4f, 2, 0.4f}).Named("post");
    l.AddLadder("post ladder", {3, 0, 7}, {3, 2, 8});
    LevelBuilder::Result r = LevelBuilder::Build(l, testlevels::Conventions(), scene());
    ASSERT_NE(r.root, nullptr);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("(ladder \"post ladder\"): its top end (3, 2, 8)"), std::string::npos) << r.errors[0];
    EXPECT_TRUE(r.root->Ladder("ladder")->applied());
}

TEST_F(LevelFixture, DestroyingTheLevelTakesItsObjectsAndItsNavigationMesh) {
    ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr);
    ASSERT_NE(NavigationSystem::CurrentMesh(), nullptr);
    engine().Destroy(level().gameObject());
    Step();
    EXPECT_EQ(NavigationSystem::CurrentMesh(), nullptr);
    EXPECT_EQ(GameObject::Find("room A"), nullptr);
    EXPECT_FALSE(Physics::Raycast({5, 1, 5}, Vector3::right(), 20));
}

TEST_F(LevelFixture, ALevelBuiltAfterAnotherKeepsItsOwnMeshWhenTheOldOneGoes) {
    ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr);
    LevelRoot* old = &level();
    ASSERT_NE(BuildLevel(testlevels::LCorridor()), nullptr);
    engine().Destroy(old->gameObject());
    Step();
    ASSERT_TRUE(level().hasNavMesh());
    EXPECT_TRUE(navMesh().IsPathPossible(Marker("corridor start"), Marker("corridor end")));
}

TEST_F(LevelFixture, BlocksTakeTheLayersAndTagsTheGameGivesThem) {
    // The engine's own conventions: everything on the default layer, untagged, in one mesh.
    LevelConventions plain;
    UseConventions(plain);
    ASSERT_NE(BuildLevel(testlevels::TwoRooms()), nullptr);
    std::set<std::string> names;
    for (GameObject* go : level().staticObjects()) {
        names.insert(go->name);
        EXPECT_EQ(go->layer, LevelConventions::kDefaultLayer) << go->name;
        EXPECT_EQ(go->tag, "Untagged") << go->name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Static Default"}));
    // A tag the game did not give is refused.
    LevelDescription tagged = testlevels::TwoRooms();
    tagged.AddMarker("spot", {1, 0, 1}).Tagged("Floor");
    EXPECT_FALSE(LevelBuilder::Build(tagged, plain, scene()).root);
}
