#pragma once
#include <memory>
#include <string>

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

protected:
    void MarkDestroying() { destroying_ = true; }
    void MarkDead() { life_->alive = false; }

private:
    friend class Engine;
    friend class SceneManager;
    std::shared_ptr<LifeToken> life_;
    bool destroying_ = false;
};
