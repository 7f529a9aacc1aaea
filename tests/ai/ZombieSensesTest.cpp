#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "player/BabyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/TutorialController.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using S = ZombieBehaviour::NunState;
constexpr int kPlayerLayer = 8, kWallLayer = 9;

// A floor, the child standing at `childFeet` with a collider tagged "Player", and one nun at the origin
// looking along +z, who sees the player's and the walls' layers.
class NunWorld : public PhysicsWorldFixture {
protected:
    void Place(const Vector3& childFeet) {
        Floor();
        // Her move requests test their path on the walkable floor.
        NavMeshGeometry walkable;
        walkable.AddBox({0, -0.5f, 0}, {40, 1, 40});
        ASSERT_TRUE(NavigationSystem::Instance()->BuildMesh(walkable));
        auto* manager = Make("players")->AddComponent<PlayersManager>();
        BoxCollider* body = Box("child", childFeet + Vector3(0, 0.9f, 0), {0.6f, 1.8f, 0.6f}, kPlayerLayer);
        body->gameObject()->tag = "Player";
        child = body->gameObject()->AddComponent<PlayerController>();
        GameObject* eyes = Make("eyes");
        eyes->transform().SetParent(&body->transform());
        eyes->transform().SetPosition(childFeet + Vector3(0, 1.6f, 0));
        child->eyesTrans = eyes;
        manager->child = child;
        players = manager;
        nun = Make("nun")->AddComponent<ZombieBehaviour>();
        nun->layersToCheckifSeePlayer = (1 << kPlayerLayer) | (1 << kWallLayer);
        nun->state = S::IDLE;
        StepPhysics();
    }
    GameObject* Wall(const Vector3& centre, const std::string& tag = "Untagged") {
        GameObject* wall = Box("wall", centre, {4, 3, 0.2f}, kWallLayer)->gameObject();
        wall->tag = tag;
        StepPhysics();
        return wall;
    }
    void MoveChild(const Vector3& feet) {
        child->transform().SetPosition(feet + Vector3(0, 0.9f, 0));
        StepPhysics();
    }
    std::vector<S> States() const {
        std::vector<S> out;
        for (auto& c : nun->stateHistory) out.push_back(c.to);
        return out;
    }
    // The driven doll, a small body tagged "Player" with its feet at `feet`.
    BabyController* Doll(const Vector3& feet) {
        BoxCollider* body = Box("doll", feet + Vector3(0, 0.2f, 0), {0.3f, 0.4f, 0.3f}, kPlayerLayer);
        body->gameObject()->tag = "Player";
        auto* doll = body->gameObject()->AddComponent<BabyController>();
        players->doll = doll;
        players->isBaby = true;
        StepPhysics();
        return doll;
    }
    PlayersManager* players = nullptr;
    PlayerController* child = nullptr;
    ZombieBehaviour* nun = nullptr;
};

TEST_F(NunWorld, SightRayFindsThePlayerUnlessAWallOrTheLengthStandsInTheWay) {
    struct Case {
        float childZ;
        bool wall;
        bool seen;
    } cases[] = {{5, false, true}, {5, true, false}, {9.5f, false, true}, {12, false, false}};
    Place({0, 0, 5});
    GameObject* wall = Wall({0, 1.5f, 100});
    for (const Case& c : cases) {
        wall->transform().SetPosition({0, 1.5f, c.wall ? 2.5f : 100.0f});
        MoveChild({0, 0, c.childZ});
        nun->IA();
        EXPECT_EQ(nun->canSeePlayer, c.seen) << c.childZ << " wall " << c.wall;
    }
}

TEST_F(NunWorld, ASightBlockerSendsAChasingNunToIdle) {
    Place({0, 0, 5});
    Wall({0, 1.5f, 2.5f}, "BlockNunSight");
    nun->state = S::FOLLOWING_PLAYER;
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);
    ASSERT_FALSE(nun->stateHistory.empty());
    EXPECT_EQ(nun->stateHistory.back().to, S::IDLE);
    EXPECT_EQ(nun->stateHistory.back().reason, "sight blocker");
    EXPECT_TRUE(Logged("detecta el collider que bloquea el paso!"));
    // Already calm, she stays as she was.
    nun->stateHistory.clear();
    nun->state = S::RANDOM_WAY;
    nun->IA();
    EXPECT_TRUE(nun->stateHistory.empty());
}

// A curtain is a sight blocker that the child and she walk through: her sight stops at it as at a wall, and a
// chasing nun that meets it goes idle; any other such volume (a door's closer, a hiding spot) she sees through.
TEST_F(NunWorld, ACurtainWalkedThroughHidesTheChildAndOtherVolumesDoNot) {
    Place({0, 0, 5});
    BoxCollider* volume = Box("volume", {0, 1.5f, 2.5f}, {4, 3, 0.3f}, kWallLayer);
    volume->isTrigger = true;
    StepPhysics();
    for (const bool curtain : {true, false}) {
        SCOPED_TRACE(curtain ? "a curtain" : "a door's closer");
        volume->gameObject()->tag = curtain ? "BlockNunSight" : "Untagged";
        nun->state = S::FOLLOWING_PLAYER;
        nun->IA();
        EXPECT_EQ(nun->canSeePlayer, !curtain);
        EXPECT_EQ(nun->state == S::IDLE, curtain);
    }
}

TEST_F(NunWorld, AHiddenChildAndAGhostNunSeeNothing) {
    Place({0, 0, 4});
    child->isHidden = true;
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);
    child->isHidden = false;
    nun->ghostMode = true;
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);
    EXPECT_TRUE(nun->moveRequests.empty());
}

TEST_F(NunWorld, TheMaskInTheLaundryHidesHimUnlessSheWasAlreadyChasing) {
    Place({0, 0, 4});
    child->isOnLaundry = true;
    child->usingMask = true;
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);
    nun->state = S::FOLLOWING_PLAYER;
    nun->OnPlayerStartUsingMask();
    nun->IA();
    EXPECT_TRUE(nun->canSeePlayer);
}

TEST_F(NunWorld, FacingThePlayerSheChasesOrScreamsAfterLongUnseen) {
    Place({0, 0, 4});
    child->transform().LookAt(Vector3(0, 0.9f, 0));  // he looks her way
    // Seen a moment ago: she chases at once.
    nun->lastTimeSeenPlayer = Time::time();
    nun->IA();
    ASSERT_FALSE(nun->moveRequests.empty());
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER);
    EXPECT_TRUE(nun->stateHistory.empty());
    // Unseen for more than 10 s: she stops and stares first.
    nun->lastTimeSeenPlayer = Time::time() - 11;
    nun->IA();
    ASSERT_FALSE(nun->stateHistory.empty());
    EXPECT_EQ(nun->stateHistory.back().to, S::SEEN_PLAYER);
}

TEST_F(NunWorld, BehindHerSheNoticesOnlyAPlayerCloserThanTwoMetres) {
    struct Case {
        float childZ;
        bool follows;
    } cases[] = {{-1.5f, true}, {-3, false}};
    Place({0, 0, 5});
    for (const Case& c : cases) {
        MoveChild({0, 0, c.childZ});
        nun->state = S::IDLE;  // the case before may have started a chase
        nun->moveRequests.clear();
        nun->IA();
        EXPECT_EQ(!nun->moveRequests.empty(), c.follows) << c.childZ;
    }
}

TEST_F(NunWorld, WithinReachSheAttacksUnlessHeCannotBeAttacked) {
    Place({0, 0, 1});
    nun->IA();
    EXPECT_EQ(nun->state, S::ATTACK);  // the catch sets her state directly
    nun->state = S::IDLE;
    child->blocked = false;  // the catch froze him
    nun->cantAttack = true;
    nun->IA();
    EXPECT_EQ(nun->state, S::IDLE);
    ASSERT_FALSE(nun->moveRequests.empty());
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER);
}

TEST_F(NunWorld, ChasingBlindSheKeepsToHisFeetUntilTheGraceRunsOut) {
    Place({0, 0, 5});
    Wall({0, 1.5f, 2.5f});
    nun->state = S::FOLLOWING_PLAYER;
    nun->lastTimeSeenPlayer = Time::time();
    nun->IA();
    ASSERT_EQ(nun->moveRequests.size(), 1u);
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER);
    nun->lastTimeSeenPlayer = Time::time() - 2.1f;  // past the longest grace
    nun->IA();
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_LAST_SEEN_POSITION);
}

TEST_F(NunWorld, TheTickRunsEveryFifthOfASecondAfterAQuarterAndPausesForDizzinessAndTheTutorial) {
    Place({0, 0, 20});  // out of sight: each tick measures the distance and nothing else
    nun->distanceToPlayer = -1;
    nun->StartSenses();
    Advance(0.24f, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, -1);
    Advance(0.02f, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, 20);
    nun->distanceToPlayer = -1;
    Advance(0.15f, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, -1);
    Advance(0.06f, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, 20);

    nun->secondaryState = S::ON_DIZZY;
    nun->distanceToPlayer = -1;
    Advance(1, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, -1);
    nun->secondaryState = S::NONE;
    auto* tutorial = Make("tutorial")->AddComponent<TutorialController>();
    Step();  // its start switches off a tutorial without widgets; the test switches it on itself
    tutorial->isEnabled = true;
    nun->distanceToPlayer = -1;
    Advance(1, 0.01f);
    EXPECT_FLOAT_EQ(nun->distanceToPlayer, -1);
}

TEST_F(NunWorld, NoisesPileUpAndFadeAndReachHerOnlyWhileSheListens) {
    Place({0, 0, 30});
    nun->transform().SetPosition({0, 0, 0});
    nun->StartSenses();
    // 4 m loud at 10 m: not heard; three of them within a second are (12 > 10).
    NunsManager::AddNoise({10, 0, 0}, 4);
    Step();
    EXPECT_NE(nun->state, S::HEAR_NOISE);
    NunsManager::AddNoise({10, 0, 0.1f}, 4);
    NunsManager::AddNoise({10, 0, 0.2f}, 4);
    Step();
    EXPECT_EQ(nun->state, S::HEAR_NOISE);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, 12);
    Advance(1.5f, 0.01f);  // a far noise: she listens 1 to 1.5 s, then walks there
    ASSERT_FALSE(nun->moveRequests.empty());
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_LAST_HEARD_POSITION);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, 11.5f);
    // The same point again does nothing; a new one re-targets her without a pause.
    const size_t requests = nun->moveRequests.size();
    NunsManager::AddNoise(nun->lastNoisePosition, 4);
    EXPECT_EQ(nun->moveRequests.size(), requests);
    NunsManager::AddNoise({3, 0, 3}, 1);
    ASSERT_EQ(nun->moveRequests.size(), requests + 1);
    EXPECT_EQ(nun->moveRequests.back().position, Vector3(3, 0, 3));
    // Chasing, she hears nothing.
    nun->state = S::FOLLOWING_PLAYER;
    const float level = nun->currentNoiseDistance;
    NunsManager::AddNoise({1, 0, 0}, 40);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, level);
}

TEST_F(NunWorld, AnObjectsNoiseSkipsANunWithinEightTenthsOfAMetre) {
    Place({0, 0, 30});
    struct Case {
        float x;
        bool heard;
    } cases[] = {{0.8f, false}, {0.81f, true}};
    for (const Case& c : cases) {
        nun->currentNoiseDistance = 0;
        NunsManager::OnDidNoiseWithObject({c.x, 0, 0}, 1);
        EXPECT_EQ(nun->currentNoiseDistance > 0, c.heard) << c.x;
    }
}

TEST_F(NunWorld, ADogNunGoesToAnyNoiseAndTheTutorialSilencesThemAll) {
    Place({0, 0, 30});
    nun->specialBehaviour = SpecialBehaviour::DOG;
    auto* tutorial = Make("tutorial")->AddComponent<TutorialController>();
    Step();  // its start switches off a tutorial without widgets; the test switches it on itself
    tutorial->isEnabled = true;
    Step();
    NunsManager::AddNoise({25, 0, 0}, 0.1f);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, 0);
    TutorialController::instance->isEnabled = false;
    NunsManager::AddNoise({25, 0, 0}, 0.1f);
    EXPECT_EQ(nun->state, S::HEAR_NOISE);
}

TEST_F(NunWorld, TheDrivenDollDrawsHerStareButIsNeverChased) {
    struct Case {
        bool ghost;
        S from;
        float dollZ;
        S to;  // NONE: no change
    } cases[] = {
        {false, S::RANDOM_WAY, 4, S::LOOKING_DOLL}, {false, S::LOOKING_DOLL, 5.5f, S::NONE},
        {false, S::LOOKING_DOLL, 6.5f, S::RANDOM_WAY}, {true, S::RANDOM_WAY, 5, S::LOOKING_DOLL},
        {true, S::LOOKING_DOLL, 5.5f, S::RANDOM_WAY},
    };
    Place({0, 0, 20});
    BabyController* doll = Doll({0, 0, 4});
    for (const Case& c : cases) {
        nun->ghostMode = c.ghost;
        nun->state = c.from;
        nun->stateHistory.clear();
        nun->moveRequests.clear();
        doll->transform().SetPosition({0, 0.2f, c.dollZ});
        StepPhysics();
        nun->IA();
        EXPECT_FALSE(nun->canSeePlayer);
        EXPECT_TRUE(nun->moveRequests.empty());
        if (c.to == S::NONE) EXPECT_TRUE(nun->stateHistory.empty()) << c.dollZ;
        else EXPECT_EQ(nun->state, c.to) << c.ghost << " " << c.dollZ;
    }
    // A hidden child in ghost mode: the doll still counts.
    child->isHidden = true;
    nun->ghostMode = true;
    nun->state = S::IDLE;
    doll->transform().SetPosition({0, 0.2f, 3});
    StepPhysics();
    nun->IA();
    EXPECT_EQ(nun->state, S::LOOKING_DOLL);
}

TEST_F(NunWorld, SheSeesALockerDoorOnlyWhenItIsTheFirstThingHerEyesMeet) {
    Place({0, 0, 30});
    GameObject* eyes = Make("nun eyes");
    eyes->transform().SetPosition({0, 1.6f, 0});
    nun->eyesTrans = eyes;
    BoxCollider* door = Box("locker door", {0, 1.2f, 5}, {1, 2, 0.1f}, kWallLayer);
    StepPhysics();
    EXPECT_TRUE(nun->CanSeeCollider(*door));
    GameObject* wall = Wall({0, 1.5f, 2.5f});
    EXPECT_FALSE(nun->CanSeeCollider(*door));
    wall->SetActive(false);
    door->transform().SetPosition({0, 1.2f, 8.5f});  // beyond her 8 m
    StepPhysics();
    EXPECT_FALSE(nun->CanSeeCollider(*door));
}

TEST_F(NunWorld, ANearNoiseSendsHerWithoutAPause) {
    Place({0, 0, 30});
    nun->StartSenses();
    NunsManager::AddNoise({4, 0, 0}, 5);
    ASSERT_FALSE(nun->moveRequests.empty());
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_LAST_HEARD_POSITION);
    EXPECT_EQ(nun->targetType, ZombieBehaviour::NunTarget::NOISE);
}

TEST_F(NunWorld, ChaseMusicLastsTenSecondsAfterHeLastSawHer) {
    runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
    Place({0, 0, 30});
    auto playing = [&] { return runtime().sound().IsSoundGroupPlaying("persecution_high"); };
    nun->OnPlayerSeenNun();
    ASSERT_TRUE(playing());
    Advance(6);
    nun->OnPlayerSeenNun();  // seen again: the end moves on and the music does not start twice
    int voices = 0;
    for (auto& v : runtime().sound().PlayingVoices()) voices += v.group() == "persecution_high";
    EXPECT_EQ(voices, 1);
    Advance(8);
    EXPECT_TRUE(playing());
    Advance(3.5f);
    EXPECT_FALSE(playing());
}

// In a chase she strikes only when he is strictly closer than her reach; at her reach she keeps after him.
TEST_F(NunWorld, ChasingSheStrikesOnlyStrictlyWithinHerReach) {
    struct Case {
        float childZ;
        bool strikes;
    } cases[] = {{1.51f, false}, {1.5f, false}, {1.49f, true}};  // the strike last: it holds them both
    Place({0, 0, 5});
    for (const Case& c : cases) {
        MoveChild({0, 0, c.childZ});
        nun->SetSimulatedPosition(Vector3::zero());  // back where she was before the world's step
        nun->state = S::FOLLOWING_PLAYER;
        nun->moveRequests.clear();
        nun->IA();
        EXPECT_EQ(nun->state == S::ATTACK, c.strikes) << c.childZ;
        if (!c.strikes) {
            ASSERT_FALSE(nun->moveRequests.empty()) << c.childZ;
            EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER) << c.childZ;
        }
    }
}

// Every step of a chase in sight renews her sighting: after two seconds of chasing him in view she follows
// him blind for a moment before she falls back on where she saw him last.
TEST_F(NunWorld, AChaseInSightKeepsHerSightingFresh) {
    Place({0, 0, 9});
    nun->state = S::FOLLOWING_PLAYER;
    nun->lastTimeSeenPlayer = Time::time();
    for (int i = 0; i < 10; ++i) {
        nun->IA();
        ASSERT_TRUE(nun->canSeePlayer) << i;
        Advance(0.2f, 0.02f);
    }
    Wall({0, 1.5f, 8});  // he is behind a wall now
    for (int i = 1; i <= 2; ++i) {
        nun->IA();
        EXPECT_FALSE(nun->canSeePlayer);
        ASSERT_FALSE(nun->moveRequests.empty());
        EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER) << 0.2f * i << " s unseen";
        Advance(0.2f, 0.02f);
    }
}

// A noise at the very point she is already going to neither restarts her listening nor sends her again.
TEST_F(NunWorld, ANoiseWhereSheAlreadyGoesStartsNoNewReaction) {
    Place({0, 0, 30});
    nun->StartSenses();
    const Vector3 noise{10, 0, 0};
    NunsManager::AddNoise(noise, 12);  // far: she listens first
    ASSERT_EQ(nun->state, S::HEAR_NOISE);
    Advance(0.5f, 0.01f);
    NunsManager::AddNoise(noise, 12);  // again while she listens
    Advance(1.2f, 0.01f);
    auto requests = [&] {
        int n = 0;
        for (const auto& m : nun->moveRequests) n += m.state == S::FOLLOWING_LAST_HEARD_POSITION;
        return n;
    };
    EXPECT_EQ(requests(), 1);
    ASSERT_EQ(nun->state, S::FOLLOWING_LAST_HEARD_POSITION);
    NunsManager::AddNoise(noise, 12);  // and again on her way
    EXPECT_EQ(nun->state, S::FOLLOWING_LAST_HEARD_POSITION);
    Advance(0.6f, 0.01f);
    EXPECT_EQ(requests(), 1);
}

// Whether the player looks her way is asked of where he looks now, also while her tick has nothing to do.
TEST_F(NunWorld, WhetherTheChildLooksHerWayIsAskedAsHeStands) {
    Place({0, 0, 5});
    nun->StartSenses();
    for (S s : {S::PRAYING, S::DEAD}) {
        nun->state = s;
        child->transform().LookAt(Vector3(0, 0.9f, 0));  // toward her
        Advance(0.5f, 0.02f);
        EXPECT_TRUE(NunsManager::AnyNunIsInPlayersFOV()) << static_cast<int>(s);
        child->transform().LookAt(Vector3(0, 0.9f, 10));  // away
        Advance(0.5f, 0.02f);
        EXPECT_FALSE(NunsManager::AnyNunIsInPlayersFOV()) << static_cast<int>(s);
    }
}

// The registry keeps only the latest noises of objects, however long the game runs.
TEST_F(NunWorld, TheRecordOfObjectNoisesKeepsOnlyTheLatest) {
    Place({0, 0, 30});
    for (int i = 0; i < 1000; ++i) NunsManager::OnDidNoiseWithObject({static_cast<float>(i % 20), 0, 20}, 1);
    ASSERT_EQ(NunsManager::noises().size(), NunsManager::kNoiseRecordLength);
    EXPECT_FLOAT_EQ(NunsManager::noises().back().point.x, 999 % 20);
}

TEST(NunsManagerTest, EmptyRegistryAnswers) {
    NunsManager::Clear();
    EXPECT_FALSE(NunsManager::IsAnyNunInState(S::IDLE));
    EXPECT_FALSE(NunsManager::AnyNunCanSeePlayer());
    EXPECT_TRUE(NunsManager::DontSeeAnyNunIn(30));
    EXPECT_FLOAT_EQ(NunsManager::GetDistanceBetween({0, 0, 0}, {0, 1.6f, 0}), 6.6f);
}

}  // namespace
