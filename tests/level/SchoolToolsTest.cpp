// The child's tools as the school places them: the gum gun of the start room's drawer fires its balls, the
// boots count their steps, the trampoline in the grounds bounces the child and breaks its spring, the mask's
// power finds floor targets round the child who wears the mask, and the stand recharges it.
#include <gtest/gtest.h>

#include "level/TrampolineBehaviour.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/GumgunTakeable.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerWorld.h"
#include "player/ShootBehaviour.h"
#include "player/TakeableBootsOfHaste.h"

namespace {

class SchoolTools : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        StepPhysics(2);
    }
};

TEST_F(SchoolTools, TheGumGunAndTheBootsAreTheirToolsAndWorkInTheHand) {
    auto* gun = PlacedComponent<GumgunTakeable>("gum gun");
    auto* boots = PlacedComponent<TakeableBootsOfHaste>("boots of haste");
    ASSERT_TRUE(gun && boots);
    EXPECT_EQ(gun->id, 333);
    EXPECT_EQ(boots->id, 4011);
    EXPECT_EQ(boots->totalStepAmount, 50);
    gun->gameObject()->SetActive(true);  // as the drawer or the lift gives it
    StepPhysics(1);
    ASSERT_EQ(gun->gumBalls.size(), 4u);
    for (const GumBallData& b : gun->gumBalls) EXPECT_TRUE(b.ball && b.ball->activeInHierarchy());
    gun->Touched(true, false, nullptr);
    StepPhysics(1);
    ASSERT_TRUE(child->Holds());
    ASSERT_TRUE(gun->shootPoint);
    ui->OnClickShoot();
    ASSERT_EQ(gun->lastShots().size(), 1u);
    Ref<ShootBehaviour> ball = gun->lastShots().front();
    StepPhysics(5);
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->gameObject()->GetComponent<Rigidbody>()->velocity.magnitude(), 3.0f) << "thrown out of the muzzle";
    StepPhysics(static_cast<int>(4.2f / kStep));
    EXPECT_FALSE(ball);
}

TEST_F(SchoolTools, TheTrampolineInTheGroundsBouncesTheChildAndItsSpringBreaksLoose) {
    auto* trampoline = PlacedComponent<TrampolineBehaviour>("trampoline");
    ASSERT_NE(trampoline, nullptr);
    GameObject* spring = level().Placed("boot spring");
    ASSERT_NE(spring, nullptr);
    EXPECT_FALSE(spring->activeSelf());
    const Vector3 bed = trampoline->collisionObject->transform().position();
    PutAt(bed + Vector3::up() * 0.1f, 0);
    bool flew = false;
    for (int i = 0; i < 600 && !trampoline->springBroken; ++i) {
        StepPhysics(1);
        flew |= trampoline->jumping();
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(trampoline->springBroken);
    EXPECT_TRUE(spring->activeSelf());
}

TEST_F(SchoolTools, TheMaskPowerAimsAtTheFloorForTheChildWearingTheMaskAndTheStandCharges) {
    auto* power = PlacedComponent<MaskPowerBehaviour>("mask power");
    Transform* standObject = level().Placed("mask pedestal")->transform().Find("mask stand");
    auto* stand = standObject ? standObject->gameObject()->GetComponent<MaskChargeAnimation>() : nullptr;
    ASSERT_TRUE(power && stand);
    ASSERT_TRUE(power->lineRenderer1 && power->targetDecal);
    ASSERT_NE(stand->chargeEffect->GetComponent<ParticleSystem>(), nullptr);
    // The mask (item 5000) worn: it leaves the level, the power is unlocked and switched on.
    GameObject* mask = level().Placed("mask");
    ASSERT_NE(mask, nullptr);
    mask->SetActive(false);
    ui->takeableMask = mask->GetComponent<TakeableObject>();
    ui->OnWearMask();
    power->OnEnableMaskPowerEnabled();
    StepPhysics(2);
    EXPECT_TRUE(Shown(&GameUIController::activateMaskPower));
    // In the grounds by the trampoline, looking down the lawn.
    const Vector3 bed = PlacedComponent<TrampolineBehaviour>("trampoline")->collisionObject->transform().position();
    PutAt({bed.x - 3, 0, bed.z}, 270, 10);
    Tap(KeyCode::R);
    StepPhysics(3);
    EXPECT_TRUE(power->activated);
    EXPECT_TRUE(power->canJump);
    EXPECT_TRUE(Shown(&GameUIController::useMaskPowerButton));
    stand->OnLeaveMask();
    EXPECT_FALSE(stand->isChargedCompletely);
}

}  // namespace
