/*
 * Checks the level props that react to the nuns and the static NunsManager calls that link player,
 * doors, blasts and noises to them. A falling prop reports its impact to NunsManager, where the
 * tests read it back from the noise list. Passages are judged by their collider and their cut in
 * the navigation mesh together. The registry tests place bare nuns at chosen distances, make one
 * call and read her state, flags or move requests, without stepping the world in between.
 */
#include <gtest/gtest.h>

#include "ai/EasyModeColliderBehaviour.h"
#include "ai/NoiseBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/Rigidbody.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using S = ZombieBehaviour::NunState;

// A vase on a shelf 1.5 m above the floor, with the trigger that tips it over.
class NoisePropTest : public PhysicsWorldFixture {
protected:
    // No shelf is built: the kinematic body is what holds the vase at 1.5 m until it falls. The
    // trigger is a child of the vase and so travels with it.
    void SetUp() override {
        Floor();
        BoxCollider* solid = Box("vase", {0, 1.5f, 0}, {0.3f, 0.3f, 0.3f});
        vase = solid->gameObject();
        auto* body = vase->AddComponent<Rigidbody>();
        body->isKinematic = true;
        trigger = Box("vase trigger", {0, 1.5f, 0}, {1, 1, 1}, 0, true);
        trigger->transform().SetParent(&vase->transform());
        prop = vase->AddComponent<NoiseBehaviour>();
        prop->triggerCol = trigger;
        prop->noiseDistance = 10;
        StepPhysics();
    }
    GameObject* vase = nullptr;
    BoxCollider* trigger = nullptr;
    NoiseBehaviour* prop = nullptr;
};

TEST_F(NoisePropTest, APropFallsOnceAndItsLoudImpactsReachTheNuns) {
    // The ball starts at x = 3, well outside the trigger, which reaches 0.5 m from the vase. It
    // gets its tag before it is moved in, so the tag is already there when the overlap begins.
    BoxCollider* item = Box("ball", {3, 1.5f, 0}, {0.2f, 0.2f, 0.2f}, 0, true);
    item->gameObject()->tag = "Takeable";
    item->transform().SetPosition({0, 1.5f, 0});
    StepPhysics(2);
    EXPECT_TRUE(prop->used);
    // With the trigger off, a second object entering cannot tip the vase again.
    EXPECT_FALSE(trigger->enabled());
    EXPECT_FALSE(vase->GetComponent<Rigidbody>()->isKinematic);
    StepPhysics(100);
    ASSERT_FALSE(NunsManager::noises().empty());
    EXPECT_FLOAT_EQ(NunsManager::noises()[0].distance, 10);
    // A height below 0.5 shows that the noise was placed where the vase landed, not at the shelf
    // height of 1.5.
    EXPECT_LT(NunsManager::noises()[0].point.y, 0.5f);
}

TEST_F(NoisePropTest, ContactsWithThePlayerOrANunAreSilent) {
    prop->Fall();
    for (const char* tag : {"Player", "Nun"}) {
        // The top of this body is at y = 1 and the underside of the vase at 1.35, so the vase
        // drops 0.35 m onto it and never gets to the floor, whose impact would be heard. The
        // second body takes the place of the first before another physics step, so the vase stays
        // held up.
        BoxCollider* body = Box(tag, {0, 0.5f, 0}, {2, 1, 2});
        body->gameObject()->tag = tag;
        StepPhysics(60);
        EXPECT_TRUE(NunsManager::noises().empty()) << tag;
        body->gameObject()->SetActive(false);
    }
}

// Fall gives up before changing anything: the prop is not marked as used and its trigger stays
// armed, so it can still fall later.
TEST_F(NoisePropTest, InDreamModeNothingFalls) {
    Make("dream")->AddComponent<DreamModeManager>()->modeEnabled = true;
    prop->Fall();
    EXPECT_FALSE(prop->used);
    EXPECT_TRUE(trigger->enabled());
}

// Reset draws at random whether the vase goes back. One that does returns to its old position,
// kinematic and armed, but keeps the rotation it had on the floor; one that stays is still marked
// as used, which is how the loop tells them apart.
TEST_F(NoisePropTest, ResetPutsItBackHalfTheTimeKeepingItsLandingRotation) {
    int back = 0, stayed = 0;
    for (int day = 0; day < 40; ++day) {
        prop->Fall();
        StepPhysics(3);
        const Quaternion landed = Quaternion::Euler({10, 20, 30});
        vase->transform().SetRotation(landed);
        prop->Reset();
        if (prop->used) {
            ++stayed;
            continue;
        }
        ++back;
        EXPECT_EQ(vase->transform().position(), Vector3(0, 1.5f, 0));
        EXPECT_TRUE(vase->GetComponent<Rigidbody>()->isKinematic);
        EXPECT_TRUE(trigger->enabled());
        EXPECT_NEAR(Quaternion::Angle(vase->transform().rotation(), landed), 0, 0.5f);
    }
    // At even odds, 40 draws leave five or fewer on one side about once in 700,000 runs, so the
    // bounds stay quiet about chance but catch a Reset that always does the same thing.
    EXPECT_GT(back, 5);
    EXPECT_GT(stayed, 5);
}

class PassageTest : public PhysicsWorldFixture {
protected:
    // The flag is set before the caller takes its first Step, so the passage starts up knowing
    // whether it is automatic.
    EasyModeColliderBehaviour* Passage(bool automatic) {
        BoxCollider* box = Box("passage", {0, 1, 0}, {1, 2, 1});
        auto* cut = box->gameObject()->AddComponent<NavMeshCut>();
        cut->SetRectangle({1, 0.5f});
        auto* passage = box->gameObject()->AddComponent<EasyModeColliderBehaviour>();
        passage->automatic = automatic;
        return passage;
    }
    // Open takes both halves: the collider off, so bodies pass, and the cut narrowed to zero
    // width, so the navigation mesh is whole there. With just one of them, she could plan a path
    // into a solid box, or could fit through but find no path.
    static bool Open(EasyModeColliderBehaviour* p) {
        return !p->gameObject()->GetComponent<BoxCollider>()->enabled() &&
               p->gameObject()->GetComponent<NavMeshCut>()->rectangle().x == 0;
    }
};

// Any of the tried difficulties above 0 opens the passage, dream mode included. DoEnable is the
// closing call, because it enables the obstacle, not the way through.
TEST_F(PassageTest, AutomaticPassagesOpenAboveEasyAndCloseBackToTheirSize) {
    struct Case {
        int difficulty;
        bool opens;
    } cases[] = {{0, false}, {1, true}, {4, true}, {VariablesGlobales::kDreamMode, true}};
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        EasyModeColliderBehaviour* p = Passage(true);
        Step();
        EXPECT_EQ(Open(p), c.opens) << c.difficulty;
        p->DoEnable();
        EXPECT_FALSE(Open(p));
        // Open looks at the width of the cut alone, so the depth of 0.5 is checked here to show
        // that it came through opening and closing.
        EXPECT_FLOAT_EQ(p->gameObject()->GetComponent<NavMeshCut>()->rectangle().y, 0.5f);
    }
}

// At difficulty 1 an automatic passage would open, so it is the cosmetic that holds it shut, both
// at the start and against a later DoDisable. The nun is made before the passage's first Step, so
// that she can be found then.
TEST_F(PassageTest, TheNoCrawlCosmeticKeepsEveryPassageClosed) {
    VariablesGlobales::difficultyMode = 1;
    Make("nun")->AddComponent<ZombieBehaviour>()->specialBehaviour = SpecialBehaviour::NO_CRAWL;
    EasyModeColliderBehaviour* p = Passage(true);
    Step();
    EXPECT_FALSE(Open(p));
    p->DoDisable();  // a trap door opening
    EXPECT_FALSE(Open(p));
}

class NunRegistryTest : public PhysicsWorldFixture {
protected:
    // These nuns have no figure, only the behaviour, and keep the default rotation facing +z. Idle
    // is written directly to give the tests a known state to compare with.
    ZombieBehaviour* NunAt(const Vector3& at) {
        GameObject* g = Make("nun");
        g->transform().SetPosition(at);
        auto* nun = g->AddComponent<ZombieBehaviour>();
        nun->state = S::IDLE;
        return nun;
    }
};

// The limit is strict: 1.9 m is thrown down, exactly 2 m is not. A height difference on another
// floor costs an extra 5, so the nun 1.6 m below counts as 6.6 away and is spared, although a
// straight line would put her in range.
TEST_F(NunRegistryTest, ABlastThrowsDownOnlyTheNunsCloserThanTwoMetres) {
    ZombieBehaviour* atTwo = NunAt({2, 0, 0});
    ZombieBehaviour* near = NunAt({0, 0, 1.9f});
    ZombieBehaviour* below = NunAt({0, -1.6f, 0});  // another floor: 1.6 + 5
    NunsManager::TryExplodeNuns({0, 0, 0});
    EXPECT_EQ(atTwo->state, S::IDLE);
    EXPECT_EQ(near->state, S::DEAD);
    EXPECT_EQ(below->state, S::IDLE);
}

// Both conditions have to hold: the door is her lastDoor and the child is near. Another door at 1
// m does nothing, her own at 2.5 m does nothing, her own at 1.5 m starts the chase.
TEST_F(NunRegistryTest, ThePlayerUsingHerDoorNearHerStartsTheChase) {
    auto* players = Make("players")->AddComponent<PlayersManager>();
    GameObject* childObject = Make("child");
    players->child = childObject->AddComponent<PlayerController>();
    ZombieBehaviour* nun = NunAt({0, 0, 0});
    auto* herDoor = Make("door")->AddComponent<OpenCloseBehaviour>();
    auto* otherDoor = Make("other door")->AddComponent<OpenCloseBehaviour>();
    nun->lastDoor = herDoor;
    struct Case {
        OpenCloseBehaviour* door;
        float childX;
        bool chases;
    } cases[] = {{otherDoor, 1, false}, {herDoor, 2.5f, false}, {herDoor, 1.5f, true}};
    for (const Case& c : cases) {
        nun->moveRequests.clear();
        childObject->transform().SetPosition({c.childX, 0, 0});
        NunsManager::OnDoorUsedByPlayer(c.door);
        EXPECT_EQ(!nun->moveRequests.empty(), c.chases) << c.childX;
    }
    // The list is cleared for each row, so this relies on the last row being the one that chases;
    // with a quiet row at the end, back() would be called on an empty list.
    EXPECT_EQ(nun->moveRequests.back().state, S::FOLLOWING_PLAYER);
}

// The child is exactly 3 m away and the doll at 0 m, so measuring from the doll would fail the
// first range. The limits are exclusive: 3 to 4 and 2 to 3 both miss a distance of 3, and "less
// than 3" is false while 3.01 is true.
TEST_F(NunRegistryTest, DistanceQueriesMeasureFromTheChildEvenWhileTheDollIsDriven) {
    auto* players = Make("players")->AddComponent<PlayersManager>();
    GameObject* childObject = Make("child");
    childObject->transform().SetPosition({3, 0, 0});
    players->child = childObject->AddComponent<PlayerController>();
    GameObject* dollObject = Make("doll");
    players->doll = dollObject->AddComponent<BabyController>();
    players->isBaby = true;  // the doll stands on the nun
    NunAt({0, 0, 0});
    struct Case {
        float start, end;
        bool between;
    } cases[] = {{2.9f, 3.1f, true}, {3, 4, false}, {2, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(NunsManager::IsDistanceToAnyNunBetween(c.start, c.end), c.between) << c.start << ".." << c.end;
    EXPECT_TRUE(NunsManager::IsLessDistanceToAnyNun(3.01f));
    EXPECT_FALSE(NunsManager::IsLessDistanceToAnyNun(3));
}

// Sight needs canSeePlayer and facing him; being very close is enough without either. The third
// nun is about 0.71 m away with her back to him and still counts.
TEST_F(NunRegistryTest, SeeingThePlayerHideCountsForNunsInSightOrAtHisFeet) {
    auto* players = Make("players")->AddComponent<PlayersManager>();
    GameObject* childObject = Make("child");
    childObject->transform().SetPosition({0, 0, 5});
    players->child = childObject->AddComponent<PlayerController>();
    ZombieBehaviour* watching = NunAt({0, 0, 0});
    watching->canSeePlayer = true;
    ZombieBehaviour* turnedAway = NunAt({0, 0, 10});  // faces +z, away from him
    turnedAway->canSeePlayer = true;
    // Set beforehand to show that the update also clears an old sighting, not just adds new ones.
    turnedAway->sawPlayerHiding = true;
    ZombieBehaviour* atHisFeet = NunAt({0.5f, 0, 5.5f});
    NunsManager::UpdateNunsSawPlayerHiding();
    EXPECT_TRUE(watching->sawPlayerHiding);
    EXPECT_FALSE(turnedAway->sawPlayerHiding);
    EXPECT_TRUE(atHisFeet->sawPlayerHiding);
    NunsManager::SetSawPlayerHidingToFalse();
    EXPECT_FALSE(watching->sawPlayerHiding || atHisFeet->sawPlayerHiding);
}

// A FastHide names the place from which she uncovers him, so she goes to (1, 0, 3) with
// GO_TO_HIDE. A plain HiddenElement has no such mark, and she falls back to the child's own
// position, (0, 0, 4), as the last place seen.
TEST_F(NunRegistryTest, SheHeadsForTheSpotWhereSheSawHimHide) {
    auto* players = Make("players")->AddComponent<PlayersManager>();
    GameObject* childObject = Make("child");
    childObject->transform().SetPosition({0, 0, 4});
    auto* child = childObject->AddComponent<PlayerController>();
    players->child = child;
    ZombieBehaviour* nun = NunAt({0, 0, 0});
    auto* spot = Make("quick spot")->AddComponent<FastHide>();
    GameObject* discover = Make("discover");
    discover->transform().SetPosition({1, 0, 3});
    spot->nunPositionDiscover = discover;
    auto* locker = Make("locker")->AddComponent<HiddenElement>();
    struct Case {
        HiddenElement* hide;
        Vector3 goal;
        S state;
    } cases[] = {{spot, {1, 0, 3}, S::GO_TO_HIDE}, {locker, {0, 0, 4}, S::FOLLOWING_LAST_SEEN_POSITION}};
    for (const Case& c : cases) {
        child->isHidden = true;
        child->currentHide = c.hide;
        nun->OnSawPlayerHidding();
        EXPECT_TRUE(nun->sawPlayerHiding);
        ASSERT_FALSE(nun->moveRequests.empty());
        // Requests pile up over the two rows, so the newest one at the back is the one that
        // belongs to this row.
        EXPECT_EQ(nun->moveRequests.back().position, c.goal);
        EXPECT_EQ(nun->moveRequests.back().state, c.state);
    }
}

}  // namespace
