#pragma once
#include <cstdint>
#include <memory>
#include <string>

class GameObject;
class Component;

// Liveness shared by an engine object and every Ref to it; cleared when the object is really destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of scene objects and components: the part of their life that handles can see.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Destroys the object (with its children) at the end of this frame, or once `delay` seconds of
    // scaled time have passed. Until then it stays usable; afterwards every Ref to it reads null.
    static void Destroy(GameObject* go, float delay = 0.0f);
    // Destroys one component at the end of this frame.
    static void Destroy(Component* c);
    // Moves the object's whole branch (from its root) into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* go);

    // Counts the changes of how the objects are made and hang together: a component added, an object or a
    // component going, a parent changed. A lookup along the parents keeps its answer while the count holds.
    static uint64_t structureSerial() { return structureSerial_; }
    static void NoteStructureChange() { ++structureSerial_; }

protected:
    void MarkDestroying() {
        destroying_ = true;
        NoteStructureChange();
    }
    void MarkDead() { life_->alive = false; }

private:
    friend class Engine;
    friend class SceneManager;
    std::shared_ptr<LifeToken> life_;
    bool destroying_ = false;
    static inline uint64_t structureSerial_ = 1;
};

// The same operations for code outside a component: Destroy(go), Destroy(go, 2.0f), Destroy(component).
void Destroy(GameObject* go, float delay = 0.0f);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);
