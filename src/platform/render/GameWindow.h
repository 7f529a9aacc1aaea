#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

// The game's window for a run with a screen, drawn with SDL's 2D renderer: a resizable window titled
// "Cloister". Each frame it clears to the main camera's background colour and draws the interface
// (UiDrawList). Closing the window asks the engine to quit. A headless run makes no GameWindow.
//
// Use: construct, Open(), Engine::AddSystem(&window); remove it from the engine before destroying it.
class GameWindow : public EngineSystem {
public:
    explicit GameWindow(int width = 1280, int height = 720);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Creates the window and its renderer (accelerated when available, else software). Returns false
    // and logs the reason when the video driver cannot; the window then stays closed and draws nothing.
    bool Open();
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // Size of the drawing area in pixels (0 while closed).
    int width() const;
    int height() const;
    std::string rendererName() const;
    // SDL's id of the window, to tell its window events from others' (0 while closed).
    uint32_t windowId() const;

    // Every SDL event the window polls is passed on here (input reads keys, mouse and touch from it).
    Event<const SDL_Event&> sdlEvent;

    // With keepLastFrame on, each drawn frame is kept so that PixelAt can read it (tests, screenshots).
    bool keepLastFrame = false;
    // The colour of a pixel of the last kept frame; transparent black outside it or when none is kept.
    Color PixelAt(int x, int y) const;

    // Polls the window's events before the frame's Update.
    void OnFrameBegin(float unscaledDt) override;
    // Last in the frame: clears and draws.
    void OnRender() override;

private:
    void HandleEvent(const SDL_Event& e);

    int requestedWidth_, requestedHeight_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoInitialised_ = false;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint32_t> frame_;  // RGBA bytes, row by row from the top
};
