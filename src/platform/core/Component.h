#pragma once
#include <string>

#include "platform/core/Object.h"

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// A piece of behaviour or data on a scene object. The engine calls the lifecycle operations below;
// a component that does not override Update, LateUpdate or FixedUpdate is never called for them.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { wants_ &= ~kFixedUpdate; }
    virtual void Update() { wants_ &= ~kUpdate; }
    virtual void LateUpdate() { wants_ &= ~kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // Physics messages, sent to every component of the objects involved.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool registered_ = false;
    unsigned wants_ = kUpdate | kLateUpdate | kFixedUpdate;
};
