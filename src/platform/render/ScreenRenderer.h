#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"

class GameWindow;
class WorldPass;

// Draws each frame into the game's window with OpenGL 3.3 core: every enabled camera from low to high
// depth into its rectangle (its clear, field of view, clip planes and layers), the scene's mesh, line
// and trail renderers lit per pixel by its lights, with fog; then the interface (UiDrawList) on top.
// Parts of the screen no camera covers stay black. When the window's drawing area changes size, the
// interface's screen (UiScreen) follows it. Last in the frame. A frame reaches the window as the next
// one is drawn (a frame's delay), so that the software renderer fills it while the game runs on.
class ScreenRenderer : public EngineSystem {
public:
    ScreenRenderer();
    ~ScreenRenderer() override;
    ScreenRenderer(const ScreenRenderer&) = delete;
    ScreenRenderer& operator=(const ScreenRenderer&) = delete;

    // Makes the GL context of an open window (opened for GL) and builds the shaders. False, and the
    // reason logged, when there is none; it then draws nothing.
    bool Open(GameWindow& window);
    void Close();
    bool isOpen() const { return context_ != nullptr; }
    // Size of the drawing area in pixels (0 while closed).
    int width() const;
    int height() const;
    // The GL renderer's name ("llvmpipe ..." on Mesa's software renderer).
    std::string rendererName() const;

    // With keepLastFrame on, each drawn frame is kept so that PixelAt can read it (tests, screenshots).
    bool keepLastFrame = false;
    // The colour of a pixel of the last kept frame, x from the left and y from the top; transparent
    // black outside it or when none is kept.
    Color PixelAt(int x, int y) const;
    int keptWidth() const { return frameWidth_; }
    int keptHeight() const { return frameHeight_; }
    // Writes the last kept frame as a PNG; false with the reason in `error` when there is none or the
    // file cannot be written.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    // Objects drawn by the last camera of the last frame, after culling.
    int drawnObjects() const;
    // Textures kept for the pictures of the texture library.
    int texturesHeld() const;

    // Last in the frame: draws the frame, and shows the one before it.
    void OnRender() override;

private:
    void KeepFrame(int w, int h);

    GameWindow* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<WorldPass> pass_;
    int frameWidth_ = 0, frameHeight_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;  // the drawing area's size the interface was last laid out on
    bool framePending_ = false;  // a frame drawn and not yet shown: it is shown as the next one starts
    std::vector<uint8_t> frame_;  // RGBA bytes, row by row from the top
};
