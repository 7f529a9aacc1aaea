/*
 * Checks that physics worlds follow their scenes, that the runtime's physics system advances by
 * fixed steps whatever the frame length, and that live physics objects survive the engine's
 * teardown. Scenes are filled by registered callbacks, so loading one builds its wall in that
 * scene's world.
 */
#include "platform/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/PhysicsWorldFixture.h"

TEST_F(PhysicsWorldFixture, EachSceneHasItsOwnWorldWhichGoesWithTheScene) {
    engine().scenes().Register(1, "first", [this](Scene&) { Box("wall", {0, 0, 5}, {2, 2, 0.2f}); });
    engine().scenes().Register(2, "second", [this](Scene&) { Box("wall", {0, 0, 9}, {2, 2, 0.2f}); });
    engine().scenes().LoadScene(1);
    StepPhysics();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    PhysicsWorld* first = PhysicsSystem::Instance()->activeWorld();
    ASSERT_NE(first, nullptr);
    // A count of one shows that the world holds just the wall its scene's callback built.
    EXPECT_EQ(first->bodyCount(), 1);

    engine().scenes().LoadScene(2);
    StepPhysics();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    // The first scene's wall would stop this ray at 4.9, so 8.9 shows that it is gone.
    EXPECT_NEAR(hit.distance, 8.9f, 1e-3f);
    EXPECT_EQ(PhysicsSystem::Instance()->activeWorld()->bodyCount(), 1);
}

TEST_F(PhysicsWorldFixture, TheRuntimesSystemStepsAtTheFixedStep) {
    EXPECT_EQ(PhysicsSystem::Instance(), &runtime().physics());
    GameObject* go = Make("ball");
    go->transform().localPosition = {0, 10, 0};
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    Step(6, 1.0f / 60.0f);  // 0.1 s: five fixed steps
    // Five steps of 0.02 s under gravity give -0.981, though the frames are 1/60 s long.
    EXPECT_NEAR(rb->velocity.y, -9.81f * 5 * 0.02f, 1e-3f);
}

TEST_F(PhysicsWorldFixture, ObjectsDestroyedWithTheirWorldLeaveNothingBehind) {
    // Bodies, joints and colliders of every kind torn down by an engine that goes while they are live.
    Floor();
    Controller("walker", {0, 0, 0});
    BoxCollider* crate = Box("crate", {3, 1, 0}, {1, 1, 1});
    crate->gameObject()->AddComponent<Rigidbody>();
    Box("zone", {0, 1, 0}, {2, 2, 2}, 0, true)->gameObject()->AddComponent<PhysicsProbe>();
    StepPhysics(5);
    // The check proper is the fixture's teardown, which runs after this line.
    SUCCEED();
}
