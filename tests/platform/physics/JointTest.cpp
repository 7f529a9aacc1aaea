/*
 * Checks that hinges, a character joint and a ragdoll hold, limit or release their bodies, by
 * stepping a physics world and measuring where the bodies end up. Links are 1 m long with their
 * ends at local x -0.5 and 0.5, so a joint holds when one link's start and its neighbour's end
 * give the same world point. Ragdoll tests build the bones first and then capture them, since
 * posing, blasting and collider switching act on what was captured.
 */
#include <gtest/gtest.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsWorldFixture.h"

namespace {
class JointWorld : public PhysicsWorldFixture {
protected:
    // A 1 m link lying along +x from `start`, its object at the link's middle.
    Rigidbody* Link(const std::string& name, const Vector3& start, GameObject* parent = nullptr) {
        GameObject* go = Make(name);
        // The parent comes first and the position is set in world space after it, so `start` means
        // the same point for a child link as for a free one.
        if (parent) go->transform().SetParent(&parent->transform(), true);
        go->transform().SetPosition(start + Vector3(0.5f, 0, 0));
        auto* box = go->AddComponent<BoxCollider>();
        // The box is 0.1 m shorter than the link, which leaves a gap between the boxes of two
        // links joined end to end.
        box->size = {0.9f, 0.1f, 0.1f};
        return go->AddComponent<Rigidbody>();
    }
    // Where link `rb`'s end at local x `dx` is in the world.
    static Vector3 End(Rigidbody* rb, float dx) { return rb->transform().TransformPoint({dx, 0, 0}); }
};
}  // namespace

TEST_F(JointWorld, HingeChainHangsBelowItsAnchorAndStaysJoined) {
    // Three links laid out flat from a fixed hinge at (0, 5, 0); they swing down about z.
    std::vector<Rigidbody*> links;
    for (int i = 0; i < 3; ++i) {
        Rigidbody* rb = Link("link" + std::to_string(i), {static_cast<float>(i), 5, 0});
        auto* hinge = rb->gameObject()->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 0, 1};
        // The first link has no connected body, which pins its anchor to the world; the others
        // hang on the link added just before them.
        hinge->connectedBody = i == 0 ? nullptr : links.back();
        rb->drag = rb->angularDrag = 2;  // so the swing dies down
        links.push_back(rb);
    }
    StepPhysics(500);
    EXPECT_NEAR(Vector3::Distance(End(links[0], -0.5f), {0, 5, 0}), 0.0f, 0.03f);
    for (int i = 1; i < 3; ++i)
        EXPECT_NEAR(Vector3::Distance(End(links[i], -0.5f), End(links[i - 1], 0.5f)), 0.0f, 0.03f) << i;
    Vector3 tip = End(links[2], 0.5f);
    // Hanging straight down, three 1 m links from y 5 put the tip at y 2, under the anchor's x 0.
    EXPECT_NEAR(tip.x, 0.0f, 0.1f);
    EXPECT_NEAR(tip.y, 2.0f, 0.1f);
    EXPECT_NEAR(tip.z, 0.0f, 1e-3f);  // a hinge about z keeps the chain in its plane
}

TEST_F(JointWorld, HingeLimitsStopTheSwing) {
    Rigidbody* rb = Link("flap", {0, 5, 0});
    auto* hinge = rb->gameObject()->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->useLimits = true;
    hinge->minLimit = -30;
    hinge->maxLimit = 30;
    StepPhysics(150);
    Vector3 tip = End(rb, 0.5f);
    // The tip is 1 m from the hinge, so stopped 30 degrees below level it is at 5 - sin 30 = 4.5.
    // Without the limit it would swing on past that height.
    EXPECT_NEAR(tip.y, 5 - std::sin(30 * Mathf::Deg2Rad), 0.05f);
}

TEST_F(JointWorld, JointToADestroyedBodyLetsGo) {
    Rigidbody* top = Link("top", {0, 5, 0});
    top->isKinematic = true;
    Rigidbody* low = Link("low", {1, 5, 0});
    low->useGravity = false;
    auto* hinge = low->gameObject()->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    hinge->connectedBody = top;
    StepPhysics(5);
    engine().Destroy(top->gameObject());
    StepPhysics(2);
    // Gravity comes on after the connected body is gone, so the fall starts from rest. One second
    // of it is about 4.9 m, while a link still hinged at y 5 could not bring its middle below 4.5.
    low->useGravity = true;
    StepPhysics(50);
    EXPECT_LT(low->transform().position().y, 3.0f);  // fell free, nothing held it
}

TEST_F(JointWorld, RagdollFallsWhenDynamicAndReturnsToItsPose) {
    Floor();
    GameObject* root = Make("ragdoll");
    root->transform().localPosition = {0, 3, 0};
    Rigidbody* hips = Link("hips", {0, 3, 0}, root);
    Rigidbody* leg = Link("leg", {1, 3, 0}, hips->gameObject());
    auto* knee = leg->gameObject()->AddComponent<CharacterJoint>();
    knee->anchor = {-0.5f, 0, 0};
    knee->connectedBody = hips;
    auto* ragdoll = root->AddComponent<Ragdoll>();
    ragdoll->Capture();
    ASSERT_EQ(ragdoll->bones().size(), 2u);
    EXPECT_EQ(ragdoll->bones()[0].body.get(), hips);  // parents first
    ragdoll->SetKinematic(true);
    StepPhysics(20);
    EXPECT_NEAR(leg->transform().position().y, 3.0f, 1e-4f);  // held by the animation, not gravity

    ragdoll->SetKinematic(false);
    // The blast is centred 0.5 m below the hips, so it throws the bones up before they fall.
    ragdoll->AddExplosionForce(5, {0.5f, 2.5f, 0}, 5, 1);
    StepPhysics(150);
    EXPECT_LT(hips->transform().position().y, 0.5f);  // on the floor
    EXPECT_LT(leg->transform().position().y, 0.5f);
    EXPECT_NEAR(Vector3::Distance(End(leg, -0.5f), End(hips, 0.5f)), 0.0f, 0.05f);

    // Made kinematic before the pose is restored, the bodies follow their transforms instead of
    // falling on from the restored pose.
    ragdoll->SetKinematic(true);
    ragdoll->RestorePose();
    StepPhysics(2);
    EXPECT_NEAR(hips->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(leg->transform().position().x, 1.5f, 1e-4f);
    // The body's own position is checked beside the transform's, as the steps must have carried
    // the pose over to it.
    EXPECT_NEAR(leg->position().y, 3.0f, 1e-4f);
}

TEST_F(JointWorld, RagdollCollidersSwitchTogether) {
    GameObject* root = Make("ragdoll");
    Rigidbody* hips = Link("hips", {0, 3, 0}, root);
    auto* ragdoll = root->AddComponent<Ragdoll>();
    ragdoll->Capture();
    ragdoll->SetCollidersEnabled(false);
    // No floor is laid in this test, so a ray that misses the hips' box meets nothing.
    EXPECT_FALSE(Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, 20));
    ragdoll->SetCollidersEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.rigidbody, hips);
}
