#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// A piece of behaviour or data on a scene object. The engine calls the lifecycle operations below;
// a component that does not override Update, LateUpdate or FixedUpdate is never called for them
// (AddComponent sees it from the type; failing that, the base version takes it off the list the
// first time it runs).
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
    // Whether OnTriggerStay may do anything: false for a component whose class does not override it.
    bool takesTriggerStay() const { return (wants_ & kTriggerStay) != 0; }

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

    // Physics messages, sent to every component of the objects involved. OnTriggerStay, sent at every step of an
    // overlap, is left out for a component that does not override it (seen as for Update).
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) { wants_ &= ~kTriggerStay; }
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}
    // A particle of a particle system on this object hit a collider of `other` (once for each hit).
    virtual void OnParticleCollision(GameObject* other) {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRoster;
    static constexpr unsigned kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kTriggerStay = 8;

    // True when T (or a class between it and Component) declares its own version of the phase. An
    // override that T hides (private) cannot be seen from here and counts as one.
    template <class T>
    static constexpr unsigned PhasesOf() {
        using Phase = void (Component::*)();
        using Stay = void (Component::*)(Collider*);
        unsigned w = kUpdate | kLateUpdate | kFixedUpdate | kTriggerStay;
        if constexpr (requires { &T::Update; })
            if constexpr (std::is_same_v<decltype(&T::Update), Phase>) w &= ~kUpdate;
        if constexpr (requires { &T::LateUpdate; })
            if constexpr (std::is_same_v<decltype(&T::LateUpdate), Phase>) w &= ~kLateUpdate;
        if constexpr (requires { &T::FixedUpdate; })
            if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Phase>) w &= ~kFixedUpdate;
        if constexpr (requires { &T::OnTriggerStay; })
            if constexpr (std::is_same_v<decltype(&T::OnTriggerStay), Stay>) w &= ~kTriggerStay;
        return w;
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;    // waiting in the engine's list of Starts to run
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool registered_ = false;     // on the engine's per-frame lists
    bool tornDown_ = false;       // OnDisable/OnDestroy ran for its destruction; only freeing is left
    unsigned wants_ = kUpdate | kLateUpdate | kFixedUpdate | kTriggerStay;

    // The roster its class names (`using Roster = ...;`), -1 for none; its place in it while listed.
    template <class T>
    static int RosterSlotOf() {
        static const int slot = NextRosterSlot();
        return slot;
    }
    static int NextRosterSlot();
    int rosterSlot_ = -1;
    int rosterIndex_ = -1;
    uint64_t order_ = 0;  // when it was added to its object: components come in this order there
};
