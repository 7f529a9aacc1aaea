/*
 * Plays the gum gun and the boots through a simulated world and checks what happens to the nun,
 * the animals and the interface. Tests act through the interface's click handlers and the items'
 * own calls, move time on with StepPhysics, then read the result, often through gun->lastShots(),
 * whose references turn empty once a ball is destroyed. The gun tests begin in the house with four
 * balls loaded; the creature tests build on that fixture but launch balls at a set speed without
 * firing the gun. The boots tests need only a bare floor and the child's own footsteps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ai/ChickenBehaviour.h"
#include "ai/ChickenTakeable.h"
#include "ai/RatBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/GumgunTakeable.h"
#include "player/ShootBehaviour.h"
#include "player/TakeableBootsOfHaste.h"
#include "platform/ui/Text.h"
#include "player/PlayerWorld.h"

namespace {

using S = ZombieBehaviour::NunState;

// A missing object, renderer or material gives black, so a broken setup shows up as a colour
// mismatch instead of a crash, as long as no ball is black itself.
Color GumColour(const Ref<GameObject>& gum) {
    auto* r = gum ? gum->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    return r && r->material() ? r->material()->color : Color::black();
}

// The test house with the child at its start and the gum gun of its classroom desk in his hand; the nun is
// the house's own, started by the day's hand-over.
class GumGunInTheHouse : public PlayerWorld {
protected:
    void SetUp() override {
        // Seeded before the level loads, so random choices made during loading and afterwards
        // repeat from run to run.
        Random::InitState(7);
        OnLevel("nun_house");
        nun = ZombieBehaviour::instance.get();
        ASSERT_NE(nun, nullptr);
        GameObject* placed = level().Placed("gum gun");
        ASSERT_NE(placed, nullptr);
        gun = placed->GetComponent<GumgunTakeable>();
        ASSERT_NE(gun, nullptr);
        // Later tests fire exactly four times to empty the gun, so a different magazine size has
        // to stop them here.
        ASSERT_EQ(gun->gumBalls.size(), 4u);
        gun->Touched(true, false, nullptr);
        StepPhysics(2);
        ASSERT_TRUE(child->Holds());
    }

    // Her feet at `feet`, standing facing +z (so the child behind her, at smaller z, is unseen).
    void PutNun(const Vector3& feet) {
        // Her transform sits 0.8 m above her feet, hence the lift.
        nun->SetSimulatedPosition(feet + Vector3::up() * 0.8f);
        nun->transform().SetEulerAngles({0, 0, 0});
        // State and pending change are both cleared so that nothing left from an earlier case
        // carries over into the reaction being checked.
        nun->state = S::IDLE;
        nun->needChange = false;
        StepPhysics(3);
    }

    // Turns the child's view (and the gun with it) so that a ball leaving the muzzle at 5 m/s falls onto
    // `target`; then the shoot button's handler fires.
    void ShootAt(const Vector3& target) {
        // Turning the view moves the muzzle too, so one aim is slightly off. Each pass measures
        // again from the muzzle's new place and corrects the angles.
        for (int i = 0; i < 3; ++i) {
            const Vector3 from = gun->shootPoint->transform().position();
            Vector3 flat = target - from;
            flat.y = 0;
            const float d = flat.magnitude();
            const float dy = target.y - from.y;
            const float v = GumgunTakeable::kShotImpulse;  // a body of 1 kg
            // The elevation whose flight passes through the target: found by halving.
            float lo = -1.4f, hi = 1.4f;
            // `lo` keeps the angle that falls short of the target's height and `hi` the one that
            // passes above it. For a target 1.8 m away and level with the muzzle at 5 m/s, angle 0
            // arrives about 0.64 m low, so lo becomes 0; 0.7 rad arrives about 0.43 m high, so hi
            // becomes 0.7. Forty halvings of the 2.8 rad range go beyond float precision. A target
            // out of reach raises no error; the search just ends on some angle.
            for (int k = 0; k < 40; ++k) {
                const float a = (lo + hi) / 2;
                const float t = d / (v * std::cos(a));
                const float y = v * std::sin(a) * t - 0.5f * 9.81f * t * t;
                (y < dy ? lo : hi) = a;
            }
            const float yaw = std::atan2(flat.x, flat.z) * 57.2958f;
            // The view's pitch runs opposite to the elevation, so an upward shot needs a negative
            // value; 57.2958 turns radians into degrees.
            const float pitch = -lo * 57.2958f;
            Face(yaw, pitch);
            StepPhysics(1);
        }
        ui->OnClickShoot();
    }

    // Runs until the shot's balls are gone (at most `seconds`).
    void Fly(float seconds = 1.5f) {
        // Running out of time is not reported, so callers must check the ball themselves. The
        // default 1.5 s is well under the ball's four-second life, so a ball gone by then did not
        // simply expire.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            StepPhysics(1);
            bool alive = false;
            for (const auto& b : gun->lastShots()) alive |= static_cast<bool>(b);
            if (!alive) return;
        }
    }

    // The path must name an existing bone, since the result of Find is used unchecked.
    Vector3 Bone(const char* path) const {
        return nun->nunModel->transform().Find(path)->position();
    }

    ZombieBehaviour* nun = nullptr;
    GumgunTakeable* gun = nullptr;
};

TEST_F(GumGunInTheHouse, AHeadALegAndABodyShotGiveHerTheirGumReactions) {
    struct Case {
        const char* part;
        const char* bone;
        Vector3 offset;
        // The leg is shot from 0.9 m instead of 1.8 m, and its offset points down and towards
        // smaller z, the side the child stands on.
        float behind;  // m between them
    } cases[] = {
        {"head", "Hips/Spine/Head", {0, 0.05f, 0}, 1.8f},
        {"leg", "Hips/LegL", {0, -0.8f, -0.22f}, 0.9f},
        {"body", "Hips/Spine", {0, 0.25f, 0}, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        NunsManager::ResetNuns();  // a new day: her gum comes off
        gun->ChargeAmmnunitionWithVideo();
        PutAt({4, 0, 5.0f - c.behind}, 0);
        PutNun({4, 0, 5.0f});
        ASSERT_FALSE(nun->gumHead->activeSelf() || nun->gumFeet->activeSelf() || nun->gumBody->activeSelf());
        ShootAt(Bone(c.bone) + c.offset);
        ASSERT_EQ(gun->lastShots().size(), 1u);
        // Copied before the flight, because the reference is empty once the ball has glued her.
        const Color colour = gun->lastShots().front()->data.color;
        Fly();
        EXPECT_FALSE(gun->lastShots().front()) << "the ball that glues her is used up";
        const std::string part = c.part;
        const Ref<GameObject>& gum = part == "head" ? nun->gumHead : part == "leg" ? nun->gumFeet : nun->gumBody;
        EXPECT_TRUE(gum->activeSelf());
        EXPECT_EQ(GumColour(gum), colour);
        // The head reaction lives in secondaryState while the leg reaction replaces the main
        // state, so each is checked in its own field.
        if (part == "head") EXPECT_EQ(nun->secondaryState, S::ON_DIZZY);
        if (part == "leg") EXPECT_EQ(nun->state, S::ON_GUM_FEET);
        if (part == "body") EXPECT_TRUE(nun->gumBody->activeSelf() && !nun->gumHead->activeSelf() && nun->state != S::ON_GUM_FEET);
    }
}

TEST_F(GumGunInTheHouse, AShotMissingHerGluesNothingAndTheBallIsGoneAfterFourSeconds) {
    PutAt({4, 0, 3.2f}, 0);
    PutNun({4, 0, 5.0f});
    // Seen from the child at (4, 3.2), this line passes roughly 1.1 m to the side of the nun at
    // (4, 5).
    ShootAt({6.0f, 0.5f, 5.8f});
    ASSERT_EQ(gun->lastShots().size(), 1u);
    // The two waits bracket the lifetime: the ball must still exist after 3.9 s and be gone after
    // about 4.1 s.
    StepPhysics(static_cast<int>(3.9f / kStep));
    EXPECT_TRUE(gun->lastShots().front());
    StepPhysics(static_cast<int>(0.2f / kStep));
    EXPECT_FALSE(gun->lastShots().front());
    EXPECT_FALSE(nun->gumHead->activeSelf() || nun->gumFeet->activeSelf() || nun->gumBody->activeSelf());
}

TEST_F(GumGunInTheHouse, TheMagazineEmptiesBallByBallAndARechargeReloadsIt) {
    int shown = 0;
    for (const GumBallData& b : gun->gumBalls) shown += b.ball->activeSelf();
    EXPECT_EQ(shown, 4);
    EXPECT_TRUE(Shown(&GameUIController::shootButton));
    for (int i = 1; i <= 4; ++i) {
        ui->OnClickShoot();
        StepPhysics(1);
        int used = 0;
        // A ball counts only when it is both marked used and no longer drawn, so the data and the
        // visible magazine must agree after every shot.
        for (const GumBallData& b : gun->gumBalls) used += b.used && !b.ball->activeSelf();
        EXPECT_EQ(used, i);
    }
    EXPECT_FALSE(gun->hasAmmunition);
    EXPECT_FALSE(gun->ammunitionGraphics->activeSelf());
    EXPECT_FALSE(Shown(&GameUIController::shootButton));
    EXPECT_TRUE(Shown(&GameUIController::rechargeGunButton));
    // Kept to prove identity: the list must still hold the fourth ball after the extra click, not
    // a new one in its place.
    const Ref<ShootBehaviour> last = gun->lastShots().front();
    ui->OnClickShoot();  // nothing left: no ball is made
    ASSERT_EQ(gun->lastShots().size(), 1u);
    EXPECT_EQ(gun->lastShots().front(), last);

    gun->ChargeAmmnunitionByChilds();  // the lift's recharge changes no button
    EXPECT_TRUE(gun->hasAmmunition);
    EXPECT_FALSE(Shown(&GameUIController::shootButton));
    for (const GumBallData& b : gun->gumBalls) EXPECT_TRUE(!b.used && b.ball->activeSelf());
}

TEST_F(GumGunInTheHouse, AShotWithEveryBallUsedMakesNoBall) {
    // Only the marks on the balls change; hasAmmunition is left as it was, so this covers a gun
    // whose flag has not been brought in line with its magazine.
    for (GumBallData& b : gun->gumBalls) b.used = true;
    ui->OnClickShoot();
    EXPECT_TRUE(gun->lastShots().empty());
}

TEST_F(GumGunInTheHouse, ASecondMuzzleFiresTwoBallsOfOneColourAndUsesOneBall) {
    GameObject* second = Make("muzzle 2");
    // With false the muzzle keeps its local pose under the gun, and the next line then places it
    // half a metre to the side.
    second->transform().SetParent(&gun->transform(), false);
    second->transform().localPosition = {0.5f, 0, 0.6f};
    gun->shootPoint2 = second;
    ui->OnClickShoot();
    ASSERT_EQ(gun->lastShots().size(), 2u);
    EXPECT_EQ(gun->lastShots()[0]->data.color, gun->lastShots()[1]->data.color);
    auto* a = gun->lastShots()[0]->gameObject()->GetComponent<BoxCollider>();
    auto* b = gun->lastShots()[1]->gameObject()->GetComponent<BoxCollider>();
    // The pair leaves side by side in the same instant, and a collision between them could knock
    // both off course.
    EXPECT_TRUE(Physics::GetIgnoreCollision(a, b));
    int used = 0;
    for (const GumBallData& g : gun->gumBalls) used += g.used;
    EXPECT_EQ(used, 1);
}

TEST_F(GumGunInTheHouse, InDeveloperModeTheGunNeverRunsEmpty) {
    gun->dev = true;
    // Ten shots are more than twice the magazine, so an ordinary gun would have run out after the
    // fourth.
    for (int i = 0; i < 10; ++i) ui->OnClickShoot();
    EXPECT_TRUE(gun->hasAmmunition);
    for (const GumBallData& b : gun->gumBalls) EXPECT_FALSE(b.used);
}

TEST_F(GumGunInTheHouse, ThePaidRechargeWhileHiddenShowsNoButtonUntilHeComesOut) {
    for (int i = 0; i < 4; ++i) ui->OnClickShoot();
    ASSERT_FALSE(gun->hasAmmunition);
    // The flag alone does not tell the gun anything, so the test also makes the OnEnterHide call,
    // and pairs it with OnExitHide below.
    child->isHidden = true;
    gun->OnEnterHide();
    EXPECT_FALSE(Shown(&GameUIController::shootButton) || Shown(&GameUIController::rechargeGunButton));
    gun->ChargeAmmnunitionWithVideo();
    EXPECT_TRUE(gun->hasAmmunition);
    EXPECT_FALSE(Shown(&GameUIController::shootButton));
    child->isHidden = false;
    gun->OnExitHide();
    EXPECT_TRUE(Shown(&GameUIController::shootButton));
}

TEST_F(GumGunInTheHouse, TakingTheEmptyGunWhileHiddenShowsNothing) {
    for (int i = 0; i < 4; ++i) ui->OnClickShoot();
    // The gun is let go before he hides so that the second Touched is a fresh take made while
    // hidden.
    gun->OnReleaseItem();
    EXPECT_FALSE(Shown(&GameUIController::rechargeGunButton));
    child->isHidden = true;
    gun->Touched(true, false, nullptr);
    EXPECT_FALSE(Shown(&GameUIController::shootButton) || Shown(&GameUIController::rechargeGunButton));
}

// A gum ball thrown at a creature's collider at a given speed, in the house (whose template it is).
class GumBallOnCreatures : public GumGunInTheHouse {
protected:
    ShootBehaviour* Throw(const Vector3& from, float speed) {
        GameObject* copy = level().Instantiate("gum ball", from);
        auto* ball = copy->GetComponent<ShootBehaviour>();
        // Every thrown ball carries the third ball's data, which is the colour the test later
        // looks for on the gum.
        ball->data = gun->gumBalls[2];
        StepPhysics(1);
        ball->rb->useGravity = false;
        // Set after the step, so it replaces any motion the ball has gained; with gravity off it
        // then flies level along +z at `speed`.
        ball->rb->velocity = Vector3(0, 0, speed);
        return ball;
    }
    GameObject* Creature(const char* name, const char* tag, const Vector3& at) {
        BoxCollider* box = Box(name, at, {0.4f, 0.4f, 0.4f});
        box->gameObject()->tag = tag;
        return box->gameObject();
    }
};

TEST_F(GumBallOnCreatures, TheRatIsGluedOnlyAboveTwoAndAChickenAboveOneWithTheBallFlyingOn) {
    // The speeds sit on both sides of each threshold: 2.6 and 1.6 around the rat's 2, 1.6 and 0.7
    // around the chicken's 1. The shared 1.6 shows that one throw can glue a chicken and leave a
    // rat free.
    struct Case {
        const char* what;
        bool rat;
        float speed;
        bool glued, ballGone;
    } cases[] = {
        {"rat, fast", true, 2.6f, true, true},   {"rat, 1.6 m/s", true, 1.6f, false, false},
        {"chicken, 1.6 m/s", false, 1.6f, true, false}, {"chicken, slow", false, 0.7f, false, false},
    };
    float x = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Creatures of earlier cases stay in the world, so each case gets its own lane, at x = 2,
        // 3, 4 and 5.
        x += 1.0f;
        GameObject* body = Creature(c.what, c.rat ? "Rat" : "Takeable", {x, 1.0f, 9.0f});
        Ref<GameObject> gum = Make(std::string(c.what) + " gum");
        gum->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>("gum"));
        // The two animals keep their state in unrelated types, so each branch supplies its own
        // question and the checks below stay common.
        std::function<bool()> stuck;
        if (c.rat) {
            auto* rat = body->AddComponent<RatBehaviour>();
            rat->gumObject = gum;
            stuck = [rat] { return rat->state == RatBehaviour::RatState::Trapped; };
        } else {
            auto* ia = body->AddComponent<ChickenBehaviour>();
            ia->gumObject = gum;
            // A chicken carries the Takeable tag and gets a ChickenTakeable whose `ia` must point
            // to the behaviour holding the state and the gum.
            body->AddComponent<ChickenTakeable>()->ia = ia;
            stuck = [ia] { return ia->state() == ChickenBehaviour::ChickenState::GUM; };
        }
        // Held as a Ref rather than the raw pointer, since the fast rat case destroys the ball and
        // the test then asks whether it is gone.
        Ref<ShootBehaviour> ball = Throw({x, 1.0f, 8.45f}, c.speed);
        StepPhysics(25);
        EXPECT_EQ(stuck(), c.glued);
        EXPECT_EQ(GumColour(gum) == gun->gumBalls[2].color, c.glued);
        EXPECT_EQ(!ball, c.ballGone);
    }
}

}  // namespace

namespace {

// The boots in the child's hand on an open floor, put on with the interface's boots button.
class BootsOnTheChild : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        boots = Item<TakeableBootsOfHaste>("boots", {0, 0.2f, 3}, {0.2f, 0.15f, 0.3f});
        // Set before Touched, so the take already runs with the boots' own id.
        boots->id = GameUIController::kBootsId;
        boots->Touched(true, false, nullptr);
        StepPhysics(1);
    }
    std::string StepsLeft() const {
        // Relies on the countdown's second child carrying the number. The text shows what is left,
        // not what is used: 49 steps taken reads "1".
        return ui->boots_countdown->transform().GetChild(1)->gameObject()->GetComponent<Text>()->text;
    }
    TakeableBootsOfHaste* boots = nullptr;
};

TEST_F(BootsOnTheChild, FiftyStandingStepsRunFastThenTheFiftiethDropsThemEmpty) {
    ASSERT_TRUE(Shown(&GameUIController::startBootsButton));
    EXPECT_EQ(StepsLeft(), "50");
    ui->OnClickUseBootsOfHaste();
    ASSERT_TRUE(movement->usingBoots);
    EXPECT_FALSE(boots->gameObject()->activeSelf());
    // Walking to and fro: the child's own footsteps count the steps.
    Keys().PressKey(KeyCode::W);
    // Shared by both loops as one limit of 3600 frames, so a child who stops making steps fails
    // the test instead of hanging it.
    int frames = 0;
    for (; boots->currentStepAmount < 49 && frames < 60 * 60; ++frames) {
        // He turns round every 150 frames, facing 0 at frame 0, 180 at 150 and 0 again at 300,
        // which keeps him from walking off the floor.
        if (frames % 150 == 0) Face(frames % 300 == 0 ? 0.0f : 180.0f);
        StepPhysics(1);
    }
    ASSERT_EQ(boots->currentStepAmount, 49);
    EXPECT_TRUE(movement->usingBoots);
    EXPECT_EQ(StepsLeft(), "1");
    // The last step is run separately, so the state just before the boots come off can be checked
    // first.
    for (; boots->currentStepAmount < 50 && frames < 60 * 60; ++frames) StepPhysics(1);
    Keys().ReleaseKey(KeyCode::W);
    EXPECT_EQ(StepsLeft(), "0");
    EXPECT_FALSE(movement->usingBoots);
    EXPECT_FALSE(Shown(&GameUIController::boots_countdown));
    EXPECT_FALSE(boots->hasAmmunition);
    EXPECT_TRUE(boots->gameObject()->activeSelf()) << "dropped in front of him";
    EXPECT_FALSE(child->Holds());
    StepPhysics(5);
    EXPECT_EQ(boots->currentStepAmount, 50) << "no step is counted once they are off";
}

TEST_F(BootsOnTheChild, TheEmptyBootsTakenWhileHiddenOfferTheRechargeWhichRefillsThem) {
    boots->OnReleaseItem();
    // Flag and step count are set together to match what a worn-out pair looks like after its
    // fiftieth step.
    boots->hasAmmunition = false;
    boots->currentStepAmount = 50;
    child->isHidden = true;
    boots->Touched(true, false, nullptr);
    EXPECT_TRUE(Shown(&GameUIController::rechargeGunButton));
    EXPECT_FALSE(Shown(&GameUIController::startBootsButton));
    boots->ChargeAmmnunitionWithVideo();
    EXPECT_EQ(boots->currentStepAmount, 0);
    // He is still hidden here, yet the buttons appear at once, unlike the gum gun, whose shoot
    // button waits until he comes out.
    EXPECT_TRUE(Shown(&GameUIController::startBootsButton) && Shown(&GameUIController::boots_countdown));
    EXPECT_FALSE(Shown(&GameUIController::rechargeGunButton));
    EXPECT_EQ(StepsLeft(), "50");
}

}  // namespace
