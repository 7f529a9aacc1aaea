#pragma once
#include <memory>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/CharacterController.h"

class Collider;
struct LifeToken;

// How an upright capsule moves through the world, for CharacterController::Move: the motion goes in pieces
// shorter than half the radius, each one up by the step offset, across with sliding along what it meets, then
// down onto the ground. The world is asked through Surroundings, so the same motor runs on Bullet in the game
// and on a world made by hand in tests.
class CharacterMotor {
public:
    // What a sweep of the capsule ran into.
    struct Contact {
        bool hit = false;
        float fraction = 1.0f;  // along the sweep
        Vector3 point, normal;
        Collider* collider = nullptr;
    };

    // The world as the motor sees it.
    class Surroundings {
    public:
        virtual ~Surroundings() = default;
        // The first thing the capsule centred at `from` runs into on its way to `to`; touching a surface while
        // moving away from it or along it is no hit.
        virtual Contact Sweep(const Vector3& from, const Vector3& to) = 0;
        // How far the capsule centred at `center` must move to leave what it overlaps (zero when free).
        virtual Vector3 Penetration(const Vector3& center) = 0;
        // The normal of the hit collider's own surface where a short ray from `from` toward `to` meets it;
        // `fallback` when the ray misses.
        virtual Vector3 SurfaceNormal(const Contact& on, const Vector3& from, const Vector3& to,
                                      const Vector3& fallback) = 0;
    };

    // The capsule in world units.
    struct Capsule {
        float radius = 0.5f;
        float halfHeight = 1.0f;   // centre to the bottom of the rounded end
        float stepOffset = 0.3f;   // highest ledge climbed, metres; kept within the capsule's height
        float slopeLimit = 45.0f;  // steepest slope walked up, degrees
    };

    // A collider touched during a move, once each, with how far the capsule had gone (metres) when it was.
    struct Hit {
        Collider* collider = nullptr;
        std::shared_ptr<LifeToken> life;
        Vector3 point, normal;
        float travelled = 0;
    };

    struct Result {
        Vector3 center;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<Hit> hits;
    };

    CharacterMotor(Surroundings& world, const Capsule& capsule);

    // Moves the capsule centred at `center` by `motion` (metres, world space).
    Result Move(const Vector3& center, const Vector3& motion);

private:
    // One try at a piece of the move.
    struct Piece {
        Vector3 end;
        CollisionFlags flags = CollisionFlags::None;
        std::vector<Contact> found;
        // The step put it where it may not stand: on ground too steep, or on an edge higher than the step offset.
        bool refused = false;
    };

    // Something moved into the capsule (a door, a height change): it steps out of it first.
    Vector3 Depenetrate(Vector3 center);
    int PieceCount(const Vector3& motion) const;
    // Up by `stepUp` (and any upward motion), across with sliding, then down by the step and any downward motion.
    Piece Attempt(const Vector3& from, const Vector3& motion, float stepUp);
    // Returns how far the capsule rose.
    float Rise(Piece& piece, float height, bool movingUp);
    void Slide(Piece& piece, const Vector3& across);
    // A slope low on the capsule is walked up along its plane; anything else (walls, and the edges of ledges,
    // which the rounded bottom would otherwise ride up) stops the move like a vertical wall.
    bool WalksUp(const Contact& contact, const Vector3& center);
    void Settle(Piece& piece, float down, float feetBefore, float stepUp);
    // The slope of the ground under a contact: the capsule's own contact normal tilts on an edge.
    Vector3 GroundNormal(const Contact& contact);
    static void Record(std::vector<Hit>& hits, const Contact& contact, float travelled);

    Surroundings& world_;
    float radius_, halfHeight_, step_, cosSlope_;
};
