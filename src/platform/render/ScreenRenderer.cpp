#include "platform/render/ScreenRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GameWindow.h"
#include "platform/render/UiDrawList.h"

namespace {
constexpr const char* kLog = "ScreenRenderer";

Uint8 channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(std::lround(v * 255.0f));
}
}  // namespace

ScreenRenderer::~ScreenRenderer() { Close(); }

bool ScreenRenderer::Open(GameWindow& window) {
    if (renderer_) return true;
    if (!window.sdlWindow()) {
        Log::Error(kLog, "no renderer: the window is not open");
        return false;
    }
    renderer_ = SDL_CreateRenderer(window.sdlWindow(), -1, 0);
    if (!renderer_) {
        Log::Debug(kLog, std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window.sdlWindow(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(kLog, std::string("no renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Log::Debug(kLog, "drawing with the " + rendererName() + " renderer");
    return true;
}

void ScreenRenderer::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    frame_.clear();
    frameWidth_ = frameHeight_ = 0;
}

int ScreenRenderer::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int ScreenRenderer::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string ScreenRenderer::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

Color ScreenRenderer::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return Color::clear();
    uint32_t px = frame_[static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)];
    Uint8 b[4];
    std::memcpy(b, &px, 4);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

void ScreenRenderer::OnRender() {
    if (!renderer_) return;
    Color bg = Color::black();
    if (Camera* cam = Camera::main()) bg = cam->backgroundColor;
    SDL_SetRenderDrawColor(renderer_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(renderer_);

    if (Engine* engine = Engine::Instance()) {
        for (const UiDrawList::Quad& q : UiDrawList::Collect(engine->scenes())) {
            SDL_SetRenderDrawColor(renderer_, channel(q.color.r), channel(q.color.g), channel(q.color.b),
                                   channel(q.color.a));
            SDL_RenderFillRect(renderer_, nullptr);
        }
    }
    if (keepLastFrame) KeepFrame();
    SDL_RenderPresent(renderer_);
}

void ScreenRenderer::KeepFrame() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    frame_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    if (w > 0 && h > 0 && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(), w * 4) == 0) {
        frameWidth_ = w;
        frameHeight_ = h;
    } else {
        Log::Debug(kLog, std::string("frame not kept: ") + SDL_GetError());
        frame_.clear();
        frameWidth_ = frameHeight_ = 0;
    }
}
