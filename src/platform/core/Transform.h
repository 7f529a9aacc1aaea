/*
 * Declares the node of the scene tree, holding local placement plus links to the parent and
 * children. World getters derive from the local fields and the parent's world values, and world
 * setters convert back to local. Since nothing is cached, a local field can be written directly
 * and the next world read reflects it, at a cost that grows with depth.
 */
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class GameObject;

// Self turns a movement or rotation with the object's current orientation; World takes it along
// the scene axes.
enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent. World values are computed
// through the parent chain on every read.
class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition;
    Quaternion localRotation;
    // Starts at one rather than zero, because a zero scale would collapse each child point onto
    // this object's position.
    Vector3 localScale = Vector3::one();

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation = Quaternion::Euler(e); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vector3::up());
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Directions take rotation only: neither position nor scale affects them, so length is kept by
    // a unit rotation.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // An index out of range, negative ones included, throws std::out_of_range through at().
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Refers to the live list. Calling SetParent on a child while looping over it changes the
    // vector and invalidates the iterators, so loop over a copy.
    const std::vector<Transform*>& children() const { return children_; }
    // The direct child with this name, or a path "a/b" of names.
    Transform* Find(std::string_view path) const;
    Transform* root();
    // Also true for the object itself, which SetParent relies on when it rejects loops.
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    // SetParent changes this list together with the child's parent_; new children go to the end.
    std::vector<Transform*> children_;
};
