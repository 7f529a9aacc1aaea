// The play state of a particle system over time, as the effect scripts drive it; its particles: how
// they are emitted, where they start, how they move, and their hits on the physics world.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using ParticleSystemTest = TestWorld;

// The object is switched off while the system is added and set up, so that switching it on wakes a
// system whose settings are all in place. With playOnAwake it is therefore already playing when it
// is returned, and what a test changes after that comes after the start.
ParticleSystem* MakeSystem(GameObject* go, bool playOnAwake, bool loop = true, float duration = 1, float lifetime = 0.5f) {
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = playOnAwake;
    ps->main.loop = loop;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    go->SetActive(true);
    return ps;
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysEachTimeTheObjectBecomesActive) {
    GameObject* go = Make("fire");
    auto* ps = MakeSystem(go, true);
    EXPECT_TRUE(ps->isPlaying());
    go->SetActive(false);
    EXPECT_TRUE(ps->isStopped());
    go->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());

    auto* quiet = MakeSystem(Make("spray"), false);
    EXPECT_TRUE(quiet->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsTheLastParticlesLiveTheirLifetime) {
    auto* ps = MakeSystem(Make("spray"), false, true, 1, 0.5f);
    ps->Play();
    // Three cycles of 1 s have gone by, and a looping system is still emitting.
    Advance(3);
    EXPECT_TRUE(ps->isEmitting());
    // A plain Stop ends only the emission. The youngest particle is as old as the stop and lives
    // 0.5 s, so the system still plays 0.4 s later and has stopped by 0.6 s.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.4f, 0.1f);
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.2f, 0.1f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, StopAndClearStopsAtOnce) {
    auto* ps = MakeSystem(Make("spray"), true);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, AOneShotStopsAfterItsDurationAndLifetime) {
    auto* ps = MakeSystem(Make("explosion"), true, false, 1, 0.5f);
    // The cycle lasts 1 s and a particle 0.5 s. At 0.9 s it still emits; at 1.2 s the cycle is
    // over, but particles born near its end live until about 1.5 s; at 1.7 s none is left.
    Advance(0.9f, 0.1f);
    EXPECT_TRUE(ps->isEmitting());
    Advance(0.3f, 0.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    Advance(0.5f, 0.1f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, WithChildrenReachesTheActiveSystemsBelow) {
    GameObject* root = Make("fireBody");
    GameObject* child = Make("sparks");
    GameObject* hidden = Make("smoke");
    child->transform().SetParent(&root->transform());
    hidden->transform().SetParent(&root->transform());
    auto* a = MakeSystem(root, false);
    auto* b = MakeSystem(child, false);
    auto* c = MakeSystem(hidden, false);
    // MakeSystem leaves its object active, so the hidden one can only be switched off after all
    // three are made.
    hidden->SetActive(false);

    a->Play(false);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    // The root is playing already; Play must still go on to the children and start the one that
    // was left out above.
    a->Play();
    EXPECT_TRUE(b->isPlaying());
    EXPECT_FALSE(c->isPlaying());
    a->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(a->isStopped());
    EXPECT_TRUE(b->isStopped());
}

TEST_F(ParticleSystemTest, EmissionOffKeepsItPlayingWithoutNewParticles) {
    auto* ps = MakeSystem(Make("steps"), true);
    // Emission is a switch apart from the play state: with it off the system goes on playing
    // although nothing new is born.
    ps->emission.enabled = false;
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, PauseHoldsTheStateAndPlayResumesIt) {
    // A cycle of 10 s is longer than the whole test, so time() only has to grow and the
    // comparisons below never meet the end of a cycle.
    auto* ps = MakeSystem(Make("fire"), true, true, 10);
    Advance(1, 0.25f);
    ps->Pause();
    float t = ps->time();
    Advance(1, 0.25f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Advance(1, 0.25f);
    EXPECT_GT(ps->time(), t);
}

TEST_F(ParticleSystemTest, PlayOnAnInactiveObjectDoesNothing) {
    GameObject* go = Make("fire");
    auto* ps = MakeSystem(go, false);
    // MakeSystem has just switched the object on, so it must be switched off again before Play is
    // tried.
    go->SetActive(false);
    ps->Play();
    EXPECT_TRUE(ps->isStopped());
}

// Writes down each particle hit its object is told of.
class HitLog : public Component {
public:
    // Names are kept in order and with repeats, so a test can check both what was hit and how
    // often.
    std::vector<std::string> hits;
    void OnParticleCollision(GameObject* other) override { hits.push_back(other->name); }
};

// A still system that emits one burst of `count` particles at its start and nothing over time, with no
// shape: each starts at its object and goes along its forward.
ParticleSystem* MakeBurst(GameObject* go, int count, float speed, float lifetime = 10) {
    // Set up while switched off, as in MakeSystem, but with playOnAwake false: the caller can
    // still change any setting before calling Play.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = lifetime;
    ps->main.startSpeed = speed;
    ps->emission.rateOverTime = 0;
    // A burst is given as its time in the cycle and its count. With the rate at 0 it is the only
    // source of particles, so a test knows their exact number.
    ps->emission.bursts = {{0.0f, count}};
    ps->shape.enabled = false;
    go->SetActive(true);
    return ps;
}

TEST_F(ParticleSystemTest, ASprayThatHitsAColliderReportsItToItsOwnerOncePerHit) {
    struct Case {
        const char* what;
        float lifetimeLoss, bounce;
        bool wallIsTrigger, wallOnItsMask;
        size_t hits;
        int alive;          // particles left after two seconds
        bool comingBack;    // those left fly back from the wall
    };
    // The loss is the share of its life a particle loses at a hit: 1 kills it at once, 0 leaves it
    // to bounce. The last two cases keep a loss of 1, so five survivors there prove that no hit
    // was counted.
    const Case cases[] = {
        {"each particle dies at its hit", 1, 0, false, true, 5, 0, false},
        {"bouncing back, each hit once", 0, 1, false, true, 5, 5, true},
        {"a wall off the collision layers", 1, 0, false, false, 0, 5, false},
        {"a trigger is passed through", 1, 0, true, true, 0, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* wall = Make("wall");
        wall->layer = 9;
        // The wall is 0.2 m thick, so its near face is at z = 2.9, which particles at 6 m/s reach
        // in just under half a second. The two seconds below leave ample time for the hit and for
        // flying on or back.
        wall->transform().localPosition = {0, 0, 3};
        auto* box = wall->AddComponent<BoxCollider>();
        box->size = {4, 4, 0.2f};
        box->isTrigger = c.wallIsTrigger;
        // This box stands beside the particles' path; if it were hit, its name in the log would
        // fail the comparison.
        GameObject* beside = Make("beside");
        beside->transform().localPosition = {3, 0, 3};
        beside->AddComponent<BoxCollider>();

        GameObject* nozzle = Make("spray");
        // The default lifetime of 10 s outlasts the test, so a particle can only be missing
        // because of a hit.
        auto* spray = MakeBurst(nozzle, 5, 6);
        spray->main.startSize = 0.1f;
        spray->collision.enabled = true;
        spray->collision.lifetimeLoss = c.lifetimeLoss;
        spray->collision.bounce = c.bounce;
        // Clearing bit 9 takes out the wall's layer alone; every other layer stays on the mask.
        spray->collision.collidesWith = c.wallOnItsMask ? ~0 : ~(1 << 9);
        auto* log = nozzle->AddComponent<HitLog>();
        spray->Play();
        Advance(2);
        // The expected list is the wall's name repeated once per hit, so a second report for the
        // same bounce would fail as well as a missing one.
        EXPECT_EQ(log->hits, std::vector<std::string>(c.hits, "wall"));
        EXPECT_EQ(spray->particleCount(), c.alive);
        for (const auto& p : spray->particles()) EXPECT_EQ(p.velocity.z < 0, c.comingBack);
        // The next case builds its objects in the same places, so these are destroyed and the
        // world stepped before it starts.
        for (GameObject* g : {wall, beside, nozzle}) GameObject::Destroy(g);
        Step();
    }
}

TEST_F(ParticleSystemTest, FlamesBornOnTheirObjectsFacesAreNotStoppedByThem) {
    // A burning crate: its flames start on its faces and leave them outwards; a shelf 1 m above it.
    GameObject* crate = Make("crate");
    crate->transform().localPosition = {0, 0.5f, 0};
    crate->AddComponent<BoxCollider>();
    auto* look = crate->AddComponent<MeshRenderer>();
    look->shape = PrimitiveShape::Cube;
    GameObject* shelf = Make("shelf");
    shelf->transform().localPosition = {0, 2.1f, 0};
    shelf->AddComponent<BoxCollider>()->size = {3, 0.2f, 3};

    GameObject* flame = Make("flame");
    flame->transform().SetParent(&crate->transform(), false);
    // A burst of 0 adds nothing, so the flames come from the rate set below. MakeBurst makes a
    // one-shot of 1 s, so looping is turned on to keep them coming for the 1.3 s of the test.
    auto* ps = MakeBurst(flame, 0, 1.5f, 3);
    ps->emission.rateOverTime = 100;
    ps->main.loop = true;
    ps->main.startSize = 0.1f;
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleSystem::ShapeType::Mesh;
    // The flames start on the same cube faces the crate's collider has, so each is born touching a
    // collider. Without special care for that, they would be stopped at birth.
    ps->shape.mesh = ParticleSystem::MeshOf(*look);
    ps->collision.enabled = true;
    auto* log = flame->AddComponent<HitLog>();
    ps->Play();
    // In 0.3 s a flame rises at most 0.45 m, and the shelf's underside is 1 m above the crate's
    // top. A hit logged by now could only be the crate itself. At 100 a second about 30 flames are
    // alive.
    Advance(0.3f);
    EXPECT_TRUE(log->hits.empty());
    EXPECT_GT(ps->particleCount(), 20);
    // Those that rise from the top reach the shelf; nothing else is hit.
    Advance(1.0f);
    EXPECT_FALSE(log->hits.empty());
    // As many shelf entries as entries in all means that nothing else was hit.
    EXPECT_EQ(std::count(log->hits.begin(), log->hits.end(), "shelf"), static_cast<long>(log->hits.size()));
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldOnesStayWhereTheyWere) {
    struct Case {
        ParticleSystem::SimulationSpace space;
        // The local particle is 1 m ahead of its emitter. The turn of 90 degrees swings that from
        // +z to +x, and the move adds 5, which gives x = 6. The world particle stays at z = 1.
        Vector3 expected;  // the particle in the world once the emitter has moved and turned
    };
    // Emitted at the origin along +z at 1 m/s; after a second the emitter moves to x 5 and turns to face +x.
    const Case cases[] = {
        {ParticleSystem::SimulationSpace::Local, {6, 0, 0}},
        {ParticleSystem::SimulationSpace::World, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == ParticleSystem::SimulationSpace::Local ? "local" : "world");
        GameObject* go = Make("flame");
        auto* ps = MakeBurst(go, 1, 1);
        ps->main.simulationSpace = c.space;
        ps->Play();
        Advance(1);
        ASSERT_EQ(ps->particleCount(), 1);
        EXPECT_NEAR(ps->WorldPosition(ps->particles()[0]).z, 1.0f, 0.02f);
        // The emitter is moved without a step in between, so what changes in the particle's world
        // position comes from the emitter alone and not from its own flight.
        go->transform().localPosition = {5, 0, 0};
        go->transform().SetEulerAngles({0, 90, 0});
        const Vector3 at = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(at.x, c.expected.x, 0.02f);
        EXPECT_NEAR(at.y, c.expected.y, 0.02f);
        EXPECT_NEAR(at.z, c.expected.z, 0.02f);
        // And it goes on along the way it was going: its object's new forward when local.
        Advance(1);
        const Vector3 later = ps->WorldPosition(ps->particles()[0]);
        const Vector3 went = later - at;
        const Vector3 way = c.space == ParticleSystem::SimulationSpace::Local ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        // At 1 m/s the distance covered along the expected way in one second is 1 m; going any
        // other way would make the product smaller.
        EXPECT_NEAR(Vector3::Dot(went, way), 1.0f, 0.03f);
        GameObject::Destroy(go);
        Step();
    }
}

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheirCountsOverACycle) {
    GameObject* go = Make("sparks");
    auto* ps = MakeBurst(go, 4, 0);
    ps->main.duration = 1;
    ps->emission.rateOverTime = 30;
    // The second burst also gives a repeat count and an interval: 7 particles, three times, 0.1 s
    // apart. The particles live 10 s, so none dies during the test and the count is the total
    // emitted so far.
    ps->emission.bursts = {{0.0f, 4}, {0.5f, 7, 3, 0.1f}};
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 4);  // the start's burst at once
    Advance(0.45f);
    // The rate gives 30 * 0.45 = 13.5 particles, hence the tolerance of one.
    EXPECT_NEAR(ps->particleCount(), 4 + 13, 1);
    Advance(0.3f);  // 0.75 s: the three bursts at 0.5, 0.6 and 0.7 have fired
    EXPECT_NEAR(ps->particleCount(), 4 + 21 + 21, 1);
    Advance(0.5f);  // the cycle is over: nothing more
    // A whole cycle gives 4 from the first burst, 30 from the rate and 3 * 7 = 21 from the second,
    // 55 in all.
    EXPECT_NEAR(ps->particleCount(), 4 + 30 + 21, 1);
    EXPECT_FALSE(ps->isEmitting());

    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    // The same cycle would emit 55 again, so a count of 10 shows that the limit holds for bursts
    // and rate together.
    ps->main.maxParticles = 10;
    ps->Play();
    Advance(1);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndFallWithGravity) {
    GameObject* go = Make("smoke");
    auto* ps = MakeBurst(go, 3, 0, 1.0f);
    // The start speed is 0, so gravity alone moves the particles; the negative factor turns it
    // upwards, and after 0.9 s they are about 1.99 m up.
    ps->main.gravityModifier = -0.5f;  // rises
    ps->Play();
    Advance(0.9f);
    ASSERT_EQ(ps->particleCount(), 3);
    // v = -g * 0.5 * t, so y = 0.5 * 9.81 * 0.5 * t^2 (the steps land within a few centimetres).
    EXPECT_NEAR(ps->particles()[0].position.y, 0.5f * 9.81f * 0.5f * 0.81f, 0.05f);
    // This makes 1.1 s, past the lifetime of 1 s.
    Advance(0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, EachShapeEmitsFromItsVolumeOrSurfaceTheWayItFaces) {
    GameObject* cubeObject = Make("cube");
    auto* cube = cubeObject->AddComponent<MeshRenderer>();
    cube->shape = PrimitiveShape::Cube;
    struct Case {
        const char* what;
        ParticleSystem::ShapeType type;
        Vector3 scale;
        // Whether a particle's start and way are right for the shape.
        bool (*fits)(const Vector3& at, const Vector3& way);
    };
    // All cases share a radius of 2, an angle of 30 degrees and the cube mesh, and each check uses
    // what matters to its shape. The box's scale is its full size, so its limits are half of it:
    // 1, 0.5 and 2. The small excess in each limit is for rounding.
    const Case cases[] = {
        {"a box: inside it, along +z", ParticleSystem::ShapeType::Box, {2, 1, 4},
         [](const Vector3& at, const Vector3& way) {
             return std::fabs(at.x) <= 1.001f && std::fabs(at.y) <= 0.501f && std::fabs(at.z) <= 2.001f &&
                    way == Vector3::forward();
         }},
        {"a sphere: inside it, outwards", ParticleSystem::ShapeType::Sphere, {1, 1, 1},
         [](const Vector3& at, const Vector3& way) {
             return at.magnitude() <= 2.001f && Vector3::Dot(at.normalized(), way) > 0.999f;
         }},
        {"a cone: on its base, within its angle", ParticleSystem::ShapeType::Cone, {1, 1, 1},
         [](const Vector3& at, const Vector3& way) {
             return std::fabs(at.z) < 1e-4f && Vector3(at.x, at.y, 0).magnitude() <= 2.001f &&
                    Vector3::Angle(way, Vector3::forward()) <= 30.01f;
         }},
        {"a scaled cube mesh: on its faces, out of them", ParticleSystem::ShapeType::Mesh, {2, 2, 2},
         [](const Vector3& at, const Vector3& way) {
             // On the face of the unit cube doubled, along that face's outward axis.
             const float most = std::max({std::fabs(at.x), std::fabs(at.y), std::fabs(at.z)});
             // Only the coordinate of largest size is kept. The doubled cube's faces lie 1 from
             // its centre, so that leaves a vector of length 1 pointing straight out of the face,
             // which can be compared with the particle's way. A start on an edge, where two are
             // equal, counts for x before y.
             const Vector3 face = std::fabs(at.x) == most ? Vector3{at.x, 0, 0}
                                  : std::fabs(at.y) == most ? Vector3{0, at.y, 0} : Vector3{0, 0, at.z};
             return std::fabs(most - 1.0f) < 1e-3f && Vector3::Dot(face, way) > 0.999f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Make("emitter");
        // The speed must not be 0, as a particle's way is read from its velocity.
        auto* ps = MakeBurst(go, 200, 1, 10);
        ps->shape.enabled = true;
        ps->shape.shapeType = c.type;
        ps->shape.scale = c.scale;
        ps->shape.radius = 2;
        ps->shape.angle = 30;
        ps->shape.mesh = ParticleSystem::MeshOf(*cube);
        ps->Play();
        // The burst comes out within Play, and no step has run since, so the positions read below
        // are still the starting points.
        ASSERT_EQ(ps->particleCount(), 200);
        int fitting = 0;
        for (const auto& p : ps->particles()) fitting += c.fits(p.position, p.velocity.normalized()) ? 1 : 0;
        // Counting the fits gives one failure per shape, with the number that went wrong, instead
        // of up to 200 messages.
        EXPECT_EQ(fitting, 200);
        GameObject::Destroy(go);
        Step();
    }
}

TEST_F(ParticleSystemTest, SizeAndColourChangeOverALife) {
    GameObject* go = Make("flame");
    auto* ps = MakeBurst(go, 1, 0, 2.0f);
    ps->main.startSize = 0.4f;
    ps->main.startColor = {1, 1, 1, 0.8f};
    ps->sizeOverLifetime.enabled = true;
    // Keys run over the share of the life that has passed, and their value multiplies the start
    // size. At age 0.5 of 2 s the share is 0.25, halfway between 0.5 and 1: 0.75 * 0.4 = 0.3.
    ps->sizeOverLifetime.keys = {{0, 0.5f}, {0.5f, 1}, {1, 0}};
    ps->colorOverLifetime.enabled = true;
    // The colour is multiplied in the same way. At a share of 0.25 the alpha key is 0.75, times
    // the start's 0.8 gives 0.6. Red is 1 in both keys, so it is not checked below.
    ps->colorOverLifetime.keys = {{0, {1, 1, 0.5f, 1}}, {1, {1, 0, 0, 0}}};
    ps->Play();
    struct Case {
        float age, size;
        Color colour;
    };
    const Case cases[] = {
        {0, 0.2f, {1, 1, 0.5f, 0.8f}}, {0.5f, 0.3f, {1, 0.75f, 0.375f, 0.6f}}, {1, 0.4f, {1, 0.5f, 0.25f, 0.4f}},
        {1.5f, 0.2f, {1, 0.25f, 0.125f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        // A copy is aged by hand rather than by stepping the world, so the ages are exact and the
        // system's own particle stays as it was.
        ParticleSystem::Particle p = ps->particles()[0];
        p.age = c.age;
        EXPECT_NEAR(ps->CurrentSize(p), c.size, 1e-4f);
        const Color got = ps->CurrentColor(p);
        EXPECT_NEAR(got.g, c.colour.g, 1e-4f);
        EXPECT_NEAR(got.b, c.colour.b, 1e-4f);
        EXPECT_NEAR(got.a, c.colour.a, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, TheAttractionPullsParticlesBackToTheSystem) {
    GameObject* go = Make("charge");
    auto* ps = MakeBurst(go, 1, 2, 10);
    ps->Play();
    Advance(0.5f);
    // At 2 m/s it is about 1 m out by now. Without a pull, the next half second would take it
    // another metre; ending less than 0.5 m beyond this point, with its velocity reversed, shows
    // that it was drawn back.
    const float away = ps->particles()[0].position.z;
    ps->attraction.enabled = true;
    ps->attraction.strength = 8;
    Advance(0.5f);
    EXPECT_LT(ps->particles()[0].velocity.z, 0.0f);
    EXPECT_LT(ps->particles()[0].position.z, away + 0.5f);
}

}  // namespace
