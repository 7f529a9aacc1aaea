#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/HiddenTrigger.h"
#include "player/PlayerWorld.h"

namespace {

using S = OpenCloseBehaviour::openState;
using N = ZombieBehaviour::NunState;
constexpr int kNunLayer = 20, kVolumeLayer = 21;  // neither is in the nun's sight mask

// The child at the origin facing +z, a nun where a test wants her, and either a locker around the child
// (its door 0.6 m ahead, standing open) or a quick spot under a bed 2 m ahead.
class HidingTest : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        Make("ui text")->AddComponent<Text>();
        ui->hideButtonTxt = Make("hide label")->AddComponent<Text>();
    }

    void Locker() {
        BoxCollider* leaf = Box("locker door", {0, 1, 0.6f}, {0.9f, 2, 0.05f}, LevelLayers::kWall);
        door = leaf->gameObject()->AddComponent<OpenCloseBehaviour>();
        door->type = OpenCloseBehaviour::objectType::LOCKER;
        door->startingState = S::OPENED;
        door->rotationOpened = {0, 100, 0};
        door->maxHearDistance = 0;
        GameObject* front = Make("in front of the locker");
        front->transform().SetPosition({0, 0, 1.4f});
        door->noisePosition = front;
        BoxCollider* volume = Box("locker volume", {0, 1, 0}, {1, 2, 1}, kVolumeLayer, true);
        locker = volume->gameObject()->AddComponent<HiddenTrigger>();
        locker->door = door;
        StepPhysics(2);
    }

    // Shuts or opens the locker door from inside, as the action button does.
    void Touch(int stepsAfter = 1) {
        door->Touched(true, false, nullptr);
        StepPhysics(stepsAfter);
    }

    void Bed() {
        BoxCollider* volume = Box("under the bed", {0, 0.5f, 2}, {1.2f, 1, 2}, 0, true);
        spot = volume->gameObject()->AddComponent<FastHide>();
        GameObject* cam = Make("bed view");
        cam->transform().SetPosition({0, 0.25f, 2.4f});
        cam->transform().SetEulerAngles({0, 180, 0});
        spot->camPosition = cam;
        GameObject* body = Make("bed body");
        body->transform().SetPosition({0, 0.3f, 2.2f});
        spot->nunPositionDiscover = body;
        StepPhysics(2);
    }

    // A nun with a capsule tagged "Nun", her eyes 1.5 m up, looking along `yaw`.
    ZombieBehaviour* Nun(const Vector3& feet, float yaw = 180) {
        GameObject* g = Make("nun");
        g->tag = "Nun";
        g->layer = kNunLayer;
        g->transform().SetPosition(feet + Vector3(0, 0.9f, 0));
        g->transform().SetEulerAngles({0, yaw, 0});
        auto* capsule = g->AddComponent<CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        GameObject* eyes = Make("nun eyes");
        eyes->transform().SetParent(&g->transform(), false);
        eyes->transform().localPosition = {0, 0.6f, 0};
        auto* nun = g->AddComponent<ZombieBehaviour>();
        nun->eyesTrans = eyes;
        nun->layersToCheckifSeePlayer = Physics::kAllLayers & ~(1 << kNunLayer) & ~(1 << kVolumeLayer);
        nun->state = N::RANDOM_WAY;
        StepPhysics(1);
        return nun;
    }

    void MoveNun(ZombieBehaviour* nun, const Vector3& feet) {
        nun->gameObject()->GetComponent<CharacterController>()->Teleport(feet + Vector3(0, 0.9f, 0));
        StepPhysics(2);
    }

    OpenCloseBehaviour* door = nullptr;
    HiddenTrigger* locker = nullptr;
    FastHide* spot = nullptr;
};

TEST_F(HidingTest, ALockerHidesFromTheMomentItsDoorStartsClosingUntilItOpens) {
    Locker();
    EXPECT_FALSE(child->isHidden);  // standing in an open locker hides nothing
    Touch();
    EXPECT_EQ(door->state, S::CLOSING);
    EXPECT_TRUE(child->isHidden);
    EXPECT_TRUE(locker->isHiddenHere);
    EXPECT_EQ(child->currentHide.get(), locker);
    EXPECT_EQ(door->hiddenTrigger.get(), locker);
    StepPhysics(30);
    EXPECT_EQ(door->state, S::CLOSED);
    EXPECT_TRUE(locker->updatedOnClose);
    EXPECT_TRUE(child->isHidden);

    Touch();
    EXPECT_EQ(door->state, S::OPENING);  // not yet open, already out
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(locker->isHiddenHere);
    EXPECT_FALSE(locker->updatedOnClose);
}

TEST_F(HidingTest, TheChildInAShutLockerIsNotSeenByANunFacingIt) {
    Locker();
    ZombieBehaviour* nun = Nun({3, 0, 2}, 236);  // beside the open leaf, looking at him
    nun->IA();
    EXPECT_TRUE(nun->canSeePlayer);  // the open locker shows him
    Touch(30);
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);
}

// Once the door is shut, a nun comes to check the locker only if she can see that door then; otherwise
// she forgets she saw him hide.
TEST_F(HidingTest, ANunChecksTheShutLockerOnlyIfSheSeesItsDoor) {
    struct Case {
        bool wall;
        bool checks;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        Locker();
        ZombieBehaviour* nun = Nun({0, 0, 5});
        BoxCollider* wall = Box("wall", {0, 1.5f, c.wall ? 3.0f : 50.0f}, {4, 3, 0.2f}, LevelLayers::kWall);
        StepPhysics(1);
        nun->sawPlayerHiding = true;
        Touch(30);
        ASSERT_EQ(door->state, S::CLOSED);
        EXPECT_EQ(!nun->moveRequests.empty(), c.checks) << c.wall;
        EXPECT_EQ(nun->sawPlayerHiding, c.checks) << c.wall;
        if (c.checks) {
            EXPECT_EQ(nun->moveRequests.back().state, N::FOLLOWING_LAST_HEARD_POSITION);
            EXPECT_EQ(nun->moveRequests.back().position, Vector3(0, 0, 1.4f));
        }
        Touch(30);  // out again
        for (GameObject* o : std::initializer_list<GameObject*>{nun->gameObject(), wall->gameObject(), door->gameObject(), locker->gameObject()})
            Object::Destroy(o);
        StepPhysics(2);
    }
}

TEST_F(HidingTest, ANunStandingInTheLockerKeepsItsDoorShutExceptOnGhost) {
    struct Case {
        int difficulty;
        bool locked;
    } cases[] = {{1, true}, {3, false}};
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        PutAt({5, 0, 0}, 0);
        Locker();
        ZombieBehaviour* nun = Nun({0, 0, 0});
        StepPhysics(2);
        EXPECT_EQ(!door->interactuable, c.locked) << c.difficulty;
        MoveNun(nun, {0, 0, 5});
        EXPECT_TRUE(door->interactuable);
        Object::Destroy(nun->gameObject());
        Object::Destroy(door->gameObject());
        Object::Destroy(locker->gameObject());
        StepPhysics(2);
    }
}

TEST_F(HidingTest, LockersIgnoreThePlayerWhileTheDollIsDriven) {
    Locker();
    rig.players->isBaby = true;
    Touch(30);
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(locker->isHiddenHere);
}

TEST_F(HidingTest, TheChildMovedOutOfAShutLockerIsNoLongerHidden) {
    Locker();
    ZombieBehaviour* nun = Nun({0, 0, 20});
    Touch(30);
    nun->sawPlayerHiding = true;
    PutAt({5, 0, -3}, 0);
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(locker->isHiddenHere);
    EXPECT_FALSE(nun->sawPlayerHiding);
}

// The doll set off from a locker starts at its door's first enter point, whatever the child looks at.
TEST_F(HidingTest, TheDollLeavesALockerFromItsDoorsFirstEnterPoint) {
    Locker();
    door->openPositionForEnemie = {door->noisePosition};
    Touch(30);
    ASSERT_TRUE(child->isHidden);
    child->current = nullptr;
    GameObject* d = Make("doll");
    d->AddComponent<CharacterController>();
    auto* doll = d->AddComponent<BabyController>();
    d->SetActive(false);
    rig.players->doll = doll;
    rig.players->StartBaby();
    EXPECT_EQ(doll->playerStartPosition.get(), door->noisePosition.get());
}

TEST_F(HidingTest, StandingByABedOffersTheQuickHideAndLeavingWithdrawsIt) {
    Bed();
    PutAt({0, 0, 2}, 0);
    EXPECT_EQ(child->currentHide.get(), spot);
    EXPECT_TRUE(Shown(&GameUIController::fastHiddingUI));
    EXPECT_EQ(ui->hideButtonTxt->text, Localization::GetTranslation("hide"));
    PutAt({0, 0, -3}, 0);
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));
}

TEST_F(HidingTest, TheQuickHideTakesTheBodyAndCameraIntoTheSpotAndBackOut) {
    Bed();
    PutAt({0, 0, 2}, 0);
    spot->OnHide();
    EXPECT_TRUE(child->isHidden);
    EXPECT_TRUE(spot->isHiddenHere);
    EXPECT_FALSE(movement->enabled());
    EXPECT_FALSE(child->controller->enabled());
    EXPECT_FALSE(Shown(&GameUIController::standupButton));
    EXPECT_FALSE(look->canLook);
    EXPECT_EQ(look->transform().position(), Vector3(0, 0.25f, 2.4f));
    EXPECT_NEAR(look->transform().eulerAngles().y, 180, 0.1f);
    EXPECT_EQ(child->transform().position(), Vector3(0, 0.3f, 2.2f));
    StepPhysics(10);
    EXPECT_EQ(child->transform().position(), Vector3(0, 0.3f, 2.2f));  // no gravity, no walking
    ZombieBehaviour* nun = Nun({0, 0, 6});
    nun->IA();
    EXPECT_FALSE(nun->canSeePlayer);

    spot->OnExitHide();
    EXPECT_FALSE(child->isHidden);
    EXPECT_FALSE(spot->isHiddenHere);
    EXPECT_TRUE(movement->enabled());
    EXPECT_TRUE(child->controller->enabled());
    EXPECT_TRUE(Shown(&GameUIController::standupButton));
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));
    EXPECT_TRUE(look->canLook);
    nun->IA();
    EXPECT_TRUE(nun->canSeePlayer);
}

// Hiding in front of a nun sends her to the spot; reaching it with him still there, she pulls him out.
// A nun who did not see him walks through.
TEST_F(HidingTest, ANunWhoSawTheQuickHidePullsHimOutAndOneWhoDidNotPassesBy) {
    struct Case {
        bool watching;
        bool ghost;
        N after;
    } cases[] = {{true, false, N::ATTACK}, {false, false, N::RANDOM_WAY}, {true, true, N::RANDOM_WAY}};
    for (const Case& c : cases) {
        Bed();
        PutAt({0, 0, 2}, 0);
        ZombieBehaviour* nun = Nun({0, 0, 7}, c.watching ? 180.0f : 0.0f);
        nun->canSeePlayer = c.watching;
        nun->ghostMode = c.ghost;
        spot->OnHide();
        EXPECT_EQ(nun->sawPlayerHiding, c.watching && !c.ghost) << c.watching << c.ghost;
        if (c.watching && !c.ghost) {
            ASSERT_FALSE(nun->moveRequests.empty());
            EXPECT_EQ(nun->moveRequests.back().state, N::GO_TO_HIDE);
            EXPECT_EQ(nun->moveRequests.back().position, Vector3(0, 0.3f, 2.2f));
        }
        nun->sawPlayerHiding = nun->sawPlayerHiding || c.ghost;  // a ghost nun who had seen him all the same
        MoveNun(nun, {0.3f, 0, 2});
        EXPECT_EQ(nun->state, c.after) << c.watching << c.ghost;
        spot->OnExitHide();
        Object::Destroy(nun->gameObject());
        Object::Destroy(spot->gameObject());
        StepPhysics(2);
    }
}

TEST_F(HidingTest, ANunAtHisFeetSeesTheQuickHideEvenFacingAway) {
    Bed();
    PutAt({0, 0, 2}, 0);
    ZombieBehaviour* nun = Nun({0.5f, 0, 2.8f}, 0);
    spot->OnHide();
    EXPECT_TRUE(nun->sawPlayerHiding);
}

TEST_F(HidingTest, InDreamModeQuickSpotsAreNeverOffered) {
    Make("dream")->AddComponent<DreamModeManager>()->modeEnabled = true;
    Bed();
    PutAt({0, 0, 2}, 0);
    EXPECT_FALSE(spot->gameObject()->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));
}

TEST_F(HidingTest, ABurningSpotWithdrawsItsOfferUntilTheFireIsOut) {
    Bed();
    PutAt({0, 0, 2}, 0);
    spot->OnHide();
    spot->OnStartFire();
    EXPECT_FALSE(spot->gameObject()->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(Shown(&GameUIController::fastHiddingUI));
    spot->OnRestoreFromFire();
    EXPECT_TRUE(spot->gameObject()->GetComponent<BoxCollider>()->enabled());
}

}  // namespace

namespace {

// The drawn hall: its locker and bed hide the child as the small fixtures above do.
class DoorsHallTest : public PlayerWorld {
protected:
    void SetUp() override { OnLevel("doors_hall"); }
    template <class T>
    T* Named(const std::string& root) {
        for (T* c : GameObject::FindObjectsOfType<T>())
            for (Transform* t = &c->transform(); t; t = t->parent())
                if (t->gameObject()->name == root) return c;
        return nullptr;
    }
};

// With the action key, as the player does it: open the locker, step in, turn round, pull it shut.
TEST_F(DoorsHallTest, ItsLockerShutsTheChildIn) {
    auto* locker = Named<HiddenTrigger>("locker 1");
    ASSERT_NE(locker, nullptr);
    ASSERT_TRUE(locker->door);
    EXPECT_EQ(locker->door->hiddenTrigger.get(), locker);
    EXPECT_EQ(locker->door->state, S::CLOSED);
    const Vector3 inside = locker->transform().position();
    PutAt(inside + Vector3(0.15f, 0, -1.0f), 0, 20);  // in front, looking at the door's handle side
    Tap(KeyCode::E);
    StepPhysics(40);
    ASSERT_EQ(locker->door->state, S::OPENED);
    PutAt(inside, 135, 10);  // in, turned to the open leaf
    StepPhysics(30);  // the action waits 0.5 s after a press
    Tap(KeyCode::E);
    StepPhysics(2);
    EXPECT_TRUE(child->isHidden);
    EXPECT_EQ(child->currentHide.get(), locker);
}

TEST_F(DoorsHallTest, TheActionKeyOpensTheClassroomDoor) {
    auto* door = Named<OpenCloseBehaviour>("classroom door");
    ASSERT_NE(door, nullptr);
    PutAt({5.3f, 0, 7.2f}, 0, 15);
    Tap(KeyCode::E);
    EXPECT_EQ(door->state, S::OPENING);
}

TEST_F(DoorsHallTest, ItsBedTakesTheChildUnderneath) {
    auto* bed = Named<FastHide>("dormitory bed");
    ASSERT_NE(bed, nullptr);
    PutAt(bed->transform().position(), 180);
    EXPECT_EQ(child->currentHide.get(), bed);
    EXPECT_TRUE(Shown(&GameUIController::fastHiddingUI));
    bed->OnHide();
    EXPECT_TRUE(child->isHidden);
    EXPECT_EQ(look->transform().position(), bed->camPosition->transform().position());
    bed->OnExitHide();
    EXPECT_FALSE(child->isHidden);
}

TEST_F(DoorsHallTest, ItsDoorsOpenAndShut) {
    int doors = 0;
    for (OpenCloseBehaviour* d : GameObject::FindObjectsOfType<OpenCloseBehaviour>()) {
        ++doors;
        ASSERT_EQ(d->state, S::CLOSED) << d->gameObject()->name;
        d->Touched(true, false, nullptr);
        StepPhysics(70);
        EXPECT_EQ(d->state, S::OPENED) << d->gameObject()->name;
        d->Touched(true, false, nullptr);
        StepPhysics(70);
        EXPECT_EQ(d->state, S::CLOSED) << d->gameObject()->name;
    }
    EXPECT_EQ(doors, 12);  // the door, two lockers, the hatch, the shutter, the window, three drawers, the lever, the serving hatch, the chest
}

}  // namespace
