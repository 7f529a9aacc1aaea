// The school as the game loads it: its places stand on the navigation mesh, the nun and the child can get
// from the dormitory to every place and every way out once the doors open, and every id the puzzles look
// for is on its object.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ai/PositionBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/ItemsContainerBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelRules.h"
#include "level/OpenCloseBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/navigation/NavPath.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "player/FastHide.h"
#include "player/HiddenTrigger.h"
#include "player/TakeableCoinBehaviour.h"
#include "player/TouchableElement.h"
#include "support/LevelFixture.h"

namespace {

class SchoolNavigation : public LevelFixture {
protected:
    void SetUp() override {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
        ASSERT_NE(LoadLevel("school"), nullptr);
        Step();  // the level's objects start: the doors take their starting states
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
    // Every door unlocked as its key, code or puzzle leaves it, then swung open by the child, the hatches
    // dropped, and the tweens let run to their end.
    void OpenEveryDoor() {
        Advance(0.6f, 1.0f / 30);  // the chapter hub has locked the doors of the chapters not played
        for (OpenCloseBehaviour* d : Doors()) {
            if (d->state == OpenCloseBehaviour::openState::OPENED) continue;
            if (OpenCloseBehaviour::InClosedGroup(d->state)) d->state = OpenCloseBehaviour::openState::CLOSED;
            d->OpenCloseBehaviour::Touched(true, false, nullptr);  // whatever else its own class asks first
        }
        for (WoodTrapDoorBehaviour* h : GameObject::FindObjectsOfType<WoodTrapDoorBehaviour>()) h->Touched(true, false, nullptr);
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

class SchoolAtLoad : public LevelFixture {
protected:
    SchoolAtLoad() {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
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
    // The nun walks through doors that are merely shut, the key doors among them (she opens the nun room's
    // herself); the chapter doors, shut for good until their chapter, stand in her way.
    EXPECT_FALSE(navMesh().IsPathPossible(start, Centre(PositionPlace::PINK_ROOM)));
    EXPECT_FALSE(navMesh().IsPathPossible(start, Centre(PositionPlace::SKELETON_ZONE)));
    EXPECT_TRUE(navMesh().IsPathPossible(start, Centre(PositionPlace::NUN_CLOSED_ROOM)));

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

// A door nobody who walks the navigation mesh can open, shut for good, barred with its plank or locked with a
// code the nun does not have, cuts the way through it while it is shut; once it opens, or is merely shut, or
// the nun is given its code, the way runs through it again.
TEST_F(SchoolNavigation, AWayThroughADoorLockedAgainstTheWalkersIsRefusedUntilItOpens) {
    using S = OpenCloseBehaviour::openState;
    auto leaf = [](const std::string& name) -> OpenCloseBehaviour* {
        GameObject* go = GameObject::Find(name);
        return go ? go->GetComponent<OpenCloseBehaviour>() : nullptr;
    };
    auto bar = [](const std::string& name) { return GameObject::Find(name)->GetComponent<OpenCloseBehaviour>(); };
    // From one enter point of the door to the other, the short way, through the doorway.
    auto through = [this](OpenCloseBehaviour* d) {
        const Vector3 a = d->openPositionForEnemie[0]->transform().position();
        const Vector3 b = d->openPositionForEnemie[1]->transform().position();
        const NavPath path = navMesh().FindPath(a, b);
        if (path.status != NavPath::Status::Complete) return false;
        float length = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        return length < 3.0f;
    };
    struct Case {
        const char* door;
        std::function<void(OpenCloseBehaviour&)> lock, unlock;
    } cases[] = {
        {"laundry code door leaf", [](OpenCloseBehaviour&) {},  // locked at load
         [](OpenCloseBehaviour& d) {  // the right code typed: unlocked and swung open
             d.state = S::CLOSED;
             d.Touched(true, false, nullptr);
         }},
        {"laundry code door leaf", [](OpenCloseBehaviour&) {},
         [](OpenCloseBehaviour& d) { d.nunCanOpenIfClosed = true; }},  // the last chapter gives the nun its code
        {"door gym to corridor 4 leaf",
         [&](OpenCloseBehaviour& d) {
             d.Touched(true, false, nullptr);  // shut
             Advance(1.0f, 1.0f / 30);
             bar("gym door bar")->Touched(true, false, nullptr);  // barred
         },
         [&](OpenCloseBehaviour&) { bar("gym door bar")->Touched(true, false, nullptr); }},
        {"bunker secret door leaf", [](OpenCloseBehaviour&) {},  // shut for good while its bar is down
         [&](OpenCloseBehaviour&) { bar("bunker door bar")->Touched(true, false, nullptr); }},  // lifted: merely shut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        OpenCloseBehaviour* d = leaf(c.door);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->openPositionForEnemie.size(), 2u);
        c.lock(*d);
        Advance(1.0f, 1.0f / 30);
        EXPECT_FALSE(through(d)) << "state " << static_cast<int>(d->state);
        c.unlock(*d);
        Advance(1.5f, 1.0f / 30);
        EXPECT_TRUE(through(d)) << "state " << static_cast<int>(d->state);
        d->Reset();
        Step();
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
    EXPECT_EQ(count[1000], 7);   // the explosive doll and six mask pieces, the third the gallery's prize
    EXPECT_EQ(count[10000], 6);  // a ghost hand for each chapter
    EXPECT_EQ(count[88888], 2);  // two gas bottles for the balloon
}

// The hiding places as the child meets them: each quick spot's volume stands on floor he can walk to, and
// each locker's volume watches the locker's own door.
TEST_F(SchoolNavigation, EveryHidingPlaceCanBeWalkedIntoAndWatchesItsOwnDoor) {
    const Vector3 start = StartRoom();
    OpenEveryDoor();
    int spots = 0;
    for (FastHide* f : GameObject::FindObjectsOfType<FastHide>(true)) {
        ++spots;
        const Vector3 p = f->transform().position();
        NavMesh::Hit hit = navMesh().NearestPoint(p);
        ASSERT_TRUE(hit.found) << f->gameObject()->name;
        EXPECT_LT(std::hypot(hit.position.x - p.x, hit.position.z - p.z), 0.5f) << f->gameObject()->name;
        EXPECT_TRUE(navMesh().IsPathPossible(start, hit.position)) << f->gameObject()->name;
    }
    EXPECT_EQ(spots, 6 + 8);  // the quick spots and the dormitory's beds
    int lockers = 0;
    for (HiddenTrigger* h : GameObject::FindObjectsOfType<HiddenTrigger>(true)) {
        ++lockers;
        ASSERT_TRUE(h->door);
        EXPECT_EQ(h->door->type, OpenCloseBehaviour::objectType::LOCKER);
        EXPECT_EQ(h->door->transform().parent(), h->transform().parent()) << h->transform().parent()->gameObject()->name;
        EXPECT_EQ(h->door->hiddenTrigger.get(), h);
    }
    EXPECT_EQ(lockers, 10);
}

// A curtain that blocks the nun's sight hangs clear of every doorway: a door's leaf swings from shut to open
// without passing through one, and from a step before the doorway on either side the doorway is in view.
TEST_F(SchoolNavigation, NoCurtainHangsInADoorsSwingOrBeforeItsDoorway) {
    const auto curtainOn = [](const Vector3& from, const Vector3& to) -> std::string {
        const Vector3 way = to - from;
        for (const RaycastHit& hit : Physics::RaycastAll(from, way.normalized(), way.magnitude(), Physics::kAllLayers,
                                                         QueryTriggerInteraction::Collide))
            if (hit.transform->gameObject()->CompareTag("BlockNunSight")) return hit.transform->gameObject()->name;
        return "";
    };
    int doorways = 0;
    for (OpenCloseBehaviour* door : Doors()) {
        if (door->openPositionForEnemie.size() != 2) continue;  // a closet's or a cage's, not a doorway's
        Transform& leaf = door->Moving();
        auto* box = leaf.gameObject()->GetComponent<BoxCollider>();
        if (!box || !leaf.parent()) continue;
        SCOPED_TRACE(leaf.gameObject()->name);
        ++doorways;
        Transform& frame = *leaf.parent();
        const Vector3 hinge = frame.TransformPoint(leaf.localPosition);
        const Vector3 up = frame.TransformDirection(Vector3::up());
        const float width = box->size.x * leaf.localScale.x;
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            const Quaternion pose = Quaternion::Euler(Vector3::Lerp(door->rotationClosed, door->rotationOpened, t));
            const Vector3 along = frame.TransformDirection(pose * Vector3::right()) * width;
            for (float height : {0.3f, 1.0f, 1.7f})
                EXPECT_EQ(curtainOn(hinge + up * height, hinge + up * height + along), "")
                    << "in the leaf's swing, " << t << " of the way open, " << height << " m up";
        }
        const Vector3 middle = hinge + frame.TransformDirection(Quaternion::Euler(door->rotationClosed) * Vector3::right()) *
                                           (width / 2) + up * 1.2f;
        for (const Ref<GameObject>& enter : door->openPositionForEnemie)
            EXPECT_EQ(curtainOn(enter->transform().position() + up * 1.2f, middle), "") << "before the doorway, from " << enter->name;
    }
    EXPECT_GE(doorways, 30);
}

// At every load the loose items go into containers and come to rest on them, the cup waits at its start
// place without its cushion (no chapter is done), and as many coin packs show as the difficulty grants.
TEST_F(SchoolAtLoad, TheLooseItemsRestInTheirContainersAndTheCoinPacksShowAtLoad) {
    for (uint32_t seed = 1; seed <= 16; ++seed) {  // enough draws to put every item in every container
        SCOPED_TRACE(seed);
        VariablesGlobales::currencyCoinsInSchool = 5;
        Random::InitState(seed);
        LevelRoot* root = LoadLevel("school");
        ASSERT_NE(root, nullptr);
        std::map<std::string, float> before;
        for (const char* item : {"cable", "locker code", "cutter", "oil can", "gum box"})
            before[item] = root->Placed(item)->transform().position().y;
        Advance(2.5f, 1.0f / 30);
        for (const auto& [item, y] : before) {
            GameObject* go = root->Placed(item);
            Transform* container = go->transform().parent();
            ASSERT_NE(container, nullptr) << item;
            ASSERT_NE(container->gameObject()->GetComponent<ItemsContainerBehaviour>(), nullptr) << item;
            // Resting on the container's top, not fallen through it nor off it.
            const float above = go->transform().position().y - container->position().y;
            EXPECT_GT(above, 0.0f) << item << " in " << container->gameObject()->name;
            EXPECT_LT(above, 0.25f) << item << " in " << container->gameObject()->name;
        }
        const Vector3 cup = root->Placed("grail cup")->transform().position(), mark = root->Marker("cup start")->position();
        EXPECT_LT(std::hypot(cup.x - mark.x, cup.z - mark.z), 0.05f);
        EXPECT_FALSE(root->Placed("cushion")->activeSelf());
        int shown = 0;
        for (TakeableCoinBehaviour* c : GameObject::FindObjectsOfType<TakeableCoinBehaviour>(false)) shown += c != nullptr;
        EXPECT_EQ(shown, 5 * 3);  // three coins a pack
        Object::Destroy(root->gameObject());
        Step();
    }
}
