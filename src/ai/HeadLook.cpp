/*
 * Turns each bone chain toward a point that the derived class names every frame. Start stores each
 * chain's look and up directions in the space of its first bone's parent, with its length and
 * start pose, and LateUpdate relies on all of these. Bend then measures the sideways and vertical
 * angles to the target, eases the angles kept in the segment toward them and spreads the resulting
 * turn over the bones. Around that pass, LateUpdate notes where the held joints point and
 * afterwards turns them back by their own weight.
 */
#include "ai/HeadLook.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {

float Sign(float x) { return x >= 0 ? 1.0f : -1.0f; }

Vector3 Project(const Vector3& v, const Vector3& onto) {
    const float sq = Vector3::Dot(onto, onto);
    // A vanishing axis yields zero instead of a division by almost nothing, so flattening against
    // it leaves the vector unchanged.
    return sq < 1e-12f ? Vector3::zero() : onto * (Vector3::Dot(v, onto) / sq);
}

Quaternion ParentRotation(const Transform& t) { return t.parent() ? t.parent()->rotation() : Quaternion::identity(); }

// `v` made perpendicular to `normal` (normalised) and normalised.
Vector3 OrthoNormal(const Vector3& normal, const Vector3& v) {
    const Vector3 n = normal.normalized();
    return (v - n * Vector3::Dot(v, n)).normalized();
}

// The rotation taking direction `from` to direction `to`.
Quaternion FromTo(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos has no
    // result.
    const float d = Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    Vector3 axis = Vector3::Cross(a, b);
    // Parallel directions have no cross product to turn about. Equal ones need no turn; opposite
    // ones may use any perpendicular axis, and the test on a.x avoids crossing with a parallel
    // vector. From (1,0,0) to (-1,0,0) it crosses with up and turns 180 degrees about z.
    if (axis.magnitude() < 1e-6f) {
        if (d > 0) return Quaternion::identity();
        axis = Vector3::Cross(a, std::fabs(a.x) < 0.9f ? Vector3::right() : Vector3::up());
    }
    return Quaternion::AngleAxis(std::acos(d) * Mathf::Rad2Deg, axis.normalized());
}

// Slerp between two directions, clamped.
Vector3 SlerpDirection(const Vector3& a, const Vector3& b, float t) {
    // A zero vector has no direction to rotate from or to, so the blend is linear here.
    if (a.magnitude() < 1e-6f || b.magnitude() < 1e-6f) return Vector3::Lerp(a, b, t);
    const Quaternion turn = Quaternion::Slerp(Quaternion::identity(), FromTo(a, b), Mathf::Clamp01(t));
    return (turn * a.normalized()) * Mathf::Lerp(a.magnitude(), b.magnitude(), t);
}

Vector3 FirstChildDirection(const Transform& joint) {
    if (joint.childCount() == 0) return Vector3::zero();
    return joint.GetChild(0)->position() - joint.position();
}

}  // namespace

// Ignores the first thresholdAngleDifference degrees and scales the rest, but bends further if
// more than maxAngleDifference would be left over. With threshold 10, multiplier 0.5, maximum
// difference 60 and a wide bending limit, 50 gives 20, while 120 gives 60 because the scaled 55
// falls short. The sign follows the angle, and a negative multiplier reverses it.
float BendingSegment::BendFor(float a) const {
    const float t = std::max(0.0f, std::fabs(a) - thresholdAngleDifference);
    const float b = std::max(t * std::fabs(bendingMultiplier), std::fabs(a) - maxAngleDifference) * Sign(a) *
                    Sign(bendingMultiplier);
    return Mathf::Clamp(b, -maxBendingAngle, maxBendingAngle);
}

float HeadLook::AngleAroundAxis(const Vector3& dirA, const Vector3& dirB, const Vector3& axis) {
    const Vector3 a = dirA - Project(dirA, axis);
    const Vector3 b = dirB - Project(dirB, axis);
    const float angle = Vector3::Angle(a, b);
    // The cross product points along the axis for a positive turn: from (0,0,1) to (1,0,0) about
    // (0,1,0) is +90, and the reverse is -90.
    return Vector3::Dot(axis, Vector3::Cross(a, b)) < 0 ? -angle : angle;
}

void HeadLook::Start() {
    Setup();
    if (!rootNode) rootNode = gameObject();
    for (BendingSegment& s : segments) {
        if (!s.firstTransform || !s.lastTransform) continue;
        // Expressed relative to the first bone's parent, the reference directions follow the body
        // as the animation moves it.
        const Quaternion toParent =
            Quaternion::Inverse(ParentRotation(s.firstTransform->transform())) * rootNode->transform().rotation();
        s.referenceLookDir = toParent * headLookVector.normalized();
        s.referenceUpDir = toParent * headUpVector.normalized();
        s.angleH = s.angleV = 0.0f;
        s.dirUp = s.referenceUpDir;
        s.chainLength = 1;
        const Transform* first = &s.firstTransform->transform();
        // Counts from the last bone up to the first, both included: a neck with a head directly
        // below it gives 2, and a single bone used as both ends gives 1.
        for (const Transform* t = &s.lastTransform->transform(); t != first && t->parent(); t = t->parent())
            ++s.chainLength;
        s.origRotations.assign(static_cast<size_t>(s.chainLength), Quaternion::identity());
        const Transform* t = &s.lastTransform->transform();
        // Filled from the back, so index 0 is the first bone; Bend restores the pose in the same
        // order.
        for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent()) s.origRotations[static_cast<size_t>(i)] = t->localRotation;
    }
    // LateUpdate writes this by index, so nonAffectedJoints must not grow after Start.
    heldDirections_.assign(nonAffectedJoints.size(), Vector3::zero());
}

void HeadLook::LateUpdate() {
    Vector3 point;
    if (!TargetThisFrame(point)) return;
    target = point;
    const float dt = Time::deltaTime();
    // These directions have to be read before any chain bends, since they record the animated
    // pose.
    for (size_t i = 0; i < nonAffectedJoints.size(); ++i)
        heldDirections_[i] = nonAffectedJoints[i].joint ? FirstChildDirection(nonAffectedJoints[i].joint->transform())
                                                        : Vector3::zero();
    for (BendingSegment& s : segments)
        if (s.firstTransform && s.lastTransform && s.chainLength > 0) Bend(s, dt);
    for (size_t i = 0; i < nonAffectedJoints.size(); ++i) {
        const NonAffectedJoints& held = nonAffectedJoints[i];
        if (!held.joint || held.joint->transform().childCount() == 0) continue;
        Transform& joint = held.joint->transform();
        const Vector3 now = FirstChildDirection(joint);
        // Effect 0 gives the joint its direction from before the bend, 1 leaves it as bent.
        const Vector3 mixed = SlerpDirection(heldDirections_[i], now, held.effect);
        joint.SetRotation(FromTo(now, mixed) * joint.rotation());
    }
}

void HeadLook::Bend(BendingSegment& s, float dt) {
    Transform& last = s.lastTransform->transform();
    // The turn below is added to the bones' current rotation, so bones that no clip poses anew
    // each frame would keep turning without this reset.
    if (overrideAnimation) {
        Transform* t = &last;
        for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent())
            t->localRotation = s.origRotations[static_cast<size_t>(i)];
    }
    const Quaternion r = ParentRotation(s.firstTransform->transform());
    const Vector3 goal = Quaternion::Inverse(r) * (target - last.position()).normalized();
    const float h = AngleAroundAxis(s.referenceLookDir, goal, s.referenceUpDir);
    const Vector3 right = Vector3::Cross(s.referenceUpDir, goal);
    const Vector3 flat = goal - Project(goal, s.referenceUpDir);
    // Measured from the flattened goal up or down to the goal itself; a goal above the horizontal
    // gives a negative angle.
    const float v = AngleAroundAxis(flat, goal, right);
    // Each frame covers a part of the remaining angle: with dt 0.02 and responsiveness 5 it is a
    // tenth.
    s.angleH = Mathf::Lerp(s.angleH, s.BendFor(h), dt * s.responsiveness);
    s.angleV = Mathf::Lerp(s.angleV, s.BendFor(v), dt * s.responsiveness);

    const Vector3 rightRef = Vector3::Cross(s.referenceUpDir, s.referenceLookDir);
    const Vector3 look = Quaternion::AngleAxis(s.angleH, s.referenceUpDir) *
                         (Quaternion::AngleAxis(s.angleV, rightRef) * s.referenceLookDir);
    const Vector3 up = OrthoNormal(look, s.referenceUpDir);
    // The up direction eases over several frames to soften sudden rolls; the blend is no longer
    // exactly perpendicular to the look, hence the second OrthoNormal.
    s.dirUp = OrthoNormal(look, SlerpDirection(s.dirUp, up, dt * 5.0f));

    // The world-space turn that takes the reference orientation to the bent one.
    const Quaternion q = (r * Quaternion::LookRotation(look, s.dirUp)) *
                         Quaternion::Inverse(r * Quaternion::LookRotation(s.referenceLookDir, s.referenceUpDir));
    // Every bone gets an equal share, and a parent's turn carries its children along: 40 degrees
    // over two bones at effect 1 turns each by 20, and the last one ends up at 40.
    const Quaternion share = Quaternion::Slerp(Quaternion::identity(), q, effect / static_cast<float>(s.chainLength));
    Transform* t = &last;
    for (int i = 0; i < s.chainLength && t; ++i, t = t->parent()) t->SetRotation(share * t->rotation());
}
