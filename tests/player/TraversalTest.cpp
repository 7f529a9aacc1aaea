/*
 * Drives the child through a small test level with simulated keys and checks where physics leaves
 * it: past a door, under a low passage, up a ladder, throwing a book and pushing a box. The tests
 * place the child, hold or tap keys for a number of physics steps, then read its transform and
 * feet height back. Step counts stand for time: 75 steps are 1.5 s, so 50 make a second. Positions
 * are compared within margins, as a walk ends at no exact point.
 */
#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"

namespace {

// The child in the test level, played by keys as on a computer.
class TraversalTest : public PlayerWorld {
protected:
    void SetUp() override { OnLevel("player_test"); }
};

TEST_F(TraversalTest, WalksFromRoomAToRoomBThroughTheDoor) {
    ASSERT_LT(child->transform().position().x, 8);
    Hold(KeyCode::W, 75);  // 1.5 s toward the door
    Vector3 p = child->transform().position();
    EXPECT_GT(p.x, 9.0f);
    EXPECT_NEAR(p.z, 4.0f, 0.3f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(TraversalTest, CrawlsUnderTheLowPassageAndCannotStandUpThere) {
    // The first number after the position is the yaw: 90 looks along +x, toward the passage.
    PutAt({14.6f, 0, 4}, 90);
    // Standing, the passage stops the child at the wall.
    Hold(KeyCode::W, 50);
    EXPECT_LT(child->transform().position().x, 16.0f);
    Tap(KeyCode::C);
    ASSERT_FALSE(child->standup);
    Hold(KeyCode::W, 60);
    Vector3 p = child->transform().position();
    EXPECT_GT(p.x, 16.3f);
    EXPECT_LT(p.x, 17.9f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    // With x between 16.3 and 17.9 the child is still under the low ceiling, so the second tap on
    // C must leave it crawling at crawl height.
    EXPECT_FALSE(child->CanStandup());
    Tap(KeyCode::C);
    EXPECT_FALSE(child->standup);
    EXPECT_NEAR(child->controller->height, PlayerController::kCrawlHeight, 1e-5f);
    // Out the other side it stands again.
    Hold(KeyCode::W, 75);
    Tap(KeyCode::C);
    EXPECT_TRUE(child->standup);
    EXPECT_GT(child->transform().position().x, 18.0f);
}

TEST_F(TraversalTest, ClimbsTheLadderOntoThePlatform) {
    PutAt({3.7f, 0, 1.5f}, 270, -45);  // facing the platform, looking up
    const bool climbed = ClimbUntil(1.95f, 150);
    // W is released only after these steps, so that the child moves off the ladder and onto the
    // platform.
    StepPhysics(15);  // over the edge
    Keys().ReleaseKey(KeyCode::W);
    StepPhysics(1);
    EXPECT_TRUE(climbed);
    EXPECT_GT(Feet().y, 1.9f);
    EXPECT_LT(child->transform().position().x, 2.5f);
    EXPECT_GT(child->transform().position().x, 0.5f);
    StepPhysics(25);
    EXPECT_FALSE(movement->onLadder);
    EXPECT_NEAR(Feet().y, 2.0f, 0.05f);  // standing on its top, not falling through
}

TEST_F(TraversalTest, TakesAndThrowsAnItemThatLandsWithItsFallSound) {
    GameObject* bookObject = GameObject::Find("Book");
    ASSERT_NE(bookObject, nullptr);
    auto* book = bookObject->GetComponent<TakeableObject>();
    Vector3 at = bookObject->transform().position();
    // Yaw 180 looks back along -z at the book 0.7 away, and pitch 60 looks down at it.
    PutAt({at.x, 0, at.z + 0.7f}, 180, 60);
    StepPhysics(10);  // the tick sees it
    ASSERT_EQ(child->current, book);
    ASSERT_TRUE(Shown(&GameUIController::actionButton));
    Tap(KeyCode::E);
    ASSERT_TRUE(rig.players->HasObject(book->id));
    // Turning to +x before the throw is what lets the landing place be checked against the book's
    // old x.
    Face(90, 0);
    StepPhysics(2);
    Tap(KeyCode::Q);
    EXPECT_FALSE(child->hasObjectOnHand);
    bool fell = false;
    // Looks after every step, since the sound could start and end between two distant checks.
    for (int i = 0; i < 100 && !fell; ++i) {
        StepPhysics(1);
        fell = Playing("fall_wood");
    }
    EXPECT_TRUE(fell);
    StepPhysics(100);
    EXPECT_LT(book->transform().position().y, 0.1f);
    EXPECT_GT(book->transform().position().x, at.x);
    EXPECT_EQ(NunsManager::noises().size(), 1u);
    EXPECT_FALSE(book->rb->isKinematic);
}

TEST_F(TraversalTest, PushesTheBoxItWalksInto) {
    GameObject* box = GameObject::Find("PushableBox");
    ASSERT_NE(box, nullptr);
    Vector3 at = box->transform().position();
    PutAt({at.x - 1.2f, 0, at.z}, 90);
    Hold(KeyCode::W, 100);
    EXPECT_GT(box->transform().position().x, at.x + 0.2f);
}

}  // namespace
