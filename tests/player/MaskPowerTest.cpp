/*
 * Checks the mask's jump power and the stand that recharges the mask. In the first world the child
 * wears the mask, On starts the aim, each step looks for a target and burns energy while one is
 * valid, and a use flies him there and starts a rest. Emptying the energy or hiding switches the
 * power off. The second world holds just the stand and follows two recharges by time, from leaving
 * the mask to the effects going dark. Both worlds keep the host object inactive until its fields
 * are set.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VolumetricLightBeam.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "support/TestWorld.h"

namespace {

// The child on an open floor (layer "Floor") wearing the mask and holding no other tool; the mask item
// (id 5000) lies hidden as a worn mask does. The power is unlocked and has its arc and decal.
class MaskPowerWorld : public PlayerWorld {
protected:
    void SetUp() override {
        OnFloor();
        mask = Item<TakeableObject>("mask", {5, 0.2f, 5});
        mask->id = GameUIController::kMaskId;
        mask->gameObject()->SetActive(false);
        ui->takeableMask = mask;
        GameObject* holder = Make("mask power");
        // Stays inactive while the fields are filled, so the component first runs with its arc,
        // decal, layers and limits in place.
        holder->SetActive(false);
        power = holder->AddComponent<MaskPowerBehaviour>();
        GameObject* arc = Make("arc");
        arc->transform().SetParent(&holder->transform(), false);
        power->lineRenderer1 = arc->AddComponent<LineRenderer>();
        GameObject* decal = Make("decal");
        decal->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Cylinder;
        power->targetDecal = decal;
        // One bit for each layer the rays may hit. Leaving out the wall layer would let the aim
        // pass through the walls the rows below put up.
        power->checkDistanceLayer = (1 << LevelLayers::kFloor) | (1 << LevelLayers::kWall) | (1 << LevelLayers::kDefault);
        power->checkPowerLayer = power->checkDistanceLayer;
        power->startPointOffset = 0.5f;
        power->minFOV = 65;
        power->maxFOV = 85;
        holder->SetActive(true);
        StepPhysics(2);
        ui->OnWearMask();
        power->OnEnableMaskPowerEnabled();
        StepPhysics(1);
    }
    // OnSwitchMaskPower is a toggle, so calling it while the power is on would turn it off; hence
    // the check. The two steps give the aim time to find its target.
    void On() {
        if (!power->activated) power->OnSwitchMaskPower();
        StepPhysics(2);
    }
    float Fov() const { return look->gameObject()->GetComponent<Camera>()->fieldOfView; }

    TakeableObject* mask = nullptr;
    MaskPowerBehaviour* power = nullptr;
};

TEST_F(MaskPowerWorld, ATargetIsValidOnlyOnTheFloorFartherThanOneAndAHalfMetresWithTheForwardRayHitting) {
    struct Case {
        const char* what;
        float pitch;           // degrees down
        const char* obstacle;  // in front of him: none, a wall or a table
        float at;              // m ahead of him
        bool valid;
    } cases[] = {
        {"the floor 3 m ahead", 25, "none", 0, true},
        {"a wall 6 m ahead: the floor at its foot", 0, "wall", 6, true},
        {"a wall 1.2 m ahead", 0, "wall", 1.2f, false},
        {"a table top 3 m ahead", 7, "table", 3, false},
        {"nothing ahead within reach", -30, "none", 0, false},
        {"the floor at his feet", 75, "none", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* obstacle = nullptr;
        // Turned into a std::string because comparing the raw pointers with == would compare
        // addresses, not text.
        const std::string kind = c.obstacle;
        // The centre is moved back by half the thickness so that the near face stands exactly at
        // the row's distance. The table below does the same with its 3 m depth.
        if (kind == "wall") obstacle = Box("wall", {0, 1.5f, c.at + 0.1f}, {8, 3, 0.2f}, LevelLayers::kWall)->gameObject();
        if (kind == "table") obstacle = Box("table", {0, 0.4f, c.at + 1.5f}, {1.6f, 0.8f, 3.0f})->gameObject();
        PutAt({0, 0, 0}, 0, c.pitch);
        On();
        // Read after On, so only the energy burnt during the ten steps is compared.
        const float before = power->currentUseAmount;
        StepPhysics(10);
        EXPECT_EQ(power->canJump, c.valid);
        EXPECT_EQ(power->targetDecal->activeSelf(), c.valid);
        EXPECT_EQ(Shown(&GameUIController::useMaskPowerButton), c.valid);
        EXPECT_EQ(power->currentUseAmount > before, c.valid) << "energy burns only on a valid target";
        if (c.valid) {
            EXPECT_EQ(power->lineRenderer1->positionCount(), power->sectionDetail);
            EXPECT_NEAR(power->predictedPosition.y, 0.5f, 0.01f);
            EXPECT_NEAR(power->targetDecal->transform().position().y, power->DecalOffset, 0.01f);
        }
        // The power must be off before the next row, so each case starts its aim anew, and the
        // step after the removal keeps the old obstacle out of it.
        power->OnSwitchMaskPower();
        if (obstacle) Object::Destroy(obstacle);
        StepPhysics(1);
    }
}

// At 0.02 s a metre, 5.5 m takes 0.11 s. One metre would take 0.02 s and is raised to 0.1, while
// 60 m would take 1.2 s and is cut to 1.
TEST_F(MaskPowerWorld, TheFlightTakesTwoHundredthsOfASecondAMetreBetweenATenthAndOneSecond) {
    struct Case {
        float metres, seconds;
    } cases[] = {{1, 0.1f}, {5, 0.1f}, {5.5f, 0.11f}, {30, 0.6f}, {49, 0.98f}, {60, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(power->FlightTime(c.metres), c.seconds, 1e-4f) << c.metres;
}

TEST_F(MaskPowerWorld, AJumpFliesHimToTheTargetWithTheFieldOfViewKickThenThePowerRests) {
    Box("wall", {0, 1.5f, 9.1f}, {8, 3, 0.2f}, LevelLayers::kWall);
    PutAt({0, 0, 0}, 0, 0);
    On();
    ASSERT_TRUE(power->canJump && power->canUse && power->activated);
    // Copied before the jump, because the prediction may change once he moves.
    const Vector3 target = power->predictedPosition;
    const float d = (child->transform().position() - target).magnitude();
    const float flight = power->FlightTime(d);
    // Beyond 5 m the flight lasts longer than its 0.1 s minimum, which leaves several steps in
    // which to see the view widen.
    ASSERT_GT(d, 5.0f);
    ui->OnUseMaskPower();
    EXPECT_TRUE(power->recharging);
    EXPECT_FALSE(power->canUse);
    float widest = 0;
    for (float t = 0; t < flight; t += kStep) {
        StepPhysics(1);
        // The widening is over by the landing, so the largest value has to be gathered step by
        // step during the flight.
        widest = std::max(widest, Fov());
    }
    StepPhysics(3);
    EXPECT_GT(widest, 65.0f) << "the kick";
    EXPECT_NEAR(Fov(), 60.0f, 0.01f);
    Vector3 flat = child->transform().position() - target;
    // Only the ground distance counts: the predicted point lies half a metre above the floor,
    // which need not be the height of his body.
    flat.y = 0;
    EXPECT_LT(flat.magnitude(), 0.3f) << "he landed where the decal was";
    EXPECT_TRUE(power->recharging);
    EXPECT_FALSE(power->canUse);
    // Turns the rest period into physics steps and adds five, so rounding or the order of updates
    // cannot leave the check just short of the end.
    StepPhysics(static_cast<int>(power->canUsePowerDelayTime / kStep) + 5);
    EXPECT_FALSE(power->recharging);
    EXPECT_TRUE(power->canUse);
}

TEST_F(MaskPowerWorld, FiftySecondsOfAimingAcrossSwitchesEmptyTheMaskWhichFallsOffHisFace) {
    PutAt({0, 0, 0}, 0, 25);
    // Two rounds of 240 steps of 0.1 s burn 24 s each, 48 in all. The 2 s spent switched off after
    // each round must add nothing, and the total must survive the switch.
    for (int round = 0; round < 2; ++round) {
        On();
        for (int i = 0; i < 24 * 10; ++i) Step(1, 0.1f);  // 24 s
        power->OnSwitchMaskPower();
        Step(20, 0.1f);  // off: nothing burns
    }
    EXPECT_NEAR(power->currentUseAmount, 48.0f, 0.5f);
    EXPECT_TRUE(child->usingMask);
    On();
    // About 2 s of energy are left; the loop stops when the mask falls and gives up after 3 s.
    for (int i = 0; i < 30 && child->usingMask; ++i) Step(1, 0.1f);
    EXPECT_FALSE(child->usingMask);
    EXPECT_FALSE(power->activated);
    EXPECT_FLOAT_EQ(power->currentUseAmountNormalized(), 0.0f);
    EXPECT_FALSE(Shown(&GameUIController::activateMaskPower));
    EXPECT_FALSE(Shown(&GameUIController::cameraMaskGraphic));
    EXPECT_TRUE(mask->gameObject()->activeSelf()) << "the spent mask falls as a carried item";
}

TEST_F(MaskPowerWorld, HidingSwitchesThePowerOffAndComingOutOffersItAgain) {
    PutAt({0, 0, 0}, 0, 25);
    On();
    ASSERT_TRUE(power->canJump);
    // This call puts the child into hiding; it is not a query, and the flag is cleared by hand
    // further down to bring him out.
    child->IsHidden();
    StepPhysics(2);
    EXPECT_FALSE(power->activated);
    EXPECT_FALSE(Shown(&GameUIController::activateMaskPower));
    EXPECT_FALSE(power->targetDecal->activeSelf());
    child->isHidden = false;
    StepPhysics(2);
    EXPECT_TRUE(Shown(&GameUIController::activateMaskPower));
}

}  // namespace


namespace {

// The mask's stand with its charge effect (motes made by the stand) and its light beam, both hidden.
class MaskStandWorld : public TestWorld {
protected:
    MaskStandWorld() {
        GameObject* stand = Make("stand");
        stand->SetActive(false);
        charge = stand->AddComponent<MaskChargeAnimation>();
        charge->animationDuration = 12.0f;
        // Made without a ParticleSystem on purpose: the stand has to add one, which the test
        // asserts before using it.
        charge->chargeEffect = Make("motes");
        charge->chargeEffect->SetActive(false);
        charge->effect = Make("beam");
        charge->vlb = charge->effect->AddComponent<VolumetricLightBeam>();
        charge->effect->SetActive(false);
        stand->SetActive(true);
        Step(1);
    }
    MaskChargeAnimation* charge = nullptr;
};

TEST_F(MaskStandWorld, ARechargeTakesFiveAndAHalfSecondsPlusTheClipAndOnlyTheFirstEndsInTheBeam) {
    ASSERT_TRUE(charge->isChargedCompletely);
    ASSERT_NE(charge->chargeEffect->GetComponent<ParticleSystem>(), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "second");
        charge->OnLeaveMask();
        EXPECT_FALSE(charge->isChargedCompletely);
        EXPECT_TRUE(charge->chargeEffect->activeSelf());
        EXPECT_TRUE(charge->chargeEffect->GetComponent<ParticleSystem>()->attraction.enabled);
        // The whole charge is 5.5 + 12 = 17.5 s. This stops at 17.4 s, still charging, and the
        // next 0.2 s cross the end.
        Advance(5.5f + 12.0f - 0.1f, 0.05f);
        EXPECT_FALSE(charge->isChargedCompletely);
        Advance(0.2f, 0.05f);
        EXPECT_TRUE(charge->isChargedCompletely);
        EXPECT_FALSE(charge->chargeEffect->GetComponent<ParticleSystem>()->attraction.enabled) << "off after 14 s";
        Advance(1.5f, 0.05f);
        // At about 19.1 s the beam is lit in the first round only. Five seconds later the beam and
        // the motes must both be off in either round.
        EXPECT_EQ(charge->effect->activeSelf(), round == 0);
        Advance(5.0f, 0.05f);
        EXPECT_FALSE(charge->effect->activeSelf());
        EXPECT_FALSE(charge->chargeEffect->activeSelf());
    }
    EXPECT_TRUE(charge->firstTimePlayed);
}

}  // namespace
