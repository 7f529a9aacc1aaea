/*
 * Walks a character controller into floors, ledges, ramps, walls, moving bodies and other
 * controllers, and checks where it ends up, whether it is grounded and which hits it reports. Walk
 * moves it at a velocity for a number of steps of 0.02 s, so 3 m/s over 50 steps is 3 m, while
 * Move takes a single displacement. The transform holds the capsule's centre, 0.9 m above the feet
 * at full height, and expected stopping places keep the 0.3 m radius away from a face.
 */
#include "platform/physics/CharacterController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/StaticGeometry.h"
#include "support/PhysicsWorldFixture.h"

namespace {
// The floor has to exist before the controller settles, or the five idle steps would let it fall.
// The probe sits on the controller's own object, because hits are reported to the one that moves.
class ControllerWorld : public PhysicsWorldFixture {
protected:
    void SetUp() override {
        Floor();
        cc = Controller("walker", {0, 0, 0});
        probe = cc->gameObject()->AddComponent<PhysicsProbe>();
        Walk(*cc, {}, 5);  // settle on the floor
    }
    CharacterController* cc = nullptr;
    PhysicsProbe* probe = nullptr;
};
}  // namespace

TEST_F(ControllerWorld, RestsOnTheFloorGrounded) {
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
}

TEST_F(ControllerWorld, ClimbsLedgesUpToItsStepOffsetOnly) {
    struct Case {
        float ledge;
        bool climbs;
    } cases[] = {{0.1f, true}, {0.3f, true}, {0.4f, false}, {0.45f, false}, {0.6f, false}, {1.0f, false}};
    for (auto& c : cases) {
        // Centred at half its height, the box stands on the floor with its near face at x = 1 and
        // its top at the ledge height.
        BoxCollider* ledge = Box("ledge", {2, c.ledge / 2, 0}, {2, c.ledge, 4});
        // Back to the start with the feet at 0, since the last case may have left the controller
        // on top of its ledge.
        cc->Teleport({0, 0.9f, 0});
        Walk(*cc, {}, 3);
        Walk(*cc, {3, 0, 0}, 50);  // 3 m toward the ledge's face at x 1
        if (c.climbs) {
            EXPECT_NEAR(Feet(*cc), c.ledge, 0.02f) << c.ledge;
            // Unhindered it would reach x = 3, so more than 2.5 shows that the climb cost little
            // of the way.
            EXPECT_GT(cc->transform().position().x, 2.5f) << c.ledge;
            EXPECT_TRUE(cc->isGrounded()) << c.ledge;
        } else {
            EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f) << c.ledge;
            EXPECT_NEAR(cc->transform().position().x, 1.0f - 0.3f, 0.03f) << c.ledge;
        }
        // Removed at once, so that the next ledge doesn't stand inside this one.
        engine().DestroyImmediate(ledge->gameObject());
    }
}

TEST_F(ControllerWorld, StepOffsetChangedAtRunTimeIsUsedByTheNextMove) {
    Box("ledge", {2, 0.2f, 0}, {2, 0.4f, 4});
    cc->stepOffset = 0.15f;
    Walk(*cc, {3, 0, 0}, 20);  // 1.2 m: blocked at the face, x 0.7
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
    cc->stepOffset = 0.45f;
    // From x = 0.7 another 1.2 m leads to about 1.9, well onto the ledge, now that 0.45 exceeds
    // its 0.4 m.
    Walk(*cc, {3, 0, 0}, 20);
    EXPECT_NEAR(Feet(*cc), 0.4f, 0.02f);
    EXPECT_GT(cc->transform().position().x, 1.5f);
}

TEST_F(ControllerWorld, ClimbsAStairOfStepsWithinItsOffset) {
    for (int i = 0; i < 5; ++i) {
        // Tops at 0.15, 0.30 and so on up to 0.75 m. Each rise is small enough to climb, though
        // the whole stair is far higher than a single step; the last block spans x 2.9..3.3.
        float h = 0.15f * (i + 1);
        Box("step", {1.5f + i * 0.4f, h / 2, 0}, {0.4f, h, 4});
    }
    Walk(*cc, {2, 0, 0}, 75);  // to x 3, on the top step
    EXPECT_NEAR(Feet(*cc), 0.75f, 0.02f);
}

TEST_F(ControllerWorld, WalksUpAGentleRampButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{20, true}, {35, true}, {60, false}};
    for (auto& c : cases) {
        // A long thin box turned about z, its upper face rising toward +x from x 1.
        float len = 6;
        float a = c.degrees * Mathf::Deg2Rad;
        // Starts at (1, 0), goes half the length up the incline, then half the thickness (0.05)
        // down along its normal, so the upper face begins exactly at x = 1 on the floor. At 60
        // degrees the centre is about (2.54, 2.57).
        Vector3 center{1 + std::cos(a) * len / 2 + std::sin(a) * 0.05f, std::sin(a) * len / 2 - std::cos(a) * 0.05f, 0};
        GameObject* go = Make("ramp");
        go->transform().localPosition = center;
        go->transform().SetEulerAngles({0, 0, c.degrees});
        go->AddComponent<BoxCollider>()->size = {len, 0.1f, 4};
        cc->Teleport({0, 0.9f, 0});
        Walk(*cc, {}, 3);
        Walk(*cc, {2.5f, 0, 0}, 50);  // 2.5 m on
        if (c.climbs) {
            // Higher than a single step up could bring it, so it has walked on the ramp itself.
            EXPECT_GT(Feet(*cc), 0.3f) << c.degrees;
        } else {
            EXPECT_LT(Feet(*cc), 0.35f) << c.degrees;  // at most the step offset onto the foot of the ramp
            EXPECT_LT(cc->transform().position().x, 1.3f) << c.degrees;
        }
        engine().DestroyImmediate(go);
    }
}

TEST_F(ControllerWorld, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("wall", {0, 1, 2}, {20, 2, 0.2f});  // face at z 1.9
    Walk(*cc, {2, 0, 2}, 50);               // 2 m along x and 2 m toward the wall
    Vector3 p = cc->transform().position();
    // The face at 1.9 less the radius gives 1.6, although the push would have carried it to z = 2.
    EXPECT_NEAR(p.z, 1.9f - 0.3f, 0.03f);
    EXPECT_GT(p.x, 1.9f);  // the sideways part of the push was not lost
    // The last step was still pressing into the wall, so the contact shows in the flags after the
    // walk.
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerWorld, StopsInACornerWithoutPassingEitherWall) {
    Box("wallZ", {0, 1, 2}, {20, 2, 0.2f});
    Box("wallX", {2, 1, 0}, {0.2f, 2, 20});
    // 6 m toward each wall: sliding along one must not carry it through the other.
    Walk(*cc, {3, 0, 3}, 100);
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.9f - 0.3f, 0.03f);
    EXPECT_NEAR(p.z, 1.9f - 0.3f, 0.03f);
}

TEST_F(ControllerWorld, LongMoveReportsEachColliderOnceAfterTheMove) {
    Box("wall", {2, 1, 0}, {0.2f, 2, 20});
    // Settling on the floor has already logged hits; only those of the next move may count.
    probe->log.clear();
    probe->hits.clear();
    cc->Move({5, -0.1f, 0.5f});  // slides along the wall in several pieces
    EXPECT_EQ(probe->Count("hit wall"), 1);
    EXPECT_EQ(probe->Count("hit floor"), 1);
    // Exactly the wall and the floor, however many pieces the slide is made of.
    EXPECT_EQ(probe->hits.size(), 2u);
    for (auto& h : probe->hits) {
        EXPECT_EQ(h.controller, cc);
        EXPECT_NEAR(h.moveDirection.magnitude(), 1.0f, 1e-4f);
        // Neither the wall nor the floor has a Rigidbody.
        EXPECT_EQ(h.rigidbody, nullptr);
        if (h.gameObject->name == "wall") {
            EXPECT_NEAR(h.normal.x, -1.0f, 0.01f);
            EXPECT_NEAR(h.point.x, 1.9f, 0.02f);
            // The wall is first touched after about 1.6 m, its face at 1.9 less the radius, and
            // the hit carries the length moved.
            EXPECT_GT(h.moveLength, 1.5f);
        }
    }
    cc->Move({0.5f, -0.1f, 0});
    // Once per move, not once for good: a second move into the same wall reports it again.
    EXPECT_EQ(probe->Count("hit wall"), 2);
}

TEST_F(PhysicsWorldFixture, FallsUngroundedThenLandsGrounded) {
    Floor();
    CharacterController* cc = Controller("walker", {0, 3, 0});
    std::vector<bool> grounded;
    for (int i = 0; i < 60; ++i) {
        // Move takes a displacement, hence the speed times the step. 60 steps of 0.08 m make 4.8
        // m, more than the 3 m drop.
        cc->Move({0, -4 * kStep, 0});
        grounded.push_back(cc->isGrounded());
        StepPhysics();
    }
    EXPECT_FALSE(grounded.front());
    EXPECT_TRUE(grounded.back());
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
    // The moves still ask for 4 m/s downward, so velocity has to tell what was really covered, not
    // what was asked.
    EXPECT_NEAR(cc->velocity().y, 0.0f, 0.01f);
}

TEST_F(PhysicsWorldFixture, SimpleMoveAppliesGravityAndMovesAtASpeed) {
    Floor();
    CharacterController* cc = Controller("agent", {0, 2, 0});
    for (int i = 0; i < 100; ++i) {
        cc->SimpleMove({1, 50, 0});  // the vertical part is ignored
        StepPhysics();
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
    // 100 steps are 2 s at 1 m/s, the fall included: the sideways speed also holds in the air.
    EXPECT_NEAR(cc->transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(cc->velocity().x, 1.0f, 0.01f);
}

TEST_F(ControllerWorld, DisabledControllerNeitherMovesNorBlocksNorCollides) {
    cc->SetEnabled(false);
    Vector3 before = cc->transform().position();
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
    // Compared exactly, since a disabled controller must not even be nudged.
    EXPECT_EQ(cc->transform().position(), before);
    EXPECT_FALSE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, 10));
    CharacterController* other = Controller("other", {-2, 0, 0});
    Walk(*other, {3, 0, 0}, 50);
    EXPECT_NEAR(other->transform().position().x, 1.0f, 0.01f);  // walked through where the disabled one stands
    // Out of the ray's line, so that only the first controller can be hit.
    other->Teleport({-5, 0.9f, 5});
    cc->SetEnabled(true);
    RaycastHit hit;
    // No step comes between enabling and the ray, so the capsule has to be back in the world at
    // once.
    ASSERT_TRUE(Physics::Raycast({-5, 1, 0}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.collider, cc);
}

TEST_F(ControllerWorld, ControllersBlockEachOther) {
    CharacterController* other = Controller("other", {-2, 0, 0});
    Walk(*other, {2, 0, 0}, 50);
    // Two radii of 0.3 m keep the centres 0.6 m apart, with the other one standing at x = 0.
    EXPECT_NEAR(other->transform().position().x, -0.6f, 0.03f);
    EXPECT_EQ(other->gameObject()->GetComponent<PhysicsProbe>(), nullptr);
    EXPECT_EQ(probe->Count("hit other"), 0);  // only the mover hears its hits
}

TEST_F(ControllerWorld, SettingTheTransformTeleports) {
    Box("wall", {2, 1, 0}, {0.2f, 2, 20});
    cc->transform().SetPosition({4, 0.9f, 0});  // past the wall, not swept
    Walk(*cc, {1, 0, 0}, 10);
    // 4 m plus 10 steps at 1 m/s. Had the placement been swept, the wall would have held it near x
    // = 1.6.
    EXPECT_NEAR(cc->transform().position().x, 4.2f, 0.02f);
}

TEST_F(ControllerWorld, HeightChangeAtRunTimeShrinksTheCapsule) {
    // Too low for the capsule standing 1.8 m high, but with 0.4 m to spare above one of 0.6 m.
    Box("table", {2, 1.25f, 0}, {2, 0.5f, 4});  // underside at 1.0
    Walk(*cc, {2, 0, 0}, 50);
    EXPECT_NEAR(cc->transform().position().x, 0.7f, 0.03f);  // blocked by the table's edge
    // Crawling: a 0.6 capsule, moved down so its feet stay on the floor.
    cc->height = 0.6f;
    // The centre goes from 0.9 to 0.3, half the new height. Left where it was, the shorter capsule
    // would hang 0.6 m above the floor.
    cc->transform().SetPosition(cc->transform().position() - Vector3(0, 0.6f, 0));
    Walk(*cc, {2, 0, 0}, 50);
    EXPECT_GT(cc->transform().position().x, 2.5f);
    EXPECT_NEAR(Feet(*cc), 0.0f, 0.02f);
}

TEST_F(ControllerWorld, IgnoredColliderLetsTheControllerThrough) {
    BoxCollider* lid = Box("lid", {2, 1, 0}, {0.2f, 2, 20});
    Physics::IgnoreCollision(cc, lid);
    // Asked with the two swapped: ignoring holds for the pair, whichever is named first.
    EXPECT_TRUE(Physics::GetIgnoreCollision(lid, cc));
    Walk(*cc, {3, 0, 0}, 50);
    EXPECT_NEAR(cc->transform().position().x, 3.0f, 0.02f);
    Physics::IgnoreCollision(cc, lid, false);
    // Back from x = 3, it now meets the wall's far face at 2.1 and stops one radius before it.
    Walk(*cc, {-2, 0, 0}, 50);
    EXPECT_NEAR(cc->transform().position().x, 2.1f + 0.3f, 0.03f);
}

TEST_F(ControllerWorld, ClimbsStepsOfAMergedMesh) {
    // The same kind of stair as above, but as merged geometry instead of one collider for each
    // step.
    StaticGeometry level;
    for (int i = 0; i < 4; ++i) {
        float h = 0.1f * (i + 1);
        level.AddBox({1.5f + i * 0.4f, h / 2, 0}, {0.4f, h, 4});
    }
    level.Build(scene());
    Walk(*cc, {2, 0, 0}, 67);  // to x 2.7, on the top step
    EXPECT_NEAR(Feet(*cc), 0.4f, 0.02f);
}

TEST_F(ControllerWorld, PushesNothingButHitsABodyItWalksInto) {
    BoxCollider* crate = Box("crate", {1.5f, 0.5f, 0}, {1, 1, 1});
    auto* rb = crate->gameObject()->AddComponent<Rigidbody>();
    // Lets the crate come to rest first, then drops the hits from that time.
    StepPhysics(10);
    probe->hits.clear();
    Walk(*cc, {2, 0, 0}, 20);
    bool hitCrate = false;
    for (auto& h : probe->hits)
        if (h.collider == crate) {
            hitCrate = true;
            EXPECT_EQ(h.rigidbody, rb);
        }
    // The check inside the loop proves nothing if the crate never shows up among the hits.
    EXPECT_TRUE(hitCrate);
    // The walk covers 0.8 m and the crate's face is met at 0.7, so pushing the crate along would
    // bring the controller past 0.75.
    EXPECT_LT(cc->transform().position().x, 0.75f);
}

// A controller standing still on a floor of its own (a 4 m square, 10 m from the others) goes on standing where
// it stood only while nothing about it changes: whatever changes under it or into it moves it at its next step.
TEST_F(PhysicsWorldFixture, AControllerStandingStillFollowsWhatChangesUnderAndAroundIt) {
    struct Case {
        const char* what;
        // Changes the scene around a controller that has come to rest; z tells where this case's
        // floor lies.
        std::function<void(BoxCollider& floor, CharacterController& cc, float z)> change;
        float feet;  // where its feet come to rest, or below -1 for a fall
    };
    const Case cases[] = {
        {"nothing", [](BoxCollider&, CharacterController&, float) {}, 0.0f},
        {"the floor lowered by half a metre",
         [](BoxCollider& floor, CharacterController&, float) { floor.transform().localPosition += Vector3(0, -0.5f, 0); }, -0.5f},
        {"the floor made taller in place", [](BoxCollider& floor, CharacterController&, float) { floor.size = {4, 1.6f, 4}; }, 0.3f},
        {"a step put where it stands",
         [this](BoxCollider&, CharacterController&, float z) { Box("step", {0, 0.1f, z}, {1, 0.2f, 1}); }, 0.2f},
        {"the floor switched off", [](BoxCollider& floor, CharacterController&, float) { floor.SetEnabled(false); }, -2},
        {"the floor passed through", [](BoxCollider& floor, CharacterController& cc, float) { Physics::IgnoreCollision(&cc, &floor); }, -2},
        {"the floor moved to a layer its layer passes through",
         [](BoxCollider& floor, CharacterController&, float) {
             // The rule between layers 9 and 0 has no effect until the floor is on layer 9, so
             // both lines together take the ground away.
             floor.gameObject()->layer = 9;
             Physics::IgnoreLayerCollision(9, 0);
         },
         -2},
        // A step it passes through, moving about its feet as a figure's own limbs do, then made solid.
        {"a step of a layer it passes through, moving about it, made solid",
         [this](BoxCollider&, CharacterController& cc, float z) {
             // Set before the step exists, so the controller is never lifted by it. The loop then
             // moves the step about, and it must still stand at 0 when the rule is lifted.
             Physics::IgnoreLayerCollision(9, 0);
             BoxCollider* step = Box("step", {0, 0.1f, z}, {1, 0.2f, 1}, 9);
             for (int i = 0; i < 5; ++i) {
                 step->transform().localPosition += Vector3(0.01f, 0, 0);
                 Walk(cc, {}, 1);
             }
             // A fatal failure leaves only this lambda, not the test around it.
             ASSERT_NEAR(Feet(cc), 0.0f, 0.02f);
             Physics::IgnoreLayerCollision(9, 0, false);
         },
         0.2f},
        {"a step it was told to pass through, moving about it, made solid",
         [this](BoxCollider&, CharacterController& cc, float z) {
             BoxCollider* step = Box("step", {0, 0.1f, z}, {1, 0.2f, 1});
             // Ignored before the next Walk, or the controller would already be lifted onto the
             // step.
             Physics::IgnoreCollision(&cc, step);
             for (int i = 0; i < 5; ++i) {
                 step->transform().localPosition += Vector3(0.01f, 0, 0);
                 Walk(cc, {}, 1);
             }
             ASSERT_NEAR(Feet(cc), 0.0f, 0.02f);
             // From here the step is solid around the feet, and the controller has to come up to
             // its top at 0.2 m without moving sideways itself.
             Physics::IgnoreCollision(&cc, step, false);
         },
         0.2f},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const float z = 10.0f * static_cast<float>(i);
        BoxCollider* floor = Box("floor", {0, -0.5f, z}, {4, 1, 4});
        CharacterController* cc = Controller("stander", {0, 0, z});
        Walk(*cc, {}, 10);
        // Proves the resting state that each change is meant to disturb.
        ASSERT_NEAR(Feet(*cc), 0.0f, 0.02f);
        c.change(*floor, *cc, z);
        Walk(*cc, {}, 25);
        // A fall has no resting height to compare with; below -1 is enough to tell it from
        // standing.
        if (c.feet < -1) EXPECT_LT(Feet(*cc), -1.0f);
        else EXPECT_NEAR(Feet(*cc), c.feet, 0.03f);
        // Layer rules belong to Physics as a whole, not to one object, so a rule left on would
        // reach into the next cases.
        Physics::IgnoreLayerCollision(9, 0, false);
    }
}
