#pragma once
#include <cstdint>
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavPath.h"

class CharacterController;

// A walker that follows paths over the navigation mesh: the nuns, the children, the chickens.
// While `canSearch` is on it asks for a path to `destination` every `repathInterval`; while
// `canMove` is on it walks the path at up to `maxSpeed`, turning at `rotationSpeed`, once per
// navigation step (the engine's fixed step). With an enabled CharacterController on its object it
// moves the controller, under `gravity`; otherwise it moves its transform and keeps its feet on the
// mesh. Off-mesh links (ladders) on the path are crossed in a straight line at `maxSpeed`.
//
// Game agents derive from it and override the hooks; each runs after the agent's own handling.
class NavAgent : public Behaviour {
public:
    static constexpr float kNoDestination = std::numeric_limits<float>::infinity();

    ~NavAgent() override;

    // Tuning.
    float maxSpeed = 1.0f;            // metres per second
    float rotationSpeed = 360.0f;     // turn rate, degrees per second
    float endReachedDistance = 0.2f;  // metres left along the path that count as arrived
    float repathInterval = 0.2f;      // seconds of game time between searches while canSearch
    bool canSearch = true;
    bool canMove = true;
    bool updateRotation = true;            // turn to face the way it walks
    Vector3 gravity{0.0f, -9.81f, 0.0f};   // metres per second squared; only with a controller
    // Where to go; unset (infinite) until given, and no search runs while it is unset.
    Vector3 destination{kNoDestination, kNoDestination, kNoDestination};

    // Asks for a path to the destination now (through OnSearchRequested); the answer comes in a
    // later navigation step. A request still pending is replaced.
    void SearchPath();
    // Drops the pending request: no OnPathComplete for it.
    void CancelCurrentPathRequest();
    // A new walk to the same destination: OnTargetReached comes again at its end.
    void RearmTargetReached() { targetReachedFired_ = false; }

    bool pathPending() const { return pathPending_; }
    bool hasPath() const { return hasPath_; }
    // At the end of the current path: within endReachedDistance of its last corner.
    bool reachedEndOfPath() const { return reachedEndOfPath_; }
    bool traversingLink() const { return link_.active; }
    // The latest completed search, followed or not.
    const NavPath& path() const { return path_; }
    // The corner being walked to; the feet position when there is none.
    Vector3 steeringTarget() const;
    // The bottom of the controller's capsule, or the object's position without a controller.
    Vector3 feetPosition() const;
    // Where the agent takes itself to be for this step: the object's position at the start of the
    // step. Setting it places the object there at once (and stops any fall).
    Vector3 simulatedPosition() const { return simulatedPosition_; }
    void SetSimulatedPosition(const Vector3& p);
    bool HasDestination() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Before each search, automatic or asked for; return false to skip it.
    virtual bool OnSearchRequested() { return true; }
    // After each completed search, successful or not, once the agent has taken the new path.
    virtual void OnPathComplete(const NavPath& path) {}
    // Each movement step while canMove, after the agent has proposed where to be and how to face;
    // the proposal may be changed here before it is applied. Setting proposedPosition to
    // simulatedPosition() and proposedRotation to the current rotation holds the agent still.
    virtual void OnMovementStep(Vector3& proposedPosition, Quaternion& proposedRotation) {}
    // Once per arrival at the destination; again only after the destination changes.
    virtual void OnTargetReached() {}

private:
    friend class NavigationSystem;
    struct LinkCrossing {
        bool active = false;
        Vector3 to;  // feet target: the link's far end
    };

    // Once per navigation step (fixed step), in seconds.
    void NavigationStep(float dt);
    void HandlePath(std::uint64_t serial, const NavPath& p);
    void UpdateReached();
    float RemainingDistance(const Vector3& feet) const;
    Vector3 FeetOffset() const;
    CharacterController* ActiveController() const;
    // The object's first character controller, looked for again only once the objects' make-up has changed.
    CharacterController* Controller() const;

    NavPath path_;
    bool hasPath_ = false;
    size_t corner_ = 0;
    Vector3 pathDestination_;
    bool pathPending_ = false;
    int requestId_ = 0;
    std::uint64_t requestGeneration_ = 0;  // the mesh the request waits in
    std::uint64_t searchSerial_ = 0;
    Vector3 requestedDestination_;
    float sinceSearch_ = std::numeric_limits<float>::infinity();
    bool reachedEndOfPath_ = false;
    bool targetReachedFired_ = false;
    Vector3 firedDestination_;
    LinkCrossing link_;
    bool searchAfterLink_ = false;
    Vector3 simulatedPosition_;
    Vector3 fallVelocity_;
    mutable CharacterController* controller_ = nullptr;
    mutable std::uint64_t controllerSerial_ = 0;  // Object::structureSerial() when it was looked for (0: never)
};
