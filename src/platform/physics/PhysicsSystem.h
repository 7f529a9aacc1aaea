#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

class Engine;
class PhysicsWorld;
class Scene;

// Steps every scene's physics world at the engine's fixed step and re-reads moved transforms at the start of
// each frame. The runtime owns it and puts it in the engine's physics slot.
class PhysicsSystem : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The running engine's system; null without an engine (or one built without physics).
    static PhysicsSystem* Instance();

    // The world of `scene`, made when `create` is set and the scene is not unloading.
    PhysicsWorld* WorldFor(Scene* scene, bool create);
    // The world of the active scene, if it has one.
    PhysicsWorld* activeWorld();

    void OnFrameBegin(float unscaledDt) override;
    void OnFixedStep(float fixedDt) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    struct Entry {
        int sceneHandle;
        std::unique_ptr<PhysicsWorld> world;
    };
    std::vector<Entry> worlds_;
    std::vector<int> closing_;  // handles of scenes being unloaded this frame
};
