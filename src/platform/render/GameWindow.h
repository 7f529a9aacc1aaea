#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

// The game's window for a run with a screen: a resizable window titled "Cloister", and its event
// pump. Each frame, first thing, the pump hands the keyboard, mouse, touch and controller events to
// the input; closing the window asks the engine to quit. ScreenRenderer draws into it with OpenGL. A headless
// run makes no GameWindow.
class GameWindow : public EngineSystem {
public:
    explicit GameWindow(int width = 1280, int height = 720);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Creates the window. Returns false and logs the reason when the video driver cannot; the window
    // then stays closed and pumps nothing.
    bool Open();
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // Size of the window in screen points (0 while closed).
    int width() const;
    int height() const;
    // SDL's id of the window, to tell its window events from others' (0 while closed).
    uint32_t windowId() const;
    SDL_Window* sdlWindow() const { return window_; }

    // First in the frame: polls the window's events.
    void OnFrameBegin(float unscaledDt) override;

private:
    void HandleEvent(const SDL_Event& e);
    void OpenController(int deviceIndex);
    void CloseControllers();

    int requestedWidth_, requestedHeight_;
    SDL_Window* window_ = nullptr;
    bool videoInitialised_ = false, controllersInitialised_ = false;
    std::vector<_SDL_GameController*> controllers_;
};
