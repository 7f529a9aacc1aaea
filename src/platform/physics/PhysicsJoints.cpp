// Joints: hinges and character joints made into Bullet constraints once both their bodies are in the world.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Mathf.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/detail/PhysicsWorldImpl.h"

// Keeps a JointState for each registered joint and turns it into a Bullet hinge or cone-twist
// constraint. AddJoint only files the joint and marks the world dirty; BuildJoint makes the
// constraint, and calling it again rebuilds only if the settings differ from the copies in the
// JointState. While the joint is inactive or a body it needs is not registered here, BuildJoint
// returns without one and can be called again later. RemoveJoint and rebuilding both go through
// DestroyConstraint.
void PhysicsWorld::Impl::AddJoint(Joint* j) {
    if (PhysicsAccess::State(*j)) return;
    auto js = std::make_unique<JointState>();
    js->joint = j;
    js->life = j->lifeToken();
    js->world = this;
    PhysicsAccess::State(*j) = js.get();
    joints.push_back(std::move(js));
    dirty = true;
}

// The joint may be gone already, so its back pointer is cleared only while its life token says
// alive. The erase frees js, which is invalid afterwards.
void PhysicsWorld::Impl::RemoveJoint(JointState* js) {
    DestroyConstraint(*js);
    if (js->life->alive) PhysicsAccess::State(*js->joint) = nullptr;
    std::erase_if(joints, [js](auto& p) { return p.get() == js; });
}

void PhysicsWorld::Impl::DestroyConstraint(JointState& js) {
    if (!js.constraint) return;
    // Bullet's world holds a plain pointer, so the constraint has to leave it before being freed.
    world.removeConstraint(js.constraint.get());
    js.constraint.reset();
    js.a = js.b = nullptr;
}

void PhysicsWorld::Impl::BuildJoint(JointState& js) {
    Joint& j = *js.joint;
    auto* hinge = dynamic_cast<HingeJoint*>(&j);
    auto* cone = dynamic_cast<CharacterJoint*>(&j);
    float limits[4] = {0, 0, 0, 0};
    bool useLimits = false;
    Vector3 swing;
    if (hinge) {
        useLimits = hinge->useLimits;
        limits[0] = hinge->minLimit;
        limits[1] = hinge->maxLimit;
    } else if (cone) {
        swing = cone->swingAxis;
        limits[0] = cone->lowTwistLimit;
        limits[1] = cone->highTwistLimit;
        limits[2] = cone->swing1Limit;
        limits[3] = cone->swing2Limit;
    }
    if (js.constraint) {
        bool same = js.connected == j.connectedBody && js.anchor == j.anchor && js.axis == j.axis &&
                    js.swingAxis == swing && js.useLimits == useLimits &&
                    std::equal(std::begin(limits), std::end(limits), std::begin(js.limits));
        if (same) return;
        DestroyConstraint(js);
    }
    if (!js.joint->isActiveAndEnabled()) return;
    Rigidbody* own = j.gameObject()->GetComponent<Rigidbody>();
    BodyState* a = own ? PhysicsAccess::State(*own) : nullptr;
    if (!a || a->world != this) return;  // waits for its body
    BodyState* b = nullptr;
    if (j.connectedBody) {
        b = BodyOf(j.connectedBody);  // only a body registered here: a destroyed one is never dereferenced
        if (!b || b == a) return;
    }
    js.connected = j.connectedBody;
    js.anchor = j.anchor;
    js.axis = j.axis;
    js.swingAxis = swing;
    js.useLimits = useLimits;
    std::copy(std::begin(limits), std::end(limits), std::begin(js.limits));

    const Transform& ta = own->transform();
    // Body poses carry no scale, so the anchor is scaled beforehand: (0,1,0) at scale 2 becomes
    // (0,2,0).
    Vector3 pivotA = Vector3::Scale(j.anchor, ta.lossyScale());
    Vector3 axisA = j.axis.normalized();
    // A unit axis has squared length 1, so less than 0.5 means the axis had no direction; local X
    // is used then.
    if (axisA.sqrMagnitude() < 0.5f) axisA = Vector3::right();
    btTransform poseA = a->rigid()->getWorldTransform();
    btVector3 worldPivot = poseA * ToBt(pivotA);
    btVector3 worldAxis = poseA.getBasis() * ToBt(axisA);
    btTransform poseB = b ? b->rigid()->getWorldTransform() : btTransform::getIdentity();
    // The pivot and axis are carried over through the present poses, so both sides of the joint
    // coincide at the moment it is built.
    btVector3 pivotB = poseB.inverse() * worldPivot;
    btVector3 axisB = poseB.getBasis().transpose() * worldAxis;

    if (hinge) {
        std::unique_ptr<btHingeConstraint> h;
        if (b) h = std::make_unique<btHingeConstraint>(*a->rigid(), *b->rigid(), ToBt(pivotA), pivotB, ToBt(axisA), axisB);
        else h = std::make_unique<btHingeConstraint>(*a->rigid(), ToBt(pivotA), ToBt(axisA));
        if (useLimits) h->setLimit(limits[0] * Mathf::Deg2Rad, limits[1] * Mathf::Deg2Rad);
        js.constraint = std::move(h);
    } else {
        // Frame: X twists about the axis, Y is the swing axis made square to it.
        btVector3 x = ToBt(axisA);
        btVector3 y = ToBt(swing.normalized());
        y = y - x * x.dot(y);
        // A swing axis of (1,1,0) against x = (1,0,0) leaves only its Y part. If it is parallel to
        // x nothing is left, and a world axis not close to x supplies a perpendicular instead.
        if (y.length2() < 1e-6f) y = x.cross(std::fabs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
        y.normalize();
        btVector3 z = x.cross(y);
        // The constructor reads row by row, so x, y and z end up as the columns.
        btMatrix3x3 basisA(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
        btTransform frameA(basisA, ToBt(pivotA));
        btTransform frameB = poseB.inverse() * (poseA * frameA);
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) c = std::make_unique<btConeTwistConstraint>(*a->rigid(), *b->rigid(), frameA, frameB);
        else c = std::make_unique<btConeTwistConstraint>(*a->rigid(), frameA);
        // The cone-twist constraint has one twist limit for both directions, so the larger side is
        // used: -20 and 70 allow 70 either way. Each limit is at least 1 degree.
        float twist = std::max(std::fabs(limits[0]), std::fabs(limits[1]));
        c->setLimit(std::max(limits[2], 1.0f) * Mathf::Deg2Rad, std::max(limits[3], 1.0f) * Mathf::Deg2Rad,
                    std::max(twist, 1.0f) * Mathf::Deg2Rad);
        js.constraint = std::move(c);
    }
    js.a = a;
    js.b = b;
    // The flag turns off collisions between the two joined bodies.
    world.addConstraint(js.constraint.get(), true);
    a->rigid()->activate(true);
    if (b) b->rigid()->activate(true);
}

