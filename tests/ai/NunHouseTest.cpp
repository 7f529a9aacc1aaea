#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ai/NunAnimation.h"
#include "ai/NunsManager.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshLink.h"
#include "platform/render/Camera.h"
#include "player/CameraMoveAnimation.h"
#include "player/ChildRig.h"
#include "player/FastHide.h"
#include "player/HiddenTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerRagDollBehaviour.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/GameUIController.h"
#include "support/LevelFixture.h"

namespace {

// A door counts as open from the moment it starts opening.
bool IsOpen(const OpenCloseBehaviour& d) {
    using S = OpenCloseBehaviour::openState;
    return d.state == S::OPENED || d.state == S::OPENING;
}

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

// The test house with the child at its start, run headless with the test world's fixed seed. The nun is
// the one the house places; her first day has started with the hand-over.
class NunHouse : public LevelFixture {
protected:
    void SetUp() override {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
        ASSERT_NE(LoadLevel("nun_house"), nullptr);
        ui = Make("ui")->AddComponent<GameUIController>();  // as the game scene has it
        ChildRig rig = ChildRig::Build(scene(), Marker("player start"), 180);
        child = rig.child;
        Frames(3);
        // The day is handed to the child at once, as its day text and cut-scene would: later, they would
        // take him out of any hiding place a test puts him in. The hand-over starts the nun's day.
        ui->CancelInvoke("ShowDayText");
        rig.players->StartChild();
        child->OnFinishStartCinematic();
        NunsManager::ResetNuns();
        Frames(1);
        nun = ZombieBehaviour::instance.get();
        ASSERT_NE(nun, nullptr);
        ASSERT_EQ(nun->state, S::IDLE);
        ladder = level().Ladder("ladder")->gameObject();
    }
    void Frames(int n) { Step(n, 0.02f); }
    // Runs until `done` or `seconds` of game time; true when done.
    template <class F>
    bool RunUntil(float seconds, F done) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    void PutChild(const Vector3& feet, float yaw = 0) {
        child->transform().SetPosition(feet + Vector3::up() * (PlayerController::kStandHeight / 2));
        child->transform().SetEulerAngles({0, yaw, 0});
        Frames(1);
    }
    // Her feet at `feet`, facing `yaw`, standing (IDLE) with nothing pending.
    void PutNun(const Vector3& feet, float yaw = 0) {
        nun->SetSimulatedPosition(feet + Vector3::up() * 0.8f);
        nun->transform().SetEulerAngles({0, yaw, 0});
        nun->state = S::IDLE;
        nun->needChange = false;
        nun->lastTimeSeenPlayer = Time::time();
        Frames(1);
    }
    float Apart() const {
        Vector3 d = nun->Feet() - child->transform().position();
        d.y = 0;
        return d.magnitude();
    }
    OpenCloseBehaviour* Door(const std::string& name) {
        GameObject* hinge = GameObject::Find(name);
        return hinge ? hinge->GetComponentInChildren<OpenCloseBehaviour>() : nullptr;
    }
    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
    ZombieBehaviour* nun = nullptr;
    GameObject* ladder = nullptr;  // switched off, the loft cannot be reached
};

TEST_F(NunHouse, SheSeesTheChildWithinTenMetresInHerViewAndNotBehindTheScreen) {
    struct Case {
        const char* what;
        Vector3 nunFeet;
        float nunYaw;
        Vector3 childFeet;
        bool seen;
    } cases[] = {
        {"ahead, 3.5 m", {4, 0, 3}, 90, {7.5f, 0, 3}, true},
        {"behind her", {4, 0, 3}, 90, {1, 0, 3}, false},
        {"behind the folding screen", {2.2f, 0, 1.5f}, 0, {2.2f, 0, 5.5f}, false},
        {"through the doorway, 9.2 m", {4, 0, 0.8f}, 0, {4, 0, 10}, true},
        {"through the doorway, 10.7 m", {4, 0, 0.8f}, 0, {4, 0, 11.5f}, false},
    };
    for (const Case& c : cases) {
        PutChild(c.childFeet, 180);
        PutNun(c.nunFeet, c.nunYaw);
        nun->moveRequests.clear();
        nun->IA();
        EXPECT_EQ(nun->canSeePlayer && nun->isInFov, c.seen) << c.what;
        const bool chases = !nun->moveRequests.empty() && nun->moveRequests.back().state == S::FOLLOWING_PLAYER;
        EXPECT_EQ(chases || nun->state == S::SEEN_PLAYER, c.seen) << c.what;
    }
}

TEST_F(NunHouse, UnseenSheWandersBetweenPlacesOfTheKindsSheAsksFor) {
    child->isHidden = true;
    const PositionsController* places = PositionsController::instance;
    ASSERT_NE(places, nullptr);
    auto kindOf = [&](const Vector3& p) {
        for (const PositionData& place : places->positions)
            for (const Ref<GameObject>& point : place.points) {
                Vector3 d = point->transform().position() - p;
                if (std::fabs(d.y) < 0.5f && std::hypot(d.x, d.z) < 0.5f) return static_cast<int>(place.type);
            }
        return -1;
    };
    using R = ZombieBehaviour::RandomPlaceType;
    int wanders = 0, arrivals = 0;
    nun->moveRequests.clear();
    RunUntil(90, [&] {
        for (const auto& m : nun->moveRequests) {
            if (m.state != S::RANDOM_WAY) continue;
            ++wanders;
            const bool roomWanted = nun->randomPlaceType == R::ROOM_NEAR_NUN || nun->randomPlaceType == R::NEAR_PLAYER;
            EXPECT_EQ(kindOf(m.position), static_cast<int>(roomWanted ? PositionType::LOOK_ROOM : PositionType::COMUN))
                << m.position.x << " " << m.position.z;
        }
        nun->moveRequests.clear();
        return false;
    });
    for (const auto& change : nun->stateHistory)
        if (change.reason == "wander done") ++arrivals;
    EXPECT_GE(wanders, 4);
    EXPECT_GE(arrivals, 3);
}

// She is sent after the child, who stands still behind one of the house's passages; she reaches him
// through it and strikes, and her attack clip's blow plays the child's death.
TEST_F(NunHouse, SheChasesThroughADoorTheCrawlPassageAndUpTheLadderToTheChild) {
    struct Case {
        const char* passage;
        Vector3 nunFeet;
        Vector3 childFeet;
    } cases[] = {
        {"hall door", {3, 0, 3}, {14.5f, 0, 4.5f}},
        {"crawl passage", {3, 0, 9}, {11.5f, 0, 8.5f}},
        {"ladder", {10, 0, 3}, {12.5f, 3, 4.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passage);
        OpenCloseBehaviour* door = Door("hall door");
        ASSERT_NE(door, nullptr);
        door->Reset();  // shut again
        ASSERT_EQ(door->state, OpenCloseBehaviour::openState::CLOSED);
        PutChild(c.childFeet, 180);
        PutNun(c.nunFeet);
        nun->StartSenses();
        nun->StartFollowingPlayer();
        bool crawled = false, climbed = false;
        const bool caught = RunUntil(40, [&] {
            crawled |= nun->animState == A::CRAWL;
            climbed |= nun->animState == A::CLIMBING;
            return nun->state == S::ATTACK;
        });
        ASSERT_TRUE(caught) << "she stands at " << nun->Feet().x << " " << nun->Feet().y << " " << nun->Feet().z
                            << " in state " << static_cast<int>(nun->state);
        EXPECT_LT(Apart(), 1.6f);
        EXPECT_NEAR(nun->Feet().y, c.childFeet.y, 0.3f);
        if (std::string(c.passage) == "hall door") EXPECT_TRUE(IsOpen(*door));
        if (std::string(c.passage) == "crawl passage") EXPECT_TRUE(crawled);
        if (std::string(c.passage) == "ladder") EXPECT_TRUE(climbed);
        PlayerRagDollBehaviour* death = CameraMoveAnimation::instance->playerRagDoll.get();
        const int deaths = death->deaths;
        EXPECT_TRUE(RunUntil(3, [&] { return death->deaths > deaths; }));
        EXPECT_EQ(death->lastDeath, PlayerRagDollBehaviour::DieType::NUN);
        // The next day: the child alive and free again, the nun back on her feet.
        Frames(static_cast<int>(PlayerRagDollBehaviour::DelayOf(PlayerRagDollBehaviour::DieType::NUN) / 0.02f) + 5);
        death->RestoreRagDoll();
        child->dead = false;
        child->blocked = false;
        nun->state = S::IDLE;
        nun->SetAnimation(A::WALK, "", true);
        Frames(1);
    }
}

TEST_F(NunHouse, CutOffFromEveryStartPlaceWhileBurningSheGivesUpAfterTenTries) {
    // On the loft, with the ladder gone, nothing below can be reached.
    PutNun({12, 3, 4.5f});
    ladder->SetActive(false);
    nun->ChangeState(S::START_BURN, "test fire");
    nun->moveRequests.clear();
    nun->TryToSetTargetPosition({4, 0, 3}, S::BURNING);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_EQ(nun->moveRequests.size(), static_cast<size_t>(nun->maxBurningRetries));
    EXPECT_EQ(nun->stateHistory.back().reason, "no way anywhere while burning");
}

TEST_F(NunHouse, AWanderOutOfReachSendsHerToIdleAndTheNextOneToACommonZone) {
    PutNun({12, 3, 4.5f});
    ladder->SetActive(false);
    nun->ChangeState(S::RANDOM_WAY, "test");
    nun->TryToSetTargetPosition({4, 0, 9}, S::RANDOM_WAY);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_TRUE(nun->lastRandomWayFailed);
    nun->StartRandomWay(ZombieBehaviour::RandomPlaceType::ROOM_NEAR_NUN);
    EXPECT_EQ(nun->randomPlaceType, ZombieBehaviour::RandomPlaceType::COMUN_ZONES);
    // The loft is a common zone she can reach: the flag clears with that request.
    ladder->SetActive(true);
    nun->TryToSetTargetPosition({12, 3, 4}, S::RANDOM_WAY);
    EXPECT_FALSE(nun->lastRandomWayFailed);
}

TEST_F(NunHouse, AChaseTowardAPointSheCannotReachKeepsHerOnHerOldPath) {
    PutNun({12, 3, 4.5f});
    nun->TryToSetTargetPosition({14, 3, 3}, S::FOLLOWING_PLAYER);
    Frames(2);
    ASSERT_EQ(nun->state, S::FOLLOWING_PLAYER);
    const Vector3 before = nun->destination;
    ladder->SetActive(false);
    nun->TryToSetTargetPosition({4, 0, 3}, S::FOLLOWING_PLAYER);
    EXPECT_EQ(nun->state, S::FOLLOWING_PLAYER);
    EXPECT_EQ(nun->destination, before);
}

TEST_F(NunHouse, TheRequestedStateWaitsForThePath) {
    PutNun({4, 0, 3});
    nun->TryToSetTargetPosition({4, 0, 9}, S::FOLLOWING_LAST_SEEN_POSITION);
    EXPECT_EQ(nun->state, S::IDLE);
    EXPECT_TRUE(nun->needChange);
    nun->TryToSetTargetPosition({6, 0, 1.5f}, S::RANDOM_WAY);  // replaces the first
    ASSERT_TRUE(RunUntil(1, [&] { return !nun->needChange; }));
    EXPECT_EQ(nun->state, S::RANDOM_WAY);
}

}  // namespace

namespace {

// The classroom side of the key-locked chapel door, which she may open: unhurried she stands, rattles
// it, unlocks it and opens it over two "open" clips; chasing she opens it at once.
TEST_F(NunHouse, AKeyLockedDoorOpensSlowlyUnlessSheIsInAHurry) {
    struct Case {
        const char* what;
        bool seenJustNow;
        float openWithin;  // s after she meets it
        float notBefore;   // s
    } cases[] = {{"wandering", false, 6.0f, 4.0f}, {"chasing", true, 0.3f, 0.0f}};
    for (const Case& c : cases) {
        OpenCloseBehaviour* door = Door("chapel door");
        ASSERT_NE(door, nullptr);
        door->startingState = OpenCloseBehaviour::openState::CLOSED_BY_KEY;
        door->Reset();
        child->isHidden = true;
        PutNun({13, 0, 4.6f});
        nun->TryToSetTargetPosition({13, 0, 8}, S::RANDOM_WAY);
        // Whether she saw the player a moment ago decides her hurry.
        nun->lastTimeSeenPlayer = c.seenJustNow ? Time::time() + 10 : -1000;
        ASSERT_TRUE(RunUntil(3, [&] { return nun->openingDoor || IsOpen(*door); })) << c.what;
        const float met = Time::time();
        ASSERT_TRUE(RunUntil(c.openWithin + 0.1f, [&] { return IsOpen(*door); })) << c.what;
        EXPECT_GE(Time::time() - met, c.notBefore) << c.what;
        EXPECT_TRUE(RunUntil(8, [&] { return nun->state == S::IDLE && nun->Feet().z > 7; })) << c.what;
    }
}

TEST_F(NunHouse, GluedOrDizzySheDropsTheStateAPathWouldHaveStarted) {
    for (bool dizzy : {false, true}) {
        PutNun({4, 0, 3});
        if (dizzy) nun->secondaryState = S::ON_DIZZY;
        else nun->state = S::ON_GUM_FEET;
        const S before = nun->state;
        nun->TryToSetTargetPosition({6, 0, 1.5f}, S::FOLLOWING_PLAYER);
        Frames(3);
        EXPECT_EQ(nun->state, before) << dizzy;
        EXPECT_FALSE(nun->needChange) << dizzy;
        nun->secondaryState = S::NONE;
    }
}

}  // namespace

namespace {

TEST_F(NunHouse, TheCutSceneWalkTakesHerToHerMarkAndStandsHerThere) {
    child->isHidden = true;
    GameObject* from = Make("walk start");
    from->transform().SetPosition({2, 0, 2});
    GameObject* to = Make("walk end");
    to->transform().SetPosition({6, 0, 4.5f});
    nun->OnStartCinematic(from->transform(), to->transform());
    ASSERT_TRUE(RunUntil(10, [&] { return nun->state == S::CINEMATIC_POSITION && !nun->canMove; }));
    EXPECT_TRUE(nun->anim->IsPlaying("idle1"));
    EXPECT_FLOAT_EQ(nun->maxSpeed, 1.6f);
    Vector3 left = nun->Feet() - to->transform().position();
    left.y = 0;
    EXPECT_LT(left.magnitude(), 0.5f);
}

}  // namespace

namespace {

// Hidden in the dormitory's locker (its hiding volume made here) while she stands in the hall with her
// back to it, the child is not looked for: she forgets she saw him hide and wanders past.
TEST_F(NunHouse, AChildHiddenInALockerUnseenIsPassedBy) {
    OpenCloseBehaviour* lockerDoor = Door("locker door");
    ASSERT_NE(lockerDoor, nullptr);
    GameObject* volume = Make("locker volume");
    volume->transform().SetPosition({7.5f, 1.0f, 11.2f});
    volume->AddComponent<BoxCollider>()->isTrigger = true;
    auto* locker = volume->AddComponent<HiddenTrigger>();
    locker->door = lockerDoor;
    Frames(2);
    PutNun({3, 0, 2}, 180);
    child->IsHidden();
    child->currentHide = locker;
    locker->isHiddenHere = true;
    lockerDoor->Reset();
    nun->sawPlayerHiding = true;
    nun->moveRequests.clear();
    locker->OnTriggerStay(child->controller.get());
    EXPECT_FALSE(nun->sawPlayerHiding);
    for (const auto& m : nun->moveRequests) EXPECT_NE(m.state, S::FOLLOWING_LAST_HEARD_POSITION);
    EXPECT_FALSE(RunUntil(40, [&] { return nun->state == S::ATTACK; })) << "she found him without having seen him";
}

// Hiding in a quick spot 2.5 m before her eyes, the child is found there and pulled out before the blow.
TEST_F(NunHouse, AChildSeenHidingInAQuickSpotIsPulledOut) {
    GameObject* spotObject = Make("quick spot");
    spotObject->transform().SetPosition({5, 0.9f, 4.8f});
    auto* box = spotObject->AddComponent<BoxCollider>();
    box->size = {1.0f, 1.8f, 1.0f};
    box->isTrigger = true;
    auto* spot = spotObject->AddComponent<FastHide>();
    spot->nunPositionDiscover = Make("discover");
    spot->nunPositionDiscover->transform().SetPosition({5, 0, 4.8f});
    spot->camPosition = Make("spot camera");
    spot->camPosition->transform().SetPosition({5, 0.5f, 4.8f});
    Frames(2);
    PutChild({5, 0, 4.8f}, 270);
    PutNun({2.5f, 0, 4.8f}, 90);
    nun->transform().SetEulerAngles({0, 90, 0});
    nun->IA();
    ASSERT_TRUE(nun->canSeePlayer);
    spot->OnHide();
    EXPECT_TRUE(nun->sawPlayerHiding);
    // Standing when she saw it, she walks to the spot; its volume makes her strike.
    ASSERT_TRUE(RunUntil(15, [&] { return nun->state == S::ATTACK; }))
        << "she stands at " << nun->Feet().x << " " << nun->Feet().z << " in state " << static_cast<int>(nun->state);
    Vector3 off = child->transform().position() - spot->nunPositionDiscover->transform().position();
    off.y = 0;
    EXPECT_LT(off.magnitude(), 0.05f);
    EXPECT_FALSE(spot->isHiddenHere);
    EXPECT_EQ(child->currentHide.get(), nullptr);
}

}  // namespace

namespace {

float FlatApart(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A far noise stops her where she is, on "idle1" with her movement off, while she listens; a door she was
// opening is given up. Then she goes to the noise.
TEST_F(NunHouse, AFarNoiseStopsHerToListenAndTheDoorSheWasOpeningIsGivenUp) {
    child->isHidden = true;
    // Wandering along the hall.
    PutNun({3, 0, 3}, 90);
    nun->TryToSetTargetPosition({7, 0, 3}, S::RANDOM_WAY);
    ASSERT_TRUE(RunUntil(1, [&] { return nun->state == S::RANDOM_WAY; }));
    Frames(10);
    ASSERT_TRUE(nun->anim->IsPlaying("walk"));
    NunsManager::AddNoise({4, 0, 10}, 20);  // 7 m away: she listens before she goes
    EXPECT_EQ(nun->state, S::HEAR_NOISE);
    EXPECT_FALSE(nun->canMove);
    const Vector3 stoppedAt = nun->Feet();
    Frames(45);  // 0.9 s, within her shortest listening
    EXPECT_EQ(nun->state, S::HEAR_NOISE);
    EXPECT_EQ(nun->animState, A::IDLE);
    EXPECT_TRUE(nun->anim->IsPlaying("idle1"));
    EXPECT_FALSE(nun->anim->IsPlaying("walk"));
    EXPECT_LT(FlatApart(nun->Feet(), stoppedAt), 0.05f);
    EXPECT_TRUE(RunUntil(1, [&] { return nun->state == S::FOLLOWING_LAST_HEARD_POSITION; }));

    // Unhurried at the key-locked chapel door, she has stopped to open it; the noise ends that.
    OpenCloseBehaviour* door = Door("chapel door");
    ASSERT_NE(door, nullptr);
    door->startingState = OpenCloseBehaviour::openState::CLOSED_BY_KEY;
    door->Reset();
    PutNun({13, 0, 4.6f});
    nun->TryToSetTargetPosition({13, 0, 8}, S::RANDOM_WAY);
    nun->lastTimeSeenPlayer = -1000;
    ASSERT_TRUE(RunUntil(3, [&] { return nun->openingDoor; }));
    NunsManager::AddNoise({4, 0, 3}, 30);
    EXPECT_EQ(nun->state, S::HEAR_NOISE);
    EXPECT_FALSE(nun->openingDoor);
    EXPECT_EQ(nun->lastDoor.get(), nullptr);
    EXPECT_EQ(door->state, OpenCloseBehaviour::openState::CLOSED_BY_KEY);
}

// Her head follows the child's eyes while she sees him in her view; her body stays as it was.
TEST_F(NunHouse, HerHeadTurnsToTheChildSheSees) {
    PutChild({7.5f, 0, 0.5f}, 270);
    PutNun({4, 0, 3}, 90);
    // Held as she is: no tick, no timers, no walk.
    nun->StopSenses();
    nun->CancelInvoke();
    nun->canMove = false;
    Transform* head = nun->nunModel->transform().Find("Hips/Spine/Head");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(Camera::main(), nullptr) << "the child's camera is the main camera";
    const Vector3 eyes = Camera::main()->transform().position();
    auto offBy = [&](const Transform& t) {
        Vector3 to = eyes - t.position(), f = t.forward();
        to.y = f.y = 0;
        return Vector3::Angle(f, to);
    };
    nun->canSeePlayer = false;
    Frames(50);
    const float unseen = offBy(*head), body = offBy(nun->transform());  // the clip's pose alone
    nun->canSeePlayer = true;
    nun->isInFov = true;
    Frames(50);
    EXPECT_LT(offBy(*head), unseen - 15.0f);
    EXPECT_NEAR(offBy(nun->transform()), body, 1.0f);
}

// Crawling, her step sounds of the low passage only under a low ceiling; on open ground it is the floor's.
TEST_F(NunHouse, HerCrawlingStepSoundsOfWhereSheCrawls) {
    runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
    PutNun({4, 0, 3});
    nun->StopSenses();
    nun->ForceStartCrawl();
    auto* steps = nun->nunModel->GetComponent<NunAnimation>();
    ASSERT_NE(steps, nullptr);
    GameObject* ceiling = Make("low ceiling");
    ceiling->layer = LevelLayers::kCeiling;
    ceiling->transform().SetPosition(nun->Feet() + Vector3(0, 0.7f, 0));
    ceiling->AddComponent<BoxCollider>()->size = {2, 0.2f, 2};
    struct Case {
        bool ceiling;
        const std::string& group;
    } cases[] = {{false, steps->crawlStepGround}, {true, steps->crawlStep}};
    for (const Case& c : cases) {
        ceiling->SetActive(c.ceiling);
        Frames(1);
        runtime().sound().StopAllOfSound(steps->crawlStep);
        runtime().sound().StopAllOfSound(steps->crawlStepGround);
        steps->CrawlStep();
        EXPECT_TRUE(runtime().sound().IsSoundGroupPlaying(c.group)) << "ceiling " << c.ceiling;
        const std::string& other = c.ceiling ? steps->crawlStepGround : steps->crawlStep;
        EXPECT_FALSE(runtime().sound().IsSoundGroupPlaying(other)) << "ceiling " << c.ceiling;
    }
}

// The river pushes her along the world's x, whichever way she walks.
TEST_F(NunHouse, TheRiverPushesHerAlongTheWorldsX) {
    child->isHidden = true;
    PutNun({4, 0, 5}, 180);
    nun->riverForce = 1;
    nun->TryToSetTargetPosition({4, 0, 1.5f}, S::RANDOM_WAY);  // walking along -z, her right is -x
    Frames(25);
    EXPECT_GT(nun->Feet().x, 4.05f);
}

}  // namespace
