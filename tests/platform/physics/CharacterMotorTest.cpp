#include "platform/physics/CharacterMotor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"

namespace {
// A world of solid half-spaces, each the far side of a plane, answered exactly: the motor on its own, without
// Bullet.
class HalfSpaces : public CharacterMotor::Surroundings {
public:
    explicit HalfSpaces(const CharacterMotor::Capsule& capsule) : capsule_(capsule) {}

    // Solid behind the plane through `through` that faces `normal`.
    void Add(const Vector3& normal, const Vector3& through, Collider* collider) {
        Vector3 n = normal.normalized();
        planes_.push_back({n, Vector3::Dot(n, through), collider});
    }

    CharacterMotor::Contact Sweep(const Vector3& from, const Vector3& to) override {
        CharacterMotor::Contact best;
        Vector3 d = to - from;
        for (const Plane& p : planes_) {
            float into = -Vector3::Dot(p.normal, d);
            if (into <= 1e-6f) continue;  // moving away or along
            float t = std::max(0.0f, Clearance(p, from)) / into;
            if (t >= best.fraction) continue;
            best = {true, t, Support(p, from + d * t), p.normal, p.collider};
        }
        return best;
    }

    Vector3 Penetration(const Vector3& center) override {
        Vector3 push;
        float deepest = 0;
        for (const Plane& p : planes_)
            if (float c = Clearance(p, center); c < deepest) {
                deepest = c;
                push = p.normal * -c;
            }
        return push;
    }

    Vector3 SurfaceNormal(const CharacterMotor::Contact& on, const Vector3& from, const Vector3& to,
                          const Vector3& fallback) override {
        for (const Plane& p : planes_)
            if (p.collider == on.collider && Side(p, from) >= 0 && Side(p, to) <= 0) return p.normal;
        return fallback;
    }

private:
    struct Plane {
        Vector3 normal;
        float offset;
        Collider* collider;
    };
    static float Side(const Plane& p, const Vector3& at) { return Vector3::Dot(p.normal, at) - p.offset; }
    float Straight() const { return capsule_.halfHeight - capsule_.radius; }
    // How far the capsule centred at `c` is clear of the plane (negative when it cuts in).
    float Clearance(const Plane& p, const Vector3& c) const {
        return Side(p, c) - capsule_.radius - Straight() * std::fabs(p.normal.y);
    }
    // The capsule's point nearest the plane.
    Vector3 Support(const Plane& p, const Vector3& c) const {
        float end = p.normal.y > 0 ? -1.0f : p.normal.y < 0 ? 1.0f : 0.0f;
        return c - p.normal * capsule_.radius + Vector3::up() * (Straight() * end);
    }

    CharacterMotor::Capsule capsule_;
    std::vector<Plane> planes_;
};

class MotorOnPlanes : public ::testing::Test {
protected:
    MotorOnPlanes() : world(capsule) { world.Add(Vector3::up(), Vector3::zero(), &floor); }

    CharacterMotor::Result Move(const Vector3& center, const Vector3& motion) {
        return CharacterMotor(world, capsule).Move(center, motion);
    }

    CharacterMotor::Capsule capsule{0.3f, 0.9f, 0.3f, 45.0f};
    HalfSpaces world;
    BoxCollider floor, wall, slope, ceiling;
    const Vector3 standing{0, 0.91f, 0};  // feet a hair above the floor
};
}  // namespace

TEST_F(MotorOnPlanes, LandsOnTheGroundItFallsOnto) {
    auto r = Move({0, 1.2f, 0}, {0, -0.5f, 0});
    EXPECT_NEAR(r.center.y, 0.9f, 0.02f);
    EXPECT_GE(r.center.y, 0.9f);
    EXPECT_EQ(r.flags, CollisionFlags::Below);
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].collider, &floor);
    EXPECT_NEAR(r.hits[0].normal.y, 1.0f, 1e-4f);
}

TEST_F(MotorOnPlanes, SlidesAlongAWallMetAtAnAngleKeepingItsPaceAlongIt) {
    world.Add({-1, 0, 0}, {1, 0, 0}, &wall);
    auto r = Move(standing, {2, -0.05f, 2});
    EXPECT_NEAR(r.center.x, 1.0f - 0.3f, 0.02f);
    EXPECT_LT(r.center.x, 0.7f);
    EXPECT_NEAR(r.center.z, 2.0f, 0.02f);
    EXPECT_NEAR(r.center.y, 0.9f, 0.02f);
    EXPECT_EQ(r.flags, CollisionFlags::Sides | CollisionFlags::Below);
}

// Each collider once, in the order first touched, with the distance covered by then.
TEST_F(MotorOnPlanes, ReportsEachColliderOnceWithTheDistanceCoveredWhenFirstTouched) {
    world.Add({-1, 0, 0}, {1, 0, 0}, &wall);
    auto r = Move(standing, {2, -0.05f, 0});
    ASSERT_EQ(r.hits.size(), 2u);
    EXPECT_EQ(r.hits[0].collider, &floor);
    EXPECT_LT(r.hits[0].travelled, 0.2f);
    EXPECT_EQ(r.hits[1].collider, &wall);
    EXPECT_NEAR(r.hits[1].travelled, 0.69f, 0.03f);
    EXPECT_NEAR(r.hits[1].normal.x, -1.0f, 1e-4f);
    EXPECT_TRUE(r.hits[1].life && r.hits[1].life->alive);
}

// Without a step offset the slope's plane alone carries the capsule up; with one, a steep slope must still
// refuse the step that would stand it on the slope.
TEST_F(MotorOnPlanes, WalksUpSlopesWithinItsLimitAndStopsAtSteeperOnes) {
    struct Case {
        float degrees, stepOffset;
        bool climbs;
    } cases[] = {{20, 0, true}, {35, 0, true}, {35, 0.3f, true}, {60, 0, false}, {60, 0.3f, false}, {80, 0.3f, false}};
    for (auto& c : cases) {
        float a = c.degrees * Mathf::Deg2Rad;
        CharacterMotor::Capsule shape = capsule;
        shape.stepOffset = c.stepOffset;
        HalfSpaces ramped(shape);
        ramped.Add(Vector3::up(), Vector3::zero(), &floor);
        ramped.Add({-std::sin(a), std::cos(a), 0}, {1, 0, 0}, &slope);  // rises from x 1
        CharacterMotor motor(ramped, shape);
        Vector3 at = standing;
        for (int i = 0; i < 20; ++i) at = motor.Move(at, {0.1f, -0.02f, 0}).center;  // 2 m toward the slope
        float feet = at.y - shape.halfHeight;
        if (c.climbs) {
            EXPECT_GT(at.x, 1.5f) << c.degrees << " " << c.stepOffset;
            EXPECT_GT(feet, 0.2f) << c.degrees << " " << c.stepOffset;
        } else {
            EXPECT_LT(at.x, 1.0f) << c.degrees << " " << c.stepOffset;
            EXPECT_NEAR(feet, 0.0f, 0.02f) << c.degrees << " " << c.stepOffset;
        }
    }
}

TEST_F(MotorOnPlanes, StepsOutOfGroundItWasSunkIntoBeforeMoving) {
    auto r = Move({0, 0.7f, 0}, Vector3::zero());
    EXPECT_GE(r.center.y, 0.9f);
    EXPECT_NEAR(r.center.y, 0.9f, 0.02f);
    EXPECT_EQ(r.flags, CollisionFlags::Below);
}

// A move going up takes no step and touches nothing below; what stops it above is reported.
TEST_F(MotorOnPlanes, AJumpIntoACeilingStopsJustBelowIt) {
    world.Add({0, -1, 0}, {0, 2.5f, 0}, &ceiling);
    auto r = Move(standing, {0.1f, 1.0f, 0});
    EXPECT_NEAR(r.center.y, 2.5f - 0.9f, 0.02f);
    EXPECT_LT(r.center.y, 1.6f);
    EXPECT_EQ(r.flags, CollisionFlags::Above);
    ASSERT_EQ(r.hits.size(), 1u);
    EXPECT_EQ(r.hits[0].collider, &ceiling);
}
