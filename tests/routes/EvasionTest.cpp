// How the scripted player gets out of the nun's way, on the school itself: a door shut to the child (locked with
// a key or a code, though its leaf may let the nun through) is no way out for him, so a flight through its leaf
// is known for one, and a way beside it is not; he walks round such a door by another; and he knows when she
// would hear a door he opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PersianaEntranceBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "RouteWorld.h"

namespace {

float Length(const NavPath& path) {
    float length = 0;
    for (size_t k = 1; k < path.corners.size(); ++k) length += Vector3::Distance(path.corners[k - 1], path.corners[k]);
    return length;
}

}  // namespace

TEST_F(RouteWorld, AWayThroughADoorShutToTheChildIsKnownForOneAndAWayBesideItIsNot) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_TRUE(mesh);
    using S = OpenCloseBehaviour::openState;
    int through = 0, shutThrough = 0;
    for (OpenCloseBehaviour* door : GameObject::FindObjectsOfType<OpenCloseBehaviour>()) {
        if (door->type != OpenCloseBehaviour::objectType::DOOR) continue;
        const bool shut = door->state == S::CLOSED_BY_KEY || door->state == S::CLOSED_BY_MACHINE_CODE;
        if (!shut && door->state != S::CLOSED) continue;
        auto* leaf = door->colliders.empty() ? nullptr : dynamic_cast<BoxCollider*>(door->colliders.front().get());
        if (!leaf) continue;
        SCOPED_TRACE(door->gameObject()->name);
        // Across the leaf: along its thinnest side; its middle, at the floor.
        const Transform& t = leaf->transform();
        const Vector3 normal = (leaf->size.x < leaf->size.z ? t.right() : t.forward());
        const Vector3 middle = leaf->ClosestPoint(t.position() + t.rotation() * leaf->center);
        const NavMesh::Hit here = mesh->NearestPoint(middle + normal * 0.9f), there = mesh->NearestPoint(middle - normal * 0.9f);
        if (!here.found || !there.found || std::fabs(here.position.y - there.position.y) > 0.5f) continue;
        const NavPath path = mesh->FindPath(here.position, there.position);
        // Only a way straight through the doorway (the mesh lets the nun through this leaf).
        if (path.status != NavPath::Status::Complete || Length(path) > 2.6f) continue;
        ++through;
        shutThrough += shut;
        EXPECT_EQ(player.DoorLockedToHimOn(path), shut ? door : nullptr)
            << (shut ? "the way through the shut leaf is not known for one" : "a door he opens is taken for shut");
        // Along one side of it: no door on the way.
        const Vector3 along = Vector3::Cross(normal, Vector3::up()).normalized();
        const NavMesh::Hit a = mesh->NearestPoint(here.position + along * 0.6f), b = mesh->NearestPoint(here.position - along * 0.6f);
        if (a.found && b.found) {
            const NavPath beside = mesh->FindPath(a.position, b.position);
            if (beside.status == NavPath::Status::Complete && Length(beside) < 1.6f)
                EXPECT_NE(player.DoorLockedToHimOn(beside), door) << "a way beside the leaf taken for one through it";
        }
    }
    EXPECT_GT(through, 0) << "no door of the school was crossed";
    EXPECT_GT(shutThrough, 0) << "no door shut to the child was crossed";
}

// Raising the entrance shutter locks the secretary's door to the hall for the child, though the nun may still
// open it, so the mesh's way between the office and the hall runs through its leaf. He walks round, through the
// office's door to the corridor and the hall's arch, either way.
TEST_F(RouteWorld, ThePlayerWalksRoundADoorShutToHimThatTheMeshLetsTheNunThrough) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    GameObject* button = player.Object("entrance shutter button");
    GameObject* leaf = player.Object("door secretary to hall leaf");
    ASSERT_TRUE(mesh && button && leaf);
    auto* shutter = button->GetComponent<PersianaEntranceBehaviour>();
    auto* door = leaf->GetComponent<OpenCloseBehaviour>();
    ASSERT_TRUE(shutter && door && ProgressManager::instance);
    ProgressManager::instance->lightState = true;
    shutter->Touched(true, false, nullptr);
    player.Wait(4.0f);
    ASSERT_EQ(door->state, OpenCloseBehaviour::openState::CLOSED_BY_KEY) << "the raised shutter locks the door";
    const struct {
        const char* way;
        Vector3 from, to;
    } cases[] = {
        {"from the office to the main door", {31.0f, 0.0f, 9.0f}, {25.0f, 0.0f, 1.5f}},
        {"from the hall to the office's desk", {28.5f, 0.0f, 9.0f}, {33.0f, 0.0f, 6.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        const NavMesh::Hit from = mesh->NearestPoint(c.from), to = mesh->NearestPoint(c.to);
        ASSERT_TRUE(from.found && to.found);
        ASSERT_NE(player.DoorLockedToHimOn(mesh->FindPath(from.position, to.position)), nullptr)
            << "the mesh's way runs through the shut leaf";
        PlayerController* child = player.child();
        child->controller->Teleport(from.position + Vector3::up() * (child->controller->height / 2 + 0.05f));
        player.Frame(5);
        const float start = player.time();
        EXPECT_TRUE(player.WalkTo(to.position, 0.5f)) << player.Journal(8);
        // Round by the corridor (about 20 m and a door), not out round the grounds (50 m and more).
        EXPECT_LT(player.time() - start, 14.0f) << player.Journal(8);
        EXPECT_EQ(door->state, OpenCloseBehaviour::openState::CLOSED_BY_KEY);
    }
}

// She hears a noise by how far it is as the crow flies (farther across a floor), against all she has heard and
// not yet forgotten with it, not by her way there: a door opened below her soon after another is heard though
// her way down to it is long. What the player expects of a door's noise is what she does, and he keeps the door
// shut while she would hear it, and while she has him in sight (a glimpse of him does not stop her hearing).
TEST_F(RouteWorld, ThePlayerExpectsTheNunToHearADoorJustWhenSheHearsIt) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    using N = ZombieBehaviour::NunState;
    ZombieBehaviour* nun = NunsManager::MainNun();
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    GameObject* leaf = player.Object("door secretary to hall leaf");
    ASSERT_TRUE(nun && mesh && leaf);
    auto* door = leaf->GetComponent<OpenCloseBehaviour>();
    ASSERT_NE(door, nullptr);
    const Vector3 noise = door->NoisePoint();
    const float loudness = door->maxHearDistance;
    ASSERT_GT(loudness, 0);
    // The door opens onto the hall about (30, 9); above it, the upper corridor (her way down: 26 m).
    const struct {
        const char* where;
        Vector3 at;
        float heard;  // loudness she has heard and not forgotten
        bool seesHim, hears, keptShut;
    } cases[] = {
        {"upstairs, nothing heard before", {23.9f, 3.6f, 18.7f}, 0.0f, false, false, false},
        {"upstairs, a little heard before", {23.9f, 3.6f, 18.7f}, 4.0f, false, false, false},
        {"upstairs, soon after another door", {23.9f, 3.6f, 18.7f}, 10.5f, false, true, true},
        {"upstairs, glimpsing him", {23.9f, 3.6f, 18.7f}, 0.0f, true, false, true},
        {"in the hall, a few steps off", {28.5f, 0.0f, 3.5f}, 0.0f, false, true, true},
        {"in the hall, glimpsing him", {28.5f, 0.0f, 3.5f}, 0.0f, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const NavMesh::Hit feet = mesh->NearestPoint(c.at);
        ASSERT_TRUE(feet.found);
        nun->ChangeState(N::IDLE, "placed");
        nun->PlaceFeetAt(feet.position);
        player.Wait(0.5f);
        // Standing there, listening, with no walk to an earlier case's noise pending.
        nun->StopCoroutine("HeardNoiseRoutine");
        nun->CancelCurrentPathRequest();
        nun->needChange = false;
        nun->ChangeState(N::IDLE, "placed");
        nun->targetType = ZombieBehaviour::NunTarget::NONE;
        nun->currentNoiseDistance = c.heard;
        nun->canSeePlayer = c.seesHim;  // her sight of this tick, before she turns to chase
        EXPECT_EQ(player.SheWouldHear(noise, loudness), c.hears) << "the player's hearing";
        EXPECT_EQ(player.KeepsTheDoorShut(noise, loudness), c.keptShut) << "the player";
        NunsManager::AddNoise(noise, loudness);
        const bool heard = nun->state == N::HEAR_NOISE || nun->targetType == ZombieBehaviour::NunTarget::NOISE;
        EXPECT_EQ(heard, c.hears) << "the nun";
    }
}
