/*
 * Checks what the child's death does to his body, his view and the item he holds. Death switches
 * on a ragdoll and hangs the camera on its eyes, so the view falls with it under physics until the
 * ragdoll is restored to its resting pose. Two tests go through the delayed death by fire and
 * follow the fall; the last calls the ragdoll's death method directly. Eye heights have to be read
 * before the death, since the camera changes its parent at that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/Rigidbody.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/TakeableObject.h"
#include "player/PlayerWorld.h"

namespace {

using D = PlayerRagDollBehaviour::DieType;

// The child as the game scene builds it, with its death ragdoll, on a floor.
class ChildDeathTest : public PlayerWorld {
protected:
    // The ragdoll is reached through the camera animation's instance, which the player world has
    // to have built by now; without a ragdoll the test stops here.
    void SetUp() override {
        OnFloor();
        ragdoll = CameraMoveAnimation::instance->playerRagDoll.get();
        ASSERT_NE(ragdoll, nullptr);
    }
    float HeadHeight() const { return ragdoll->eyes->transform().position().y; }
    PlayerRagDollBehaviour* ragdoll = nullptr;
};

TEST_F(ChildDeathTest, TheChildsRagdollCollapsesUnderTheCameraAndRestsAgainAtTheNewDay) {
    ASSERT_FALSE(ragdoll->ragdoll->activeSelf());
    // The joints' resting places are recorded before the fall moves them, because the restore has
    // to bring back exactly these positions.
    std::vector<Vector3> rest;
    for (const RagDollElement& b : ragdoll->ragdollJoints) rest.push_back(b.rb->transform().localPosition);
    const float eyesBefore = look->transform().position().y;
    child->DieByFireDelayed();
    EXPECT_TRUE(ragdoll->ragdoll->activeSelf());
    EXPECT_EQ(look->transform().parent(), &ragdoll->eyes->transform());
    EXPECT_NEAR(HeadHeight(), eyesBefore, 0.05f);
    Advance(2.0f);
    EXPECT_LT(HeadHeight(), eyesBefore - 0.5f);  // fallen
    EXPECT_GT(HeadHeight(), 0.0f);               // on the floor, not through it
    // By 3.5 s after the death the reset has been asked for exactly once.
    Advance(1.5f);
    EXPECT_EQ(ui->resets, 1);
    ragdoll->RestoreRagDoll();
    EXPECT_FALSE(ragdoll->ragdoll->activeSelf());
    for (size_t i = 0; i < rest.size(); ++i) {
        // Kinematic again, the bodies are no longer moved by physics, so the restored pose holds.
        EXPECT_TRUE(ragdoll->ragdollJoints[i].rb->isKinematic);
        EXPECT_EQ(ragdoll->ragdollJoints[i].rb->transform().localPosition, rest[i]) << i;
    }
}

// A crawling child is low over the floor: his ragdoll lies down from where his eyes were, without legs,
// and the view sinks to the floor with it; it never rises.
TEST_F(ChildDeathTest, ADeathWhileCrawlingCollapsesOnTheFloorWithoutLegs) {
    ui->OnClickStandUp();
    // Lets the crawling posture settle, since the eye height read next is the measure for all
    // later checks.
    StepPhysics(10);
    ASSERT_FALSE(child->standup);
    const float eyesBefore = look->transform().position().y;
    const Vector3 viewBefore = look->transform().forward();
    child->DieByFireDelayed();
    for (const Ref<GameObject>& leg : ragdoll->legs) EXPECT_FALSE(leg->activeSelf());
    EXPECT_NEAR(HeadHeight(), eyesBefore, 0.1f);
    // A dot product above 0.9 allows a turn of about 26 degrees at most.
    EXPECT_GT(Vector3::Dot(look->transform().forward(), viewBefore), 0.9f) << "the view does not jump";
    float highest = HeadHeight();
    // Steps one at a time and keeps the highest point, so that a short upward kick at the start is
    // caught even if the body ends up low.
    for (int i = 0; i < 120; ++i) {
        Step();
        highest = std::max(highest, HeadHeight());
    }
    EXPECT_LT(highest, eyesBefore + 0.05f) << "the view never rises";
    EXPECT_LT(HeadHeight(), eyesBefore - 0.15f) << "fallen";
    EXPECT_GT(HeadHeight(), 0.0f) << "on the floor, not through it";
}

TEST_F(ChildDeathTest, AHeldItemDropsIntoTheLevelAtTheMomentOfDeath) {
    GameObject* g = Make("book");
    g->tag = "Takeable";
    g->transform().SetPosition({0.5f, 0.1f, 1});
    g->AddComponent<BoxCollider>()->size = {0.3f, 0.1f, 0.2f};
    g->AddComponent<Rigidbody>()->mass = 0.5f;
    auto* book = g->AddComponent<TakeableObject>();
    Step();
    // Touched by the player, the book goes into his hand, which the assertion below confirms
    // before the death is staged.
    book->Touched(true, false, nullptr);
    Step();
    ASSERT_TRUE(child->hasObjectOnHand);
    child->BlockPlayer();
    // Another kind of death than fire: the drop does not depend on the fire path. The book must
    // end with no parent and driven by physics again, so that it neither hangs on the hand nor
    // floats.
    ragdoll->OnDie(D::CAR);
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_EQ(book->transform().parent(), nullptr);
    EXPECT_FALSE(book->rb->isKinematic);
}

}  // namespace
