/*
 * Puts chickens into a small physics and navigation world and checks the state they end in after
 * gum, blasts, fire, a car, being carried, choosing food and asking for a path. The fixture builds
 * the mesh, and Chicken() wires a chicken to the objects its behaviour shows and hides. A test
 * then either advances time, so that timers and routines run, or calls a method directly and reads
 * the result at once. Waits add up from one Advance to the next, so moving a step also moves the
 * moment at which a later check looks.
 */
#include <gtest/gtest.h>

#include "ai/ChickenBehaviour.h"
#include "ai/ChickenTakeable.h"
#include "player/TakeableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/PhysicsWorldFixture.h"

namespace {

using CS = ChickenBehaviour::ChickenState;

// The hen house floor: a walkable pen around the origin and, 30 m off, an island no path reaches.
class ChickenWorld : public PhysicsWorldFixture {
protected:
    ChickenWorld() {
        Floor();
        NavMeshGeometry walkable;
        // Both boxes are 1 thick and centred at -0.5, so their tops lie level with y = 0, where
        // the chickens and food spots are placed.
        walkable.AddBox({0, -0.5f, 0}, {12, 1, 12});
        walkable.AddBox({30, -0.5f, 0}, {4, 1, 4});
        EXPECT_TRUE(NavigationSystem::Instance()->BuildMesh(walkable));
    }

    // A chicken with its model, gum blob, blood decal, feathers and grilled chicken, at `at`.
    ChickenBehaviour* Chicken(const Vector3& at) {
        GameObject* go = Make("chicken");
        go->tag = "Takeable";
        go->transform().SetPosition(at);
        // The model has to be attached first, because the run-over test finds it as GetChild(0).
        Make("model")->transform().SetParent(&go->transform(), false);
        auto* c = go->AddComponent<ChickenBehaviour>();
        auto* t = go->AddComponent<ChickenTakeable>();
        // Gives the takeable its way to the behaviour: the carrying tests call Touched and
        // OnReleaseItem on the takeable and then read the effect on the behaviour.
        t->ia = c;
        t->interactuable = true;
        c->gumObject = Child(go, "gum", false);
        c->blood = Child(go, "blood", false);
        c->particles = Child(go, "feathers", false);
        // The sparks start switched on inside switched-off feathers. activeSelf reports an
        // object's own flag, so the fire test can tell that burning turned the sparks off and did
        // not just find them that way.
        Child(c->particles.get(), "sparks", true);
        GameObject* grilled = Child(go, "grilled chicken", false);
        c->grilled_chicken = grilled->AddComponent<TakeableObject>();
        c->homePosition = Make("home");
        c->homePosition->transform().SetPosition({-3, 0, 0});
        return c;
    }
    GameObject* Child(GameObject* parent, const std::string& name, bool active) {
        GameObject* g = Make(name);
        g->transform().SetParent(&parent->transform(), false);
        g->SetActive(active);
        return g;
    }
    GameObject* Spot(const Vector3& at) {
        GameObject* g = Make("food");
        g->transform().SetPosition(at);
        return g;
    }
};

TEST_F(ChickenWorld, StartAndGumFollowTheirTimes) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    c->foodPositions = {Spot({2, 0, 0})};
    // The first look is at 0.08 s and the second at 0.08 + 0.05 = 0.13 s, so the start is pinned
    // between those two moments.
    Advance(0.08f);
    EXPECT_EQ(c->state(), CS::NONE);
    Advance(0.05f);
    EXPECT_EQ(c->state(), CS::RUNNING);
    EXPECT_FLOAT_EQ(c->maxSpeed, 0.6f);
    c->OnBeHitByGum();
    EXPECT_FALSE(c->canMove);
    struct Case {
        float after;  // seconds since the hit
        bool stuck;
    } cases[] = {{19.9f, true}, {20.1f, false}};
    float elapsed = 0;
    for (const Case& k : cases) {
        // The case times count from the hit while Advance takes a step, so the second round
        // advances 20.1 - 19.9 = 0.2 s. Together the two cases pin the release to within 0.1 s of
        // 20 s.
        Advance(k.after - elapsed);
        elapsed = k.after;
        // Once free it idles, and its homing loop may send it on its way in the same frame.
        EXPECT_EQ(c->state() == CS::GUM, k.stuck) << k.after;
        EXPECT_EQ(c->gumObject->activeSelf(), k.stuck) << k.after;
    }
}

TEST_F(ChickenWorld, BlastsKillWithinTwoOnItsOwnFloorOnly) {
    // Distance is measured flat and height separately: a blast at (1.9, 1.4, 0) is about 2.36 away
    // in a straight line and still kills. Flat distance must stay below 2, as exactly 2 spares the
    // chicken. A height difference of 1.5 still kills and 1.6 does not, above or below.
    struct Case {
        Vector3 blast;  // relative to the chicken
        bool dies;
    } cases[] = {{{1.99f, 0, 0}, true},  {{2, 0, 0}, false},     {{0, 1.6f, 0}, false},
                 {{1.9f, 1.4f, 0}, true}, {{0, 1.5f, 1.99f}, true}, {{0.5f, -1.6f, 0}, false}};
    float x = -4;
    for (const Case& k : cases) {
        ChickenBehaviour* c = Chicken({x, 0, 0});
        c->TryExplodeChicken(c->transform().position() + k.blast);
        EXPECT_EQ(c->state() == CS::DIED, k.dies) << k.blast.x << "," << k.blast.y << "," << k.blast.z;
        x += 1.5f;
    }
}

TEST_F(ChickenWorld, ACarriedChickenIgnoresGumTheVanFireAndBlastsUntilLetGo) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    // Lets the chicken start first, so that the checks after Touched show its running routines
    // being stopped and not merely that they had not begun.
    Advance(0.2f);
    c->gameObject()->GetComponent<ChickenTakeable>()->Touched(true, false, nullptr);
    EXPECT_TRUE(c->onHands);
    EXPECT_EQ(c->state(), CS::IDLE);
    EXPECT_FALSE(c->IsRoutineRunning("DoingIA"));
    EXPECT_FALSE(c->IsRoutineRunning("CheckPathToHome"));
    // All four dangers are tried on the same carried chicken, the blast at its very position, so
    // distance cannot be what saves it.
    c->OnBeHitByGum();
    c->Crunch();
    c->BurnChicken();
    c->TryExplodeChicken(c->transform().position());
    EXPECT_EQ(c->state(), CS::IDLE);
    EXPECT_FALSE(c->gumObject->activeSelf());
    c->gameObject()->GetComponent<ChickenTakeable>()->OnReleaseItem();
    EXPECT_FALSE(c->onHands);
    Advance(0.15f);
    EXPECT_EQ(c->state(), CS::RUNNING);
}

TEST_F(ChickenWorld, PickingUpAGummedChickenTakesTheGumAtOnce) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    Advance(0.2f);
    c->OnBeHitByGum();
    // Stops the test here if no release is pending; otherwise the later check that the pick-up
    // cancelled it would pass without proving anything.
    ASSERT_TRUE(c->IsInvoking("QuitGum"));
    c->gameObject()->GetComponent<ChickenTakeable>()->Touched(true, false, nullptr);
    EXPECT_FALSE(c->gumObject->activeSelf());
    EXPECT_FALSE(c->IsInvoking("QuitGum"));
    EXPECT_EQ(c->state(), CS::IDLE);
}

TEST_F(ChickenWorld, RunOverItLeavesBloodOnlyWhereThereIsGround) {
    // Both start 0.2 above y = 0. The decal is later expected at 0.03, so its height has to come
    // from the ground found below and not from the chicken.
    ChickenBehaviour* onFloor = Chicken({0, 0.2f, 0});
    ChickenBehaviour* overNothing = Chicken({100, 0.2f, 0});
    onFloor->Crunch();
    overNothing->Crunch();
    for (ChickenBehaviour* c : {onFloor, overNothing}) {
        EXPECT_EQ(c->state(), CS::DIED);
        EXPECT_FALSE(c->gameObject()->GetComponent<ChickenTakeable>()->interactuable);
    }
    Advance(0.05f);
    EXPECT_FALSE(onFloor->blood->activeSelf()) << "the decal waits 0.1 s";
    Advance(0.1f);
    EXPECT_TRUE(onFloor->blood->activeSelf());
    EXPECT_NEAR(onFloor->blood->transform().position().y, 0.03f, 1e-3f);
    EXPECT_FALSE(onFloor->transform().GetChild(0)->gameObject()->activeSelf()) << "the model is hidden";
    EXPECT_FALSE(overNothing->blood->activeSelf());
    EXPECT_FALSE(overNothing->transform().GetChild(0)->gameObject()->activeSelf());
    // Repeats a death and adds a second cause. The grilled chicken staying hidden shows that fire
    // did not act on a chicken that had already died.
    onFloor->Crunch();
    onFloor->BurnChicken();
    EXPECT_FALSE(onFloor->grilled_chicken->gameObject()->activeSelf()) << "a dead chicken stays dead";
}

TEST_F(ChickenWorld, FireLeavesTheGrilledChickenWhereItStood) {
    ChickenBehaviour* c = Chicken({1, 0, 2});
    Advance(0.2f);
    c->BurnChicken();
    EXPECT_EQ(c->state(), CS::DIED);
    EXPECT_FALSE(c->IsRoutineRunning("DoingIA"));
    GameObject* grilled = c->grilled_chicken->gameObject();
    EXPECT_TRUE(grilled->activeSelf());
    // Once detached, the grilled chicken no longer moves or disappears with the chicken's own
    // object.
    EXPECT_EQ(grilled->transform().parent(), nullptr);
    EXPECT_TRUE(c->particles->activeSelf());
    EXPECT_FALSE(c->particles->transform().GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(c->gameObject()->GetComponent<ChickenTakeable>()->interactuable);
}

TEST_F(ChickenWorld, TheNearestFoodSpotCountsFloors) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    GameObject* near = Spot({2, 0, 0});
    GameObject* tie = Spot({0, 0, 2});
    GameObject* upstairs = Spot({0, 1.6f, 0});  // 1.6 + 5 away
    GameObject* far = Spot({6, 0, 0});
    struct Case {
        std::vector<Ref<GameObject>> spots;
        GameObject* chosen;
    } cases[] = {{{far, near}, near},        {{near, tie}, near},       {{tie, near}, tie},
                 {{upstairs, far}, far},     {{Ref<GameObject>(), far}, far}, {{}, c->homePosition.get()}};
    // The spot upstairs counts as 1.6 + 5 = 6.6 and loses to the far one at 6, though it is nearer
    // in a straight line. Two spots at 2 go to the one listed first, an empty reference is
    // skipped, and an empty list falls back to the home position.
    for (const Case& k : cases) {
        c->foodPositions = k.spots;
        c->CheckNearestFood();
        EXPECT_EQ(c->foodPosition.get(), k.chosen) << k.chosen->name;
    }
}

TEST_F(ChickenWorld, WalkRequestsThatNoPathReachesLeaveItIdle) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    const Vector3 island{30, 0, 0}, inPen{3, 0, 1};
    c->TryToSetTargetPosition(inPen, true);
    EXPECT_EQ(c->state(), CS::RUNNING);
    EXPECT_TRUE(c->isWayHome);
    EXPECT_EQ(c->destination, inPen);
    c->TryToSetTargetPosition(island, true);
    EXPECT_EQ(c->state(), CS::IDLE) << "homing fails while running: it stops";
    EXPECT_FALSE(c->isWayHome);
    // Asks again from idle, so that a failed homing request is covered both while running and
    // while standing.
    c->TryToSetTargetPosition(island, true);
    EXPECT_EQ(c->state(), CS::IDLE);
    c->TryToSetTargetPosition(inPen, false);
    EXPECT_EQ(c->state(), CS::RUNNING);
    EXPECT_FALSE(c->isWayHome) << "a random walk says nothing of the way home";
    c->TryToSetTargetPosition(island, false);
    EXPECT_EQ(c->state(), CS::IDLE);
}

// Idle decisions wander (40 % of them) only within 1 of the food spot or when the way there failed.
TEST_F(ChickenWorld, AnIdleChickenWandersOnlyNearItsFoodOrWithNoWayThere) {
    ChickenBehaviour* c = Chicken({0, 0, 0});
    const Vector3 island{30, 0, 0};
    struct Case {
        float foodAway;
        bool wayHome;
        bool wanders;
    } cases[] = {{0.99f, true, true}, {1.0f, true, false}, {4, false, true}};
    for (const Case& k : cases) {
        c->foodPositions = {Spot({k.foodAway, 0, 0})};
        int wanders = 0;
        const int decisions = 200;
        // The position, path result and target are put back before each decision, since the
        // previous IA() call may have changed them.
        for (int i = 0; i < decisions; ++i) {
            c->transform().SetPosition({0, 0, 0});
            c->TryToSetTargetPosition(island, false);  // idle where it stands
            c->isWayHome = k.wayHome;
            // The island serves as a marker: if the target still equals it after IA(), no wander
            // was chosen.
            c->currentTarget = island;
            c->IA();
            if (!(c->currentTarget == island)) ++wanders;
        }
        if (k.wanders) {
            // At 40 % of 200 decisions about 80 wanders are expected, and the bounds accept 61 to
            // 99. That is nearly three standard deviations either way, so chance seldom fails the
            // test.
            EXPECT_GT(wanders, decisions * 0.3) << k.foodAway;
            EXPECT_LT(wanders, decisions * 0.5) << k.foodAway;
        } else {
            EXPECT_EQ(wanders, 0) << k.foodAway;
        }
    }
}

}  // namespace
