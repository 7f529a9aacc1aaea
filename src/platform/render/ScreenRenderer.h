#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"

struct SDL_Renderer;
class GameWindow;

// Draws each frame into the game's window with SDL's 2D renderer: clears to the main camera's
// background colour and draws the interface (UiDrawList). Last in the frame.
class ScreenRenderer : public EngineSystem {
public:
    ScreenRenderer() = default;
    ~ScreenRenderer() override;
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // Makes the renderer of an open window (accelerated when available, else software). False, and
    // the reason logged, when there is none; it then draws nothing.
    bool Open(GameWindow& window);
    void Close();
    bool isOpen() const { return renderer_ != nullptr; }
    // Size of the drawing area in pixels (0 while closed).
    int width() const;
    int height() const;
    std::string rendererName() const;

    // With keepLastFrame on, each drawn frame is kept so that PixelAt can read it (tests, screenshots).
    bool keepLastFrame = false;
    // The colour of a pixel of the last kept frame; transparent black outside it or when none is kept.
    Color PixelAt(int x, int y) const;

    // Last in the frame: clears and draws.
    void OnRender() override;

private:
    void KeepFrame();

    SDL_Renderer* renderer_ = nullptr;
    int frameWidth_ = 0, frameHeight_ = 0;
    std::vector<uint32_t> frame_;  // RGBA bytes, row by row from the top
};
