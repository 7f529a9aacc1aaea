/*
 * Walks an agent along navigation mesh paths, one NavigationStep at a time. A step asks for a path
 * when one is due, advances over corners or across a link, offers the result to OnMovementStep,
 * applies it to the controller or the transform, and then checks for arrival. Paths come back
 * later through HandlePath, which accepts an answer only while its serial is current. Path points
 * are feet positions, so the step adds FeetOffset on the way in and takes it off before moving the
 * object.
 */
#include "platform/navigation/NavAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"

#include "platform/physics/CharacterController.h"

namespace {
// A corner closer than this across counts as reached.
constexpr float kCornerTolerance = 0.02f;  // metres

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }
float FlatDistance(const Vector3& a, const Vector3& b) { return Flat(a - b).magnitude(); }
}  // namespace

// Repeats the unregistering of OnDisable, so the system keeps no pointer to a destroyed agent.
NavAgent::~NavAgent() { NavigationSystem::Unregister(this); }

void NavAgent::OnEnable() {
    NavigationSystem::Register(this);
    simulatedPosition_ = transform().position();
}

// The path and the current corner survive, while a link being crossed and a pending request are
// dropped.
void NavAgent::OnDisable() {
    NavigationSystem::Unregister(this);
    CancelCurrentPathRequest();
    link_.active = false;
}

bool NavAgent::HasDestination() const {
    // One infinite or NaN component is enough to count as unset.
    return std::isfinite(destination.x) && std::isfinite(destination.y) && std::isfinite(destination.z);
}

CharacterController* NavAgent::Controller() const {
    // The component lookup is repeated only when the serial moves, as feetPosition and the step
    // come through here often.
    if (controllerSerial_ != Object::structureSerial()) {
        controller_ = gameObject()->GetComponent<CharacterController>();
        controllerSerial_ = Object::structureSerial();
    }
    return controller_;
}

CharacterController* NavAgent::ActiveController() const {
    CharacterController* c = Controller();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

Vector3 NavAgent::FeetOffset() const {
    // Takes a disabled controller too, so the feet don't jump when it is switched off. A centre at
    // 0 with height 1.8 puts them 0.9 below the object's position.
    if (CharacterController* c = Controller())
        return c->center - Vector3::up() * (c->height * 0.5f);
    return Vector3::zero();
}

Vector3 NavAgent::feetPosition() const { return transform().position() + FeetOffset(); }

Vector3 NavAgent::steeringTarget() const {
    if (link_.active) return link_.to;
    if (hasPath_ && corner_ < path_.corners.size()) return path_.corners[corner_];
    return feetPosition();
}

void NavAgent::SetSimulatedPosition(const Vector3& p) {
    simulatedPosition_ = p;
    fallVelocity_ = Vector3::zero();
    transform().SetPosition(p);
}

void NavAgent::SearchPath() {
    // Asked first: a refusal leaves a request already pending as it was.
    if (!OnSearchRequested()) return;
    NavigationSystem* system = NavigationSystem::Current();
    NavMesh* mesh = system ? system->mesh() : nullptr;
    if (!mesh) {
        Log::Debug("NavAgent", "SearchPath: no navigation mesh");
        return;
    }
    if (!HasDestination()) {
        Log::Debug("NavAgent", "SearchPath: no destination");
        return;
    }
    CancelCurrentPathRequest();
    sinceSearch_ = 0;
    std::uint64_t serial = ++searchSerial_;
    // The destination may change while the request waits; this remembers which one the answer
    // belongs to.
    requestedDestination_ = destination;
    pathPending_ = true;
    requestGeneration_ = system->meshGeneration();
    // The agent may be gone by the time the answer comes, so the callback goes through the Ref and
    // checks it.
    Ref<NavAgent> self(this);
    requestId_ = mesh->RequestPath(feetPosition(), destination, [self, serial](const NavPath& p) {
        if (NavAgent* a = self.get()) a->HandlePath(serial, p);
    });
}

void NavAgent::CancelCurrentPathRequest() {
    if (!pathPending_) return;
    NavigationSystem* system = NavigationSystem::Current();
    // A request id means something only to the mesh generation that issued it; after a rebuild
    // there is nothing to cancel there.
    if (system && system->mesh() && system->meshGeneration() == requestGeneration_)
        system->mesh()->CancelPathRequest(requestId_);
    // Makes the serial held by the old callback stale, so HandlePath ignores it even if it still
    // runs.
    ++searchSerial_;
    pathPending_ = false;
    requestId_ = 0;
}

void NavAgent::HandlePath(std::uint64_t serial, const NavPath& p) {
    if (serial != searchSerial_ || !pathPending_) return;
    pathPending_ = false;
    requestId_ = 0;
    path_ = p;
    if (link_.active) {
        // Its corners start behind the agent; the path is asked for again once the link is crossed.
        searchAfterLink_ = true;
    } else if (p.status == NavPath::Status::Complete && !p.corners.empty()) {
        hasPath_ = true;
        // Corner 0 is the path's start, where the agent already stands, so walking begins at
        // corner 1 unless there is only one.
        corner_ = p.corners.size() > 1 ? 1 : 0;
        pathDestination_ = requestedDestination_;
    } else {
        // No way there: stand rather than walk into a cut.
        hasPath_ = false;
        corner_ = 0;
    }
    // Refreshed before the hook, so OnPathComplete sees reachedEndOfPath for the new path.
    UpdateReached();
    OnPathComplete(path_);
}

float NavAgent::RemainingDistance(const Vector3& feet) const {
    if (!hasPath_ || path_.corners.empty()) return 0;
    // corner_ runs one past the end after a link whose far end is the last corner; the distance is
    // then taken to that last corner.
    size_t i = corner_ < path_.corners.size() ? corner_ : path_.corners.size() - 1;
    float d = FlatDistance(feet, path_.corners[i]);
    for (size_t k = i + 1; k < path_.corners.size(); ++k) {
        // A link's length counts in full; a walk on the mesh only across.
        d += path_.linkStart[k - 1] ? Vector3::Distance(path_.corners[k - 1], path_.corners[k])
                                    : FlatDistance(path_.corners[k - 1], path_.corners[k]);
    }
    return d;
}

void NavAgent::UpdateReached() {
    reachedEndOfPath_ = false;
    if (!hasPath_ || link_.active || path_.corners.empty()) return;
    Vector3 feet = feetPosition();
    // Less than a storey apart: the end of a path on the floor above is not reached from below.
    float storey = 1.8f;
    if (NavMesh* mesh = NavigationSystem::CurrentMesh()) storey = mesh->settings().agentHeight;
    reachedEndOfPath_ = RemainingDistance(feet) <= endReachedDistance &&
                        std::fabs(feet.y - path_.corners.back().y) <= storey;
}

void NavAgent::NavigationStep(float dt) {
    if (!isActiveAndEnabled() || dt <= 0) return;
    simulatedPosition_ = transform().position();
    if (pathPending_) {
        // A new mesh (or none) dropped the request without answering it.
        NavigationSystem* system = NavigationSystem::Current();
        if (!system || system->meshGeneration() != requestGeneration_) {
            pathPending_ = false;
            ++searchSerial_;
        }
    }
    // A new destination arms the arrival event again; the same one stays silent until
    // RearmTargetReached.
    if (targetReachedFired_ && !(destination == firedDestination_)) targetReachedFired_ = false;

    sinceSearch_ += dt;
    // The small tolerance absorbs float rounding: ten steps of 0.02 may add up to slightly under
    // 0.2 and would otherwise wait for an eleventh. sinceSearch_ starts infinite, so the first
    // search runs at once.
    if (canSearch && !pathPending_ && !link_.active && HasDestination() && NavigationSystem::CurrentMesh() &&
        (sinceSearch_ + 1e-4f >= repathInterval || searchAfterLink_)) {
        searchAfterLink_ = false;
        // Reset here as well as in SearchPath, so a search refused by the hook waits a full
        // interval before it is tried again.
        sinceSearch_ = 0;
        SearchPath();
    }

    if (canMove) {
        NavMesh* mesh = NavigationSystem::CurrentMesh();
        CharacterController* controller = ActiveController();
        const Vector3 offset = FeetOffset();
        const Vector3 feet = simulatedPosition_ + offset;
        Vector3 nextFeet = feet;
        Vector3 facing;
        float budget = maxSpeed * dt;
        bool onMesh = true;

        if (link_.active) {
            Vector3 d = link_.to - feet;
            float len = d.magnitude();
            // Within reach, the agent is put exactly on the far end and the rest of the budget is
            // not spent. corner_ then moves on to the corner after the link.
            if (len <= budget + kCornerTolerance) {
                nextFeet = link_.to;
                link_.active = false;
                ++corner_;
            } else {
                nextFeet = feet + d / len * budget;
            }
            // A purely vertical link gives no flat direction, so the agent keeps its rotation.
            facing = Flat(d);
            onMesh = false;
        } else if (hasPath_ && !reachedEndOfPath_) {
            Vector3 cur = feet;
            const size_t n = path_.corners.size();
            // Spends the step's distance over as many corners as it covers. With 0.5 m to go and
            // corners 0.2 m and then 1 m further on, it passes the first and walks 0.3 m towards
            // the second.
            while (budget > 0 && corner_ < n) {
                Vector3 c = path_.corners[corner_];
                Vector3 across = Flat(c - cur);
                float dist = across.magnitude();
                bool last = corner_ + 1 >= n;
                if (dist > budget + kCornerTolerance) {
                    cur += across / dist * budget;
                    budget = 0;
                    break;
                }
                cur += across;
                budget -= dist;
                // corner_ stays on the last corner, so steeringTarget still returns it.
                if (last) break;
                // The walk ends at the link's start and the crossing begins in the next step. The
                // far end exists, because the last corner has already left the loop.
                if (path_.linkStart[corner_]) {
                    link_.active = true;
                    link_.to = path_.corners[corner_ + 1];
                    ++corner_;
                    break;
                }
                ++corner_;
            }
            facing = Flat(steeringTarget() - feet);
            // When the next corner is practically underfoot, the direction just walked is used
            // instead.
            if (facing.sqrMagnitude() < 1e-8f) facing = Flat(cur - feet);
            nextFeet = cur;
        }

        if (controller && onMesh) {
            // The walk itself is flat; height comes from the fall, with the controller's collision
            // holding the agent on the ground.
            fallVelocity_ += gravity * dt;
            nextFeet += fallVelocity_ * dt;
        } else if (controller) {
            // Nothing falls while crossing a link, and no speed is carried over to its end.
            fallVelocity_ = Vector3::zero();
        } else if (onMesh && mesh && !(nextFeet == feet)) {
            float h;
            if (mesh->SampleHeight(nextFeet, h)) nextFeet.y = h;
        }

        Vector3 proposedPosition = nextFeet - offset;
        Quaternion current = transform().rotation();
        Quaternion proposedRotation = current;
        if (updateRotation && facing.sqrMagnitude() > 1e-8f)
            proposedRotation = Quaternion::RotateTowards(current, Quaternion::LookRotation(facing), rotationSpeed * dt);

        OnMovementStep(proposedPosition, proposedRotation);
        // The hook may have disabled or deactivated the agent; the proposal is then dropped.
        if (!isActiveAndEnabled()) return;

        if (controller && controller->isActiveAndEnabled()) {
            // Move takes a displacement, measured from where the object is now, since the hook may
            // have moved it.
            controller->Move(proposedPosition - transform().position());
            if (controller->isGrounded() && fallVelocity_.y < 0) fallVelocity_ = Vector3::zero();
        } else {
            transform().SetPosition(proposedPosition);
        }
        if (!(proposedRotation == current)) transform().SetRotation(proposedRotation);
        // Read back, because the controller may have been stopped short of the proposal.
        simulatedPosition_ = transform().position();
    }

    UpdateReached();
    // The path must have been made for the present destination: standing at the end of an old path
    // does not count as arriving at a new one.
    if (reachedEndOfPath_ && !targetReachedFired_ && HasDestination() && pathDestination_ == destination) {
        // Set before the hook, so a RearmTargetReached or a new destination given inside it is not
        // overwritten.
        targetReachedFired_ = true;
        firedDestination_ = destination;
        OnTargetReached();
    }
}
