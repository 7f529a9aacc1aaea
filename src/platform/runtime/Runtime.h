#pragma once
#include <memory>
#include <vector>

#include "platform/core/Engine.h"

class AnimationSystem;
class AudioDevice;
class EngineSystem;
class GameWindow;
class InputSystem;
class NavigationSystem;
class PhysicsSystem;
class ScreenRenderer;
class SoundManager;
class TweenManager;
class WebSystem;

// The one assembly of the engine: it owns the engine and every facility, puts each in the engine's
// slot for it, and sets the engine's systems in frame order:
//   window's event pump -> input -> web -> physics -> navigation -> animation -> tweens -> sound ->
//   renderer.
// The program, the test world and the benchmarks all build one. Its headless form has no window and
// no renderer and a silent sound device; with a screen, sound plays on the sound card when there is
// one. Everything else is the same real facility either way.
//
// One runtime runs at a time. Destroying it destroys the scenes first, while every facility still
// stands, then the facilities: the next runtime starts from nothing.
class Runtime {
public:
    // The facilities a test can take away.
    enum class Facility { Input, Web, Physics, Navigation, Tweens, Sound };
    enum class Storage {
        Unchanged,   // the preferences and credential stores stay as they were opened
        Memory,      // a fresh store in memory
        UserFolder,  // the files in the user's data folder (the game)
    };
    struct Options {
        bool headless = true;
        int width = 1280, height = 720;  // the window's, in screen points
        Storage storage = Storage::Unchanged;
    };

    explicit Runtime(Options options);
    Runtime() : Runtime(Options()) {}
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime being run, or null.
    static Runtime* Current();

    // The facilities (until a test takes one away).
    Engine& engine() { return *engine_; }
    InputSystem& input() { return *input_; }
    PhysicsSystem& physics() { return *physics_; }
    NavigationSystem& navigation() { return *navigation_; }
    AnimationSystem& animation() { return *animation_; }
    TweenManager& tweens() { return *tweens_; }
    SoundManager& sound() { return *sound_; }
    // Null headless, or when no window could be opened.
    GameWindow* window() { return window_.get(); }
    ScreenRenderer* renderer() { return renderer_.get(); }
    WebSystem* web() { return web_.get(); }

    // A new sound manager on this device in the sound slot (tests that play through a given device).
    SoundManager& UseAudioDevice(std::unique_ptr<AudioDevice> device);
    // The run goes on without the facility: its slot reads empty and it leaves the frame. Detach
    // keeps the object until the runtime goes (a test may still read it); Destroy ends it now (the
    // web system aborting what is in flight, say).
    void Detach(Facility which);
    void Destroy(Facility which);

private:
    void OpenStorage(Storage storage);
    void OpenScreen(int width, int height);
    // Fills the engine's slots and system list from the facilities there are.
    void Publish();
    std::unique_ptr<EngineSystem> Take(Facility which);

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<WebSystem> web_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<NavigationSystem> navigation_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<SoundManager> sound_;
    std::unique_ptr<ScreenRenderer> renderer_;
    std::vector<std::unique_ptr<EngineSystem>> detached_;
};
