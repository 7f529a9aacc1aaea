#pragma once

class InputSystem;
class GameWindow;
class ScreenRenderer;
class PhysicsSystem;
class NavigationSystem;
class TweenManager;
class SoundManager;
class WebSystem;
class AnimationSystem;

// The engine's facilities, one typed slot each. The runtime that builds the engine fills them and
// owns what they point at; the facilities' static accessors read them. An empty slot is a facility
// this run does without (no window headless, no web system in a test that takes it away).
struct Facilities {
    InputSystem* input = nullptr;
    GameWindow* window = nullptr;
    ScreenRenderer* renderer = nullptr;
    PhysicsSystem* physics = nullptr;
    NavigationSystem* navigation = nullptr;
    TweenManager* tweens = nullptr;
    SoundManager* sound = nullptr;
    WebSystem* web = nullptr;
    AnimationSystem* animation = nullptr;
};
