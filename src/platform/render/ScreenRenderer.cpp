#include "platform/render/ScreenRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/Screen.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/detail/Pixels.h"
#include "platform/render/detail/WorldPass.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreen.h"

namespace {
constexpr const char* kLog = "ScreenRenderer";
}  // namespace

ScreenRenderer::ScreenRenderer() = default;

ScreenRenderer::~ScreenRenderer() { Close(); }

bool ScreenRenderer::Open(GameWindow& window) {
    if (context_) return true;
    if (!window.sdlWindow()) {
        Log::Error(kLog, "no renderer: the window is not open");
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window.sdlWindow());
    if (!context) {
        Log::Error(kLog, std::string("no GL context: ") + SDL_GetError());
        return false;
    }
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        Log::Error(kLog, "no GL 3.3 core: the context offers " + std::to_string(epoxy_gl_version()));
        SDL_GL_DeleteContext(context);
        return false;
    }
    context_ = context;
    window_ = &window;
    // Frames are paced by the game loop, not by the display.
    SDL_GL_SetSwapInterval(0);
    pass_ = std::make_unique<WorldPass>();
    std::string error;
    if (!pass_->Init(error)) {
        Log::Error(kLog, "the shaders did not build: " + error);
        Close();
        return false;
    }
    // Camera maths before the first frame already use the window's size.
    Screen::SetSize(width(), height());
    drawnWidth_ = width();
    drawnHeight_ = height();
    Log::Debug(kLog, "drawing with " + rendererName());
    return true;
}

void ScreenRenderer::Close() {
    if (context_ && window_ && window_->sdlWindow()) SDL_GL_MakeCurrent(window_->sdlWindow(), context_);
    pass_.reset();  // its GL objects go while their context is current
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    window_ = nullptr;
    frame_.clear();
    frameWidth_ = frameHeight_ = 0;
}

int ScreenRenderer::width() const {
    int w = 0, h = 0;
    if (context_ && window_->sdlWindow()) SDL_GL_GetDrawableSize(window_->sdlWindow(), &w, &h);
    return w;
}

int ScreenRenderer::height() const {
    int w = 0, h = 0;
    if (context_ && window_->sdlWindow()) SDL_GL_GetDrawableSize(window_->sdlWindow(), &w, &h);
    return h;
}

std::string ScreenRenderer::rendererName() const {
    if (!context_) return "";
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

int ScreenRenderer::drawnObjects() const { return pass_ ? pass_->drawnLastCamera() : 0; }

int ScreenRenderer::texturesHeld() const { return pass_ ? pass_->texturesHeld() : 0; }

Color ScreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return Color::clear();
    const uint8_t* p = &frame_[(static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool ScreenRenderer::SaveScreenshot(const std::string& path, std::string& error) const {
    if (frame_.empty()) {
        error = "no frame was drawn";
        return false;
    }
    // A picture of the screen is opaque, whatever the frame's alpha holds.
    std::vector<uint8_t> opaque = frame_;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), frameWidth_, frameHeight_, 4, opaque.data(), frameWidth_ * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

void ScreenRenderer::OnRender() {
    if (!context_ || !window_->sdlWindow()) return;
    SDL_GL_MakeCurrent(window_->sdlWindow(), static_cast<SDL_GLContext>(context_));
    int w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    Screen::SetSize(w, h);
    // A resized window lays the interface out on its new size (and a safe area set for the old one
    // no longer holds).
    if (w != drawnWidth_ || h != drawnHeight_) {
        UiScreen::SetSize(static_cast<float>(w), static_cast<float>(h));
        drawnWidth_ = w;
        drawnHeight_ = h;
    }
    // First what draws nothing: the objects each camera shows, chosen and ordered, and the interface's
    // list.
    Engine* engine = Engine::Instance();
    if (!engine) return;
    pass_->BeginFrame(*engine, static_cast<float>(engine->time()));
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    std::vector<WorldPass::View> views;
    for (Camera* camera : cameras) views.push_back(pass_->Prepare(*camera, w, h));
    // One layout pass a frame: drawn now, and the next frame's presses are routed over it.
    std::vector<UiLayout::Drawn> layout = UiLayout::Run(engine->scenes());
    const UiDrawList interface = UiDrawList::Build(layout);
    if (EventSystem* events = EventSystem::current()) events->KeepDrawnLayout(std::move(layout));

    // Only now does the previous frame go to the screen: with the software renderer, its threads were
    // still filling it all the while this frame ran and chose its objects, as a graphics card would.
    if (framePending_) SDL_GL_SwapWindow(window_->sdlWindow());
    framePending_ = false;

    glViewport(0, 0, w, h);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const WorldPass::View& view : views) pass_->Draw(view);
    pass_->DrawInterface(interface, w, h);
    glFlush();
    framePending_ = true;
    if (keepLastFrame) KeepFrame(w, h);
}

void ScreenRenderer::KeepFrame(int w, int h) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame_ = FlippedRows(bottomUp.data(), w, h);
    frameWidth_ = w;
    frameHeight_ = h;
}
