// Fire and explosives in the loaded school: the gym's boxes set each other alight, the dynamite box in the
// garage hands the child three free sticks and then offers its buy button, a stick thrown among the boxes
// blows up and sets them alight, and the pots box waits for its purchase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/DynamiteBoxBehaviour.h"
#include "level/DynamiteTakeable.h"
#include "level/FireBehaviourBase.h"
#include "level/OllasBoxBehaviour.h"
#include "player/PlayerWorld.h"

namespace {

class SchoolFire : public PlayerWorld {
protected:
    void SetUp() override { OnLevel("school"); }
    FireBehaviourBase* Fire(const std::string& name) {
        GameObject* go = level().Placed(name);
        return go ? go->GetComponent<FireBehaviourBase>() : nullptr;
    }
    void LookAt(const Vector3& feet, const Vector3& target) {
        PutAt(feet, 0);
        const Vector3 d = target - look->transform().position();
        Face(std::atan2(d.x, d.z) * 57.29578f, -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f);
        StepPhysics(30);
    }
};

TEST_F(SchoolFire, TheGymBoxesSetEachOtherAlightOneAfterTheOther) {
    FireBehaviourBase* first = Fire("gym box 1");
    ASSERT_NE(first, nullptr);
    first->StartBurn();
    Advance(12.0f);
    int burning = 0;
    for (int i = 1; i <= 9; ++i) burning += Fire("gym box " + std::to_string(i))->startedBurn;
    EXPECT_GE(burning, 3);
    EXPECT_LT(burning, 9) << "a fire spreads box by box, not all at once";
    EXPECT_TRUE(first->burnt);
    EXPECT_FALSE(Fire("steel filing box")->startedBurn);
}

TEST_F(SchoolFire, TheDynamiteBoxGivesThreeFreeSticksThenOffersItsBuyButton) {
    auto* box = level().Placed("dynamite box")->GetComponent<DynamiteBoxBehaviour>();
    ASSERT_NE(box, nullptr);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        LookAt({70.0f, 0, 1.8f}, {70.0f, 0.3f, 0.6f});
        ASSERT_EQ(child->current.get(), box);
        EXPECT_TRUE(ui->actionButton->activeSelf());
        Tap(KeyCode::E);
        StepPhysics(5);
        ASSERT_TRUE(child->Holds());
        EXPECT_NE(dynamic_cast<DynamiteTakeable*>(child->objectOnHand.get()), nullptr);
        ui->OnClickRelease();
        StepPhysics(40);
    }
    LookAt({70.0f, 0, 1.8f}, {70.0f, 0.3f, 0.6f});
    EXPECT_TRUE(ui->adForDynamiteButton->activeSelf());
    EXPECT_FALSE(ui->actionButton->activeSelf());
}

TEST_F(SchoolFire, AStickBlowsUpAmongTheGymBoxesAndSetsThemAlight) {
    auto* box = level().Placed("dynamite box")->GetComponent<DynamiteBoxBehaviour>();
    box->SpawnAndTakeNewDynamiteForFree();
    StepPhysics(5);
    auto* stick = dynamic_cast<DynamiteTakeable*>(child->objectOnHand.get());
    ASSERT_NE(stick, nullptr);
    // Laid down in front of the fifth box, well away from the child.
    ui->OnClickRelease();
    stick->transform().SetPosition({44.7f, 0.1f, 10.6f});
    StepPhysics(10);
    stick->Explode();
    Advance(0.5f);
    EXPECT_TRUE(Fire("gym box 5")->startedBurn);
    EXPECT_FALSE(Fire("gym box 2")->startedBurn) << "on the far side of the door";
    EXPECT_FALSE(child->blocked);
}

TEST_F(SchoolFire, ThePotsBoxWaitsForItsPurchase) {
    GameObject* box = level().Placed("pots box");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
