#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "support/PhysicsWorldFixture.h"

namespace {
class BodyWorld : public PhysicsWorldFixture {
protected:
    // A 1 kg sphere of radius 0.25 at `at`, with a probe.
    Rigidbody* Ball(const std::string& name, const Vector3& at, float mass = 1.0f) {
        GameObject* go = Make(name);
        go->transform().localPosition = at;
        go->AddComponent<SphereCollider>()->radius = 0.25f;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        go->AddComponent<PhysicsProbe>();
        return rb;
    }
    static PhysicsProbe* ProbeOf(Component* c) { return c->gameObject()->GetComponent<PhysicsProbe>(); }

    // How things are thrown onto the slab floor: the box they start in, their top speed and top spin.
    struct Throws {
        Vector3 from, to;
        float topSpeed, topSpin;
    };
    // A floor laid in two slabs (top at 0, meeting at x 53.33) and, for 100 seeded rounds, one thing of each
    // size thrown onto it; each, once come to rest, is handed to `rest`, which says what is wrong with it.
    template <class Rest>
    std::string ThrowOntoSlabs(std::initializer_list<Vector3> sizes, const Throws& how, unsigned seed, Rest rest) {
        GameObject* floor = Make("floor");
        auto mesh = std::make_shared<TriangleMesh>();
        mesh->AddBox({50.67f, -0.1f, 20.0f}, {5.33f, 0.2f, 10.0f});
        mesh->AddBox({56.0f, -0.1f, 20.0f}, {5.33f, 0.2f, 10.0f});
        floor->AddComponent<MeshCollider>()->SetMesh(mesh);
        Random::InitState(seed);
        std::string faults;
        for (int round = 0; round < 100; ++round) {
            std::vector<Rigidbody*> bodies;
            for (const Vector3& size : sizes) {
                GameObject* go = Make("thing");
                go->transform().localPosition = {Random::Range(how.from.x, how.to.x), Random::Range(how.from.y, how.to.y),
                                                 Random::Range(how.from.z, how.to.z)};
                go->transform().localRotation =
                    Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
                go->transform().localScale = size;
                go->AddComponent<BoxCollider>();
                auto* rb = go->AddComponent<Rigidbody>();
                rb->mass = 0.5f;
                rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
                const float heading = Random::Range(0.0f, 6.2831853f), speed = Random::Range(0.5f, how.topSpeed);
                rb->velocity = Vector3(std::cos(heading), -Random::Range(0.2f, 1.0f), std::sin(heading)).normalized() * speed;
                rb->angularVelocity = {Random::Range(-how.topSpin, how.topSpin), Random::Range(-how.topSpin, how.topSpin),
                                       Random::Range(-how.topSpin, how.topSpin)};
                bodies.push_back(rb);
            }
            StepPhysics(125);
            for (Rigidbody* rb : bodies) {
                if (const std::string why = rest(*rb); !why.empty()) faults += "\n  round " + std::to_string(round) + ": " + why;
                engine().DestroyImmediate(rb->gameObject());
            }
        }
        return faults;
    }
    // Whether a thing at `p` lies over the slabs (off their edges it falls away, which is no fault).
    static bool OnTheSlabs(const Vector3& p) { return p.x > 48.0f && p.x < 58.67f && p.z > 15.0f && p.z < 25.0f; }
};
}  // namespace

TEST_F(BodyWorld, ImpulseAndVelocityChangeSetVelocityByMass) {
    struct Case {
        ForceMode mode;
        float expected;
    } cases[] = {{ForceMode::Impulse, 2.0f}, {ForceMode::VelocityChange, 4.0f}};
    for (auto& c : cases) {
        Rigidbody* rb = Ball("ball", {0, 10, 0}, 2.0f);
        rb->useGravity = false;
        rb->AddForce({4, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-4f);
        StepPhysics(10);
        EXPECT_NEAR(rb->velocity.x, c.expected, 1e-3f);
        EXPECT_NEAR(rb->transform().position().x, c.expected * 10 * kStep, 1e-3f);
        engine().DestroyImmediate(rb->gameObject());
    }
}

TEST_F(BodyWorld, ForceActsOverOneStepAndAccelerationIgnoresMass) {
    Rigidbody* a = Ball("a", {0, 10, 0}, 2.0f);
    Rigidbody* b = Ball("b", {5, 10, 0}, 2.0f);
    a->useGravity = b->useGravity = false;
    a->AddForce({100, 0, 0}, ForceMode::Force);
    b->AddForce({100, 0, 0}, ForceMode::Acceleration);
    StepPhysics();
    EXPECT_NEAR(a->velocity.x, 100 / 2.0f * kStep, 1e-3f);
    EXPECT_NEAR(b->velocity.x, 100 * kStep, 1e-3f);
    StepPhysics();
    EXPECT_NEAR(a->velocity.x, 1.0f, 1e-3f);  // a force lasts one step
}

TEST_F(BodyWorld, GravityDrawsAndWritesThePoseBackAndDragSlows) {
    Rigidbody* rb = Ball("ball", {0, 10, 0});
    StepPhysics(50);  // 1 s
    EXPECT_NEAR(rb->velocity.y, -9.81f, 0.05f);
    EXPECT_NEAR(rb->transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    rb->useGravity = false;
    rb->drag = 2;
    StepPhysics(50);
    EXPECT_NEAR(rb->velocity.y, -9.81f * std::exp(-2.0f), 0.1f);
}

TEST_F(BodyWorld, WritingVelocityOrTheTransformMovesTheBody) {
    Rigidbody* rb = Ball("ball", {0, 10, 0});
    rb->useGravity = false;
    rb->velocity = {0, 0, 3};
    StepPhysics(50);
    EXPECT_NEAR(rb->transform().position().z, 3.0f, 0.01f);
    rb->transform().SetPosition({7, 7, 7});
    StepPhysics();
    EXPECT_NEAR(rb->transform().position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(rb->transform().position().z, 7.0f + 3 * kStep, 1e-3f);
}

TEST_F(BodyWorld, ConstraintsFreezeAxes) {
    Rigidbody* rb = Ball("ball", {0, 10, 0});
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    rb->AddForce({1, 1, 0}, ForceMode::VelocityChange);
    rb->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    StepPhysics(20);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-4f);
    EXPECT_GT(rb->transform().position().x, 0.3f);
    EXPECT_NEAR(rb->angularVelocity.magnitude(), 0.0f, 1e-4f);
}

TEST_F(BodyWorld, KinematicBodyFollowsItsTransformAndIgnoresForces) {
    Rigidbody* rb = Ball("ball", {0, 10, 0});
    rb->isKinematic = true;
    StepPhysics(10);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-5f);
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->transform().SetPosition({1, 5, 0});
    StepPhysics(2);
    EXPECT_EQ(rb->position(), Vector3(1, 5, 0));
    rb->MovePosition({2, 5, 0});
    EXPECT_EQ(rb->transform().position(), Vector3(1, 5, 0));  // at the next step
    StepPhysics();
    EXPECT_EQ(rb->transform().position(), Vector3(2, 5, 0));
    // Made dynamic again, it starts from rest and falls.
    rb->isKinematic = false;
    StepPhysics(10);
    EXPECT_LT(rb->transform().position().y, 4.9f);
    EXPECT_NEAR(rb->transform().position().x, 2.0f, 1e-3f);
}

TEST_F(BodyWorld, AKinematicBodyFollowsWhicheverOfItsParentsMovesAndComesBackWithThem) {
    GameObject* cart = Make("cart");
    GameObject* shelf = Make("shelf");
    shelf->transform().SetParent(&cart->transform(), false);
    shelf->transform().localPosition = {0, 1, 0};
    Rigidbody* rb = Ball("jar", {0, 0, 0});
    rb->transform().SetParent(&shelf->transform(), false);
    rb->transform().localPosition = {1, 0, 0};
    rb->isKinematic = true;
    StepPhysics(2);
    const Vector3 start = rb->position();
    EXPECT_NEAR(Vector3::Distance(start, {1, 1, 0}), 0.0f, 1e-5f);
    struct Case {
        const char* what;
        void (*move)(GameObject* cart, GameObject* shelf);
    };
    const Case cases[] = {
        {"the shelf slid", [](GameObject*, GameObject* shelf) { shelf->transform().localPosition = {0, 1, 2}; }},
        {"the cart turned", [](GameObject* cart, GameObject*) { cart->transform().localRotation = Quaternion::Euler(0, 90, 0); }},
        {"the cart grown", [](GameObject* cart, GameObject*) { cart->transform().localScale = {2, 2, 2}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.move(cart, shelf);
        StepPhysics();
        EXPECT_NEAR(Vector3::Distance(rb->position(), rb->transform().position()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Distance(rb->position(), start), 0.5f);
        // Everything put back as it was: the body is back where it started.
        cart->transform().localRotation = Quaternion::identity();
        cart->transform().localScale = Vector3::one();
        shelf->transform().localPosition = {0, 1, 0};
        StepPhysics();
        EXPECT_NEAR(Vector3::Distance(rb->position(), start), 0.0f, 1e-5f);
    }
}

TEST_F(BodyWorld, ABodySetBackByCodeToWhereItWasReadGoesBackThereAfterThePhysicsMovedIt) {
    Rigidbody* rb = Ball("ball", {0, 10, 0});
    rb->useGravity = false;
    StepPhysics(2);
    const Vector3 held = rb->transform().localPosition;
    rb->velocity = {0, 0, 3};
    StepPhysics(10);  // written back each step
    ASSERT_GT(rb->transform().position().z, 0.5f);
    rb->transform().localPosition = held;
    rb->velocity = Vector3::zero();
    StepPhysics();
    EXPECT_NEAR(Vector3::Distance(rb->position(), held), 0.0f, 1e-4f);
}

TEST_F(BodyWorld, ExplosionPushesAwayLiftsAndFadesWithDistance) {
    struct Case {
        Vector3 at;
        float upwards;
    } cases[] = {{{2, 0, 0}, 0}, {{4, 0, 0}, 0}, {{0, 0, -3}, 0}, {{2, 0, 0}, 1}, {{6, 0, 0}, 0}};
    std::vector<Rigidbody*> balls;
    for (auto& c : cases) {
        Rigidbody* rb = Ball("ball", c.at + Vector3(0, 20, 0));
        rb->useGravity = false;
        balls.push_back(rb);
    }
    for (size_t i = 0; i < balls.size(); ++i)
        balls[i]->AddExplosionForce(10, {0, 20, 0}, 5, cases[i].upwards, ForceMode::Impulse);
    auto v = [&](int i) { return balls[i]->velocity; };
    // Away from the centre, full force falling linearly to the nearest surface point's distance.
    EXPECT_NEAR(v(0).x, 10 * (1 - 1.75f / 5), 1e-3f);
    EXPECT_NEAR(v(1).x, 10 * (1 - 3.75f / 5), 1e-3f);
    EXPECT_NEAR(v(0).y, 0.0f, 1e-4f);
    EXPECT_NEAR(v(2).z, -10 * (1 - 2.75f / 5), 1e-3f);
    // The upward modifier tilts the push up without changing its strength.
    EXPECT_GT(v(3).y, 1.0f);
    EXPECT_NEAR(v(3).magnitude(), v(0).magnitude(), 1e-3f);
    // Beyond the radius: nothing.
    EXPECT_EQ(v(4), Vector3::zero());
}

TEST_F(BodyWorld, ExplosionWithZeroRadiusPushesAtFullForceAnywhere) {
    Rigidbody* rb = Ball("ball", {30, 20, 0});
    rb->useGravity = false;
    rb->AddExplosionForce(10, {0, 20, 0}, 0, 0, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity.x, 10.0f, 1e-3f);
}

TEST_F(BodyWorld, LandingSendsOneCollisionEnterWithTheImpactVelocity) {
    Floor();
    Rigidbody* rb = Ball("ball", {0, 5.25f, 0});
    StepPhysics(80);
    PhysicsProbe* probe = ProbeOf(rb);
    ASSERT_EQ(probe->Count("collide floor"), 1);
    const Collision& c = probe->collisions.front();
    EXPECT_EQ(c.gameObject->name, "floor");
    EXPECT_EQ(c.rigidbody, nullptr);
    float impact = std::sqrt(2 * 9.81f * 5);
    EXPECT_NEAR(c.relativeVelocity.y, impact, 0.3f);  // the floor's velocity minus the ball's
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 0.01f);
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.15f);
    EXPECT_EQ(c.contacts[0].thisCollider, rb->gameObject()->GetComponent<SphereCollider>());
    EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.03f);
    // Lifted off, it parts from the floor once.
    rb->transform().SetPosition({0, 3, 0});
    StepPhysics(2);
    EXPECT_EQ(probe->Events().back(), "part floor");
}

TEST_F(BodyWorld, BothSidesOfACollisionHearIt) {
    Rigidbody* a = Ball("a", {0, 10, 0});
    Rigidbody* b = Ball("b", {2, 10, 0});
    a->useGravity = b->useGravity = false;
    a->velocity = {5, 0, 0};
    StepPhysics(20);
    ASSERT_EQ(ProbeOf(a)->Count("collide b"), 1);
    ASSERT_EQ(ProbeOf(b)->Count("collide a"), 1);
    EXPECT_NEAR(ProbeOf(a)->collisions[0].relativeVelocity.x, -5.0f, 0.2f);
    EXPECT_NEAR(ProbeOf(b)->collisions[0].relativeVelocity.x, 5.0f, 0.2f);
    EXPECT_EQ(ProbeOf(b)->collisions[0].rigidbody, a);
    EXPECT_NEAR(ProbeOf(b)->collisions[0].contacts[0].normal.x, 1.0f, 0.01f);  // from a toward b
}

TEST_F(BodyWorld, LayerMatrixToggledAtRunTimeDropsAndRestoresContacts) {
    Floor(0, 10);
    Rigidbody* rb = Ball("ball", {0, 0.25f, 0});
    rb->gameObject()->layer = 11;
    StepPhysics(20);
    EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.03f);  // resting
    Physics::IgnoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    StepPhysics(25);
    EXPECT_LT(rb->transform().position().y, 0.0f);  // the pair it already had was dropped: it falls in
    EXPECT_EQ(ProbeOf(rb)->Events().back(), "part floor");
    Physics::IgnoreLayerCollision(10, 11, false);
    rb->transform().SetPosition({0, 1, 0});
    rb->velocity = Vector3::zero();
    StepPhysics(40);
    EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.03f);
}

TEST_F(BodyWorld, IgnoredColliderPairPassesThroughOthersStillCollide) {
    BoxCollider* floor = Floor();
    BoxCollider* shelf = Box("shelf", {3, 1, 0}, {2, 0.2f, 2});
    Rigidbody* a = Ball("a", {0, 0.25f, 0});
    Rigidbody* b = Ball("b", {3, 1.35f, 0});
    StepPhysics(10);
    auto* ca = a->gameObject()->GetComponent<SphereCollider>();
    Physics::IgnoreCollision(ca, floor);
    Physics::IgnoreCollision(ca, floor);  // twice is once
    StepPhysics(25);
    EXPECT_LT(a->transform().position().y, 0.0f);
    EXPECT_NEAR(b->transform().position().y, 1.35f, 0.03f);  // on the shelf, untouched by the pair
    EXPECT_TRUE(Physics::GetIgnoreCollision(floor, ca));
    EXPECT_FALSE(Physics::GetIgnoreCollision(shelf, ca));
}

TEST_F(BodyWorld, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    Box("pane", {0, 10, 5}, {4, 4, 0.05f});
    Rigidbody* fast = Ball("fast", {0, 10, 0});
    fast->useGravity = false;
    fast->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    fast->velocity = {0, 0, 200};
    StepPhysics(5);
    EXPECT_LT(fast->transform().position().z, 5.0f);
}

// A stick whose box stands on its foot (the collider's centre above the body's origin), thrown with continuous
// detection, lands on the floor: it touches it, says so, and comes to rest.
TEST_F(BodyWorld, ContinuousDetectionLandsABodyWhoseColliderIsOffItsOrigin) {
    Floor();
    GameObject* stick = Make("stick");
    stick->transform().localPosition = {0, 1.2f, 0};
    auto* box = stick->AddComponent<BoxCollider>();
    box->center = {0, 0.2f, 0};
    box->size = {0.06f, 0.4f, 0.06f};
    auto* rb = stick->AddComponent<Rigidbody>();
    rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    auto* probe = stick->AddComponent<PhysicsProbe>();
    StepPhysics(100);
    EXPECT_FALSE(probe->collisions.empty()) << "it never touched the floor";
    EXPECT_LT(rb->velocity.magnitude(), 0.5f);
    EXPECT_NEAR(stick->transform().position().y, 0.0f, 0.02f) << "its foot on the floor";
}

TEST_F(BodyWorld, DisablingTheBodyLeavesItsColliderStatic) {
    Floor();
    Rigidbody* rb = Ball("ball", {0, 3, 0});
    StepPhysics(10);
    float y = rb->transform().position().y;
    rb->SetEnabled(false);
    StepPhysics(10);
    EXPECT_NEAR(rb->transform().position().y, y, 1e-5f);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.rigidbody, nullptr);
    rb->SetEnabled(true);
    StepPhysics(10);
    EXPECT_LT(rb->transform().position().y, y - 0.1f);
}

TEST_F(BodyWorld, ChildIgnoredByTheFloorAndATriggerPassesBothWhileItsSiblingLands) {
    // A crate of two slabs, 1 m apart, falls through a trigger onto the floor; its lower slab ignores both.
    BoxCollider* floor = Floor();
    BoxCollider* zone = Box("zone", {0, 2, 0}, {3, 1, 3}, 0, true);
    auto* zoneProbe = zone->gameObject()->AddComponent<PhysicsProbe>();
    GameObject* crate = Make("crate");
    crate->transform().localPosition = {0, 4, 0};
    auto* crateProbe = crate->AddComponent<PhysicsProbe>();
    BoxCollider* slabs[2];
    const char* names[2] = {"low", "high"};
    for (int i = 0; i < 2; ++i) {
        GameObject* slab = Make(names[i]);
        slab->transform().SetParent(&crate->transform(), false);
        slab->transform().localPosition = {0, i ? 0.5f : -0.5f, 0};
        slabs[i] = slab->AddComponent<BoxCollider>();
        slabs[i]->size = {0.5f, 0.2f, 0.5f};
    }
    crate->AddComponent<Rigidbody>();
    Physics::IgnoreCollision(slabs[0], floor);
    Physics::IgnoreCollision(slabs[0], zone);
    StepPhysics(150);
    EXPECT_NEAR(crate->transform().position().y, -0.4f, 0.05f);  // the high slab rests on the floor
    EXPECT_EQ(zoneProbe->Events(), (std::vector<std::string>{"enter high", "exit high"}));
    ASSERT_EQ(crateProbe->collisions.size(), 1u);
    ASSERT_FALSE(crateProbe->collisions[0].contacts.empty());
    for (const ContactPoint& p : crateProbe->collisions[0].contacts) EXPECT_EQ(p.thisCollider, slabs[1]);
}

TEST_F(BodyWorld, ChangingASleepingBodysCollidersKeepsItsOtherContacts) {
    struct Case {
        const char* name;
        void (*change)(GameObject* top, BoxCollider* topBox, SphereCollider* knob);
    } cases[] = {
        {"its box resized", [](GameObject*, BoxCollider* box, SphereCollider*) { box->size = {0.9f, 1, 0.9f}; }},
        {"a child collider switched off", [](GameObject*, BoxCollider*, SphereCollider* knob) { knob->SetEnabled(false); }},
        {"its layer changed", [](GameObject* top, BoxCollider*, SphereCollider*) { top->layer = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Floor();
        GameObject* bottom = Make("bottom");
        bottom->transform().localPosition = {0, 0.5f, 0};
        bottom->AddComponent<BoxCollider>();
        auto* bottomBody = bottom->AddComponent<Rigidbody>();
        auto* probe = bottom->AddComponent<PhysicsProbe>();
        GameObject* top = Make("top");
        top->transform().localPosition = {0, 1.5f, 0};
        auto* topBox = top->AddComponent<BoxCollider>();
        GameObject* knob = Make("knob");  // on top of the top box, touching nothing
        knob->transform().SetParent(&top->transform(), false);
        knob->transform().localPosition = {0, 0.8f, 0};
        auto* knobSphere = knob->AddComponent<SphereCollider>();
        knobSphere->radius = 0.1f;
        auto* topBody = top->AddComponent<Rigidbody>();
        StepPhysics(300);
        ASSERT_TRUE(bottomBody->IsSleeping() && topBody->IsSleeping());
        ASSERT_EQ(probe->Events(), (std::vector<std::string>{"collide floor", "collide top"}));
        c.change(top, topBox, knobSphere);
        StepPhysics(10);
        EXPECT_EQ(probe->Events(), (std::vector<std::string>{"collide floor", "collide top"}));
        EXPECT_NEAR(top->transform().position().y, 1.5f, 0.05f);
        for (GameObject* go : {bottom, top, GameObject::Find("floor")}) engine().DestroyImmediate(go);
    }
}

// A body asleep on the floor is not woken when the floor, or its own part on the floor, is moved by code away
// from the contact; the contact still ends.
TEST_F(BodyWorld, SleepingBodyLosesTheFloorMovedAwayFromIt) {
    struct Case {
        const char* name;
        void (*move)(GameObject* floor, GameObject* foot);
    } cases[] = {
        {"the floor lowered", [](GameObject* floor, GameObject*) { floor->transform().localPosition.y -= 0.1f; }},
        {"its foot lifted", [](GameObject*, GameObject* foot) { foot->transform().localPosition.y += 0.1f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor()->gameObject();
        GameObject* crate = Make("crate");
        crate->transform().localPosition = {0, 0.5f, 0};
        GameObject* foot = Make("foot");
        foot->transform().SetParent(&crate->transform(), false);
        foot->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        auto* probe = crate->AddComponent<PhysicsProbe>();
        StepPhysics(300);
        ASSERT_TRUE(body->IsSleeping());
        ASSERT_EQ(probe->Events(), (std::vector<std::string>{"collide floor"}));
        c.move(floor, foot);
        StepPhysics(3);
        EXPECT_EQ(probe->Events(), (std::vector<std::string>{"collide floor", "part floor"}));
        for (GameObject* go : {crate, floor}) engine().DestroyImmediate(go);
    }
}

TEST_F(BodyWorld, BodyOfTwoCollidersRockedOnTheFloorStaysInContact) {
    // A bench of two feet, with a box dropped on one end: it rocks by fractions of a millimetre.
    Floor();
    GameObject* bench = Make("bench");
    bench->transform().localPosition = {0, 0.25f, 0};
    for (float x : {-0.6f, 0.6f}) {
        GameObject* foot = Make("foot");
        foot->transform().SetParent(&bench->transform(), false);
        foot->transform().localPosition = {x, 0, 0};
        foot->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    }
    bench->AddComponent<Rigidbody>();
    auto* probe = bench->AddComponent<PhysicsProbe>();
    StepPhysics(50);
    Box("load", {0.6f, 1.5f, 0}, {0.5f, 0.5f, 0.5f})->gameObject()->AddComponent<Rigidbody>();
    StepPhysics(300);
    EXPECT_EQ(probe->Events(), (std::vector<std::string>{"collide floor", "collide floor", "collide load"}));
}

// Small loose things lying on the level's furniture, whose tops are a few large triangles of a merged mesh:
// each comes to rest on the top, wherever it lies on it, and stays there.
TEST_F(BodyWorld, SmallBoxesRestOnALargeTriangleOfAMeshWithoutSinkingIntoIt) {
    GameObject* furniture = Make("furniture");
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->AddBox({22.15f, 4.1f, 0.7f}, {7.5f, 1.0f, 0.6f});  // a shelf of a merged level mesh, top at 4.6
    mesh->AddBox({77.8f, 0.45f, 11.8f}, {3.6f, 0.9f, 3.6f});  // a wide bench, top at 0.9
    furniture->AddComponent<MeshCollider>()->SetMesh(mesh);
    struct Case {
        Vector3 at;
        Vector3 size;
        float top;
    } cases[] = {
        {{24.0f, 0, 0.7f}, {0.18f, 0.1f, 0.12f}, 4.6f}, {{19.0f, 0, 0.7f}, {0.18f, 0.1f, 0.12f}, 4.6f},
        {{78.5f, 0, 10.5f}, {0.18f, 0.1f, 0.12f}, 0.9f}, {{76.5f, 0, 13.2f}, {0.18f, 0.1f, 0.12f}, 0.9f},
        {{77.0f, 0, 12.8f}, {0.08f, 0.14f, 0.08f}, 0.9f}, {{78.0f, 0, 11.0f}, {0.3f, 0.4f, 0.2f}, 0.9f},
    };
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        GameObject* go = Make("thing");
        go->transform().localPosition = {c.at.x, c.top + c.size.y / 2 + 0.01f, c.at.z};
        go->transform().localScale = c.size;
        go->AddComponent<BoxCollider>();
        bodies.push_back(go->AddComponent<Rigidbody>());
        bodies.back()->mass = 0.5f;
    }
    StepPhysics(150);
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->transform().position().y, cases[i].top + cases[i].size.y / 2, 0.005f)
            << "the thing at " << cases[i].at.x << " " << cases[i].at.z;
}

// A body's spin is held to its most angular speed, however hard it is turned; without one it keeps its spin.
TEST_F(BodyWorld, ASpinFasterThanTheBodysMostAngularSpeedIsSlowedToIt) {
    struct Case {
        float most, expected;
    } cases[] = {{7.0f, 7.0f}, {std::numeric_limits<float>::infinity(), 40.0f}, {60.0f, 40.0f}};
    for (const Case& c : cases) {
        Rigidbody* rb = Ball("spinner", {0, 10, 0});
        rb->useGravity = false;
        rb->angularDrag = 0;
        rb->maxAngularVelocity = c.most;
        rb->angularVelocity = {0, 0, 40};
        StepPhysics(3);
        EXPECT_NEAR(rb->angularVelocity.magnitude(), c.expected, 0.05f) << "most " << c.most;
        engine().DestroyImmediate(rb->gameObject());
    }
}

// Thin things thrown onto a floor laid in two slabs, at seeded heights, speeds, turns and spins, come to rest on
// it: none sinks into the slabs or through them, at the seam or away from it.
TEST_F(BodyWorld, ThinThingsThrownOntoAFloorOfSlabsComeToRestOnIt) {
    // On the slabs a thing's middle stays above their top.
    auto sunk = [](const Rigidbody& rb) {
        const Vector3 p = rb.transform().position();
        if (!((OnTheSlabs(p) || p.y > -0.5f) && p.y < -0.005f)) return std::string();
        return std::to_string(rb.transform().localScale.x) + " wide at " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
               std::to_string(p.z);
    };
    // A stick, a sheet, a small key and a blade.
    const std::string faults = ThrowOntoSlabs({{0.06f, 0.4f, 0.06f}, {0.12f, 0.04f, 0.16f}, {0.03f, 0.04f, 0.08f}, {0.08f, 0.04f, 0.22f}},
                                              {{49.0f, 0.9f, 15.0f}, {58.0f, 1.3f, 25.0f}, 5.0f, 5.0f}, 7, sunk);
    EXPECT_TRUE(faults.empty()) << faults;
}

// Long things (a torch, a rod) thrown hard and spinning onto the same floor come to rest on it without an end
// turned through its top: in one step a stick's end, spinning, goes deeper into the floor than the stick is
// thick, while its middle barely moves.
TEST_F(BodyWorld, LongThingsThrownHardAndSpinningOntoAFloorOfSlabsRestOnItWithNoEndSunk) {
    auto endSunk = [](const Rigidbody& rb) {
        const Transform& t = rb.transform();
        float lowest = 1e9f;
        for (int i = 0; i < 8; ++i)
            lowest = std::min(lowest, t.TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}).y);
        const Vector3 p = t.position();
        if (!OnTheSlabs(p) || lowest >= -0.02f) return std::string();
        return std::to_string(t.localScale.z) + " long, its lowest corner at " + std::to_string(lowest) + ", at " + std::to_string(p.x) +
               " " + std::to_string(p.z);
    };
    const std::string faults =
        ThrowOntoSlabs({{0.06f, 0.4f, 0.06f}, {0.04f, 0.04f, 0.6f}}, {{50.0f, 0.9f, 16.0f}, {57.0f, 1.5f, 24.0f}, 8.0f, 10.0f}, 8, endSunk);
    EXPECT_TRUE(faults.empty()) << faults;
}

// A stick lying tilted on a floor of the level's merged mesh with its low end a little sunk into the floor,
// rising, comes back out of it, at either end: the end is not taken for one going down into the floor as it
// comes up through the top from below, nor put back under it, nor does the stick lose its rise. (A blade lying
// at a seam of the parking's floor, an end a little sunk, was pushed down through the floor so.)
TEST_F(BodyWorld, AStickWithAnEndSunkALittleIntoAMeshFloorComesOutOfItAndIsNotPushedBackIn) {
    GameObject* floor = Make("floor");
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->AddBox({0, -0.1f, 0}, {6.0f, 0.2f, 6.0f});
    floor->AddComponent<MeshCollider>()->SetMesh(mesh);
    // The point the physics follows at each end lies 0.28 m from the middle (as deep inside the stick as its
    // half thickness); it starts 5 mm under the top.
    const float tilt = 10.0f, middle = 0.28f * std::sin(tilt * 3.14159265f / 180) - 0.005f;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* stick = Make("stick");
        stick->transform().localPosition = {0, middle, 0};
        stick->transform().localRotation = Quaternion::Euler(side * tilt, 0, 0);
        stick->transform().localScale = {0.04f, 0.04f, 0.6f};
        stick->AddComponent<BoxCollider>();
        auto* rb = stick->AddComponent<Rigidbody>();
        rb->mass = 0.5f;
        rb->useGravity = false;
        rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        rb->velocity = {0, 0.5f, 0};
        StepPhysics(5);
        float lowest = 1e9f;
        for (int i = 0; i < 8; ++i)
            lowest = std::min(lowest, stick->transform().TransformPoint({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}).y);
        const char* end = side < 0 ? "one end sunk" : "the other end sunk";
        EXPECT_GT(lowest, 0.0f) << end << ": its lowest corner is out of the floor";
        EXPECT_GT(rb->velocity.y, 0.1f) << end << ": it still rises";
        engine().DestroyImmediate(stick);
    }
}

TEST_F(BodyWorld, AColliderOutOfTheWorldNamesTheBodyUpItsParentsAsTheyChange) {
    GameObject* holder = Make("holder");
    GameObject* other = Make("other");
    GameObject* item = Make("item");
    item->transform().SetParent(&holder->transform());
    auto* box = item->AddComponent<BoxCollider>();
    item->SetActive(false);  // not in the world: its parents are searched
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* held = holder->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), held);
    item->transform().SetParent(&other->transform());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    item->transform().SetParent(&holder->transform());
    EXPECT_EQ(box->attachedRigidbody(), held);
    Destroy(held);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);  // going at the end of the frame
    Step();
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    auto* own = item->AddComponent<Rigidbody>();
    EXPECT_EQ(box->attachedRigidbody(), own);
}

// A fixed collider turned by two right angles, whose turn comes out a hair off unit length in floats, holds
// still: the bodies near it go to sleep.
TEST_F(BodyWorld, BodiesBesideAFixedColliderTurnedByTwoRightAnglesGoToSleep) {
    struct Case {
        const char* name;
        Vector3 parent, own;  // Euler angles
    } cases[] = {
        {"both on its own", {0, 0, 0}, {-90, 0, -90}},
        {"one with its parent", {0, -90, 0}, {-90, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* floor = Floor()->gameObject();
        GameObject* stand = Make("stand");
        stand->transform().localRotation = Quaternion::Euler(c.parent);
        GameObject* knob = Make("knob");
        knob->transform().SetParent(&stand->transform(), false);
        knob->transform().localRotation = Quaternion::Euler(c.own);
        knob->transform().SetPosition({0.52f, 0.25f, 0});  // 2 cm from the crate's side
        knob->AddComponent<BoxCollider>()->size = {0.04f, 0.04f, 0.04f};
        GameObject* crate = Make("crate");
        crate->transform().localPosition = {0, 0.5f, 0};
        crate->AddComponent<BoxCollider>();
        auto* body = crate->AddComponent<Rigidbody>();
        StepPhysics(300);
        EXPECT_TRUE(body->IsSleeping());
        for (GameObject* go : {crate, stand, floor}) engine().DestroyImmediate(go);
    }
}
