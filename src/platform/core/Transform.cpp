/*
 * Computes world placement by walking up the parent chain, and turns world values back into local
 * ones when they are set. Only local position, rotation and scale are stored, so moving a parent
 * moves its whole branch with no update step. SetParent relinks the tree and can rewrite the local
 * values to hold the world placement. The recursion relies on the chain having no cycle, which
 * SetParent keeps true.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& q) {
    localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scales, then rotates, then moves, and hands the result to the parent. With scale 2, no rotation
// and position (1,0,0), the local point (3,0,0) becomes (7,0,0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation * Vector3::Scale(localScale, local) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first: (7,0,0) in that example gives
// (7-1)/2 = 3 on x.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRotation) * (p - localPosition);
    // A zero scale flattens its axis, so the original coordinate is lost; 0 is returned rather
    // than infinity or NaN.
    auto safe = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safe(p.x, localScale.x), safe(p.y, localScale.y), safe(p.z, localScale.z)};
}

void Transform::Translate(const Vector3& d, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

void Transform::Rotate(const Vector3& e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about world axes.
    // Normalizing stops rounding drift from building up over many turns.
    if (space == Space::Self) localRotation = (localRotation * q).normalized();
    else SetRotation((q * rotation()).normalized());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 d = worldPoint - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses a parent inside this object's own branch, since that would close a loop.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values must be read before the links change, because they depend on the old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    Object::NoteStructureChange();
    if (parent_) parent_->children_.push_back(this);
    // A branch lies in one scene: the child goes with its new parent (and survives loads if it does).
    if (parent_ && parent_->gameObject_->scene() != gameObject_->scene()) parent_->gameObject_->scene()->Adopt(gameObject_);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Under a parent axis of scale 0 no local scale can restore the world one, so the world
        // value is stored as it is.
        auto safe = [](float v, float s) { return s == 0.0f ? v : v / s; };
        localScale = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
    }
    gameObject_->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject()->name == head) {
            if (slash == std::string_view::npos) return c;
            // Siblings may share a name: when the rest of the path is missing under one, the
            // search goes on to the next.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}
