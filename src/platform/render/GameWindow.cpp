#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/UiDrawList.h"

namespace {
constexpr const char* kLog = "GameWindow";

Uint8 channel(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(std::lround(v * 255.0f));
}
}  // namespace

GameWindow::GameWindow(int width, int height) : requestedWidth_(width), requestedHeight_(height) {}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open() {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(kLog, std::string("no video: ") + SDL_GetError());
        return false;
    }
    videoInitialised_ = true;
    window_ = SDL_CreateWindow("Cloister", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, requestedWidth_,
                               requestedHeight_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(kLog, std::string("no window: ") + SDL_GetError());
        Close();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::Debug(kLog, std::string("no accelerated renderer, using software: ") + SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        Log::Error(kLog, std::string("no renderer: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Log::Debug(kLog, "open with the " + rendererName() + " renderer on " + SDL_GetCurrentVideoDriver());
    return true;
}

void GameWindow::Close() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
    frame_.clear();
    frameWidth_ = frameHeight_ = 0;
}

int GameWindow::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

std::string GameWindow::rendererName() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "";
    return info.name;
}

uint32_t GameWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

Color GameWindow::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return Color::clear();
    uint32_t px = frame_[static_cast<size_t>(y) * static_cast<size_t>(frameWidth_) + static_cast<size_t>(x)];
    Uint8 b[4];
    std::memcpy(b, &px, 4);
    return {b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b[3] / 255.0f};
}

void GameWindow::OnFrameBegin(float) {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        HandleEvent(e);
        sdlEvent.Invoke(e);
    }
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    bool closed = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                         e.window.windowID == SDL_GetWindowID(window_));
    if (!closed) return;
    Log::Debug(kLog, "closed: the engine is asked to quit");
    if (Engine* engine = Engine::Instance()) engine->Quit();
}

void GameWindow::OnRender() {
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

    if (keepLastFrame) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        frame_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame_.data(), w * 4) == 0) {
            frameWidth_ = w;
            frameHeight_ = h;
        } else {
            Log::Debug(kLog, std::string("frame not kept: ") + SDL_GetError());
            frame_.clear();
            frameWidth_ = frameHeight_ = 0;
        }
    }
    SDL_RenderPresent(renderer_);
}
