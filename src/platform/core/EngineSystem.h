#pragma once

class Scene;

// An engine facility that takes part in the frame (physics, navigation, tweens, audio, web, input).
// The engine calls each phase in the order its runtime set (see Runtime).
class EngineSystem {
public:
    // A system that goes away leaves the engine it was registered on.
    virtual ~EngineSystem();
    // Before timers and Update: input, finished web requests.
    virtual void OnFrameBegin(float unscaledDt) {}
    // Each fixed step, after the components' FixedUpdate.
    virtual void OnFixedStep(float fixedDt) {}
    // After the fixed steps, before LateUpdate: clip players pose their figures.
    virtual void OnAnimate(float dt) {}
    // After LateUpdate: tweens.
    virtual void OnLateFrame(float dt, float unscaledDt) {}
    // Last in the frame: drawing.
    virtual void OnRender() {}
    // A scene is about to lose its objects.
    virtual void OnSceneUnloading(Scene& scene) {}
};
