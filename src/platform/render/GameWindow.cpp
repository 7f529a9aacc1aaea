/*
 * Owns the SDL window and the open game controllers, and feeds what SDL reports to the input
 * system. Open must succeed before frames do anything; from then on each frame start drains SDL's
 * event queue. A close request goes to the engine, controller arrivals and removals update the
 * list of open handles, and other events are translated and queued. Close undoes whatever Open
 * managed to start, so it also serves a half-finished Open.
 */
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputEvents.h"

namespace {
constexpr const char* kLog = "GameWindow";
}  // namespace

GameWindow::GameWindow(int width, int height) : requestedWidth_(width), requestedHeight_(height) {}

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open() {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(kLog, std::string("no video: ") + SDL_GetError());
        return false;
    }
    // Recorded at once, so that Close gives the subsystem back even when the window cannot be
    // made.
    videoInitialised_ = true;
    // The renderer draws with OpenGL 3.3 core, into a double-buffered window with depth and stencil buffers.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the shadows count their lamps in it
    window_ = SDL_CreateWindow("Cloister", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, requestedWidth_,
                               requestedHeight_, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(kLog, std::string("no window: ") + SDL_GetError());
        Close();
        return false;
    }
    // Controllers are a bonus: a machine without the subsystem plays with keyboard, mouse and touch.
    controllersInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersInitialised_) Log::Debug(kLog, std::string("no game controllers: ") + SDL_GetError());
    Log::Debug(kLog, std::string("open on ") + SDL_GetCurrentVideoDriver());
    return true;
}

void GameWindow::Close() {
    // Handles are closed while their subsystem is still running, and the window goes before the
    // video subsystem it depends on.
    CloseControllers();
    if (controllersInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersInitialised_ = false;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoInitialised_ = false;
}

// The size is in SDL's window units, which on a high-DPI display can be fewer than the pixels
// drawn.
int GameWindow::width() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int GameWindow::height() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// SDL gives no window the id 0, so it stands for no window.
uint32_t GameWindow::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void GameWindow::OnFrameBegin(float) {
    if (!window_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void GameWindow::HandleEvent(const SDL_Event& e) {
    // A window's close event counts only when it names this window, while SDL_QUIT counts whatever
    // its source.
    bool closed = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                                         e.window.windowID == SDL_GetWindowID(window_));
    if (closed) {
        Log::Debug(kLog, "closed: the engine is asked to quit");
        if (Engine* engine = Engine::Instance()) engine->Quit();
        return;
    }
    if (e.type == SDL_CONTROLLERDEVICEADDED) {
        // For an arrival SDL puts a device index in this field, but for a removal an instance id,
        // which is why the removal below compares ids.
        OpenController(e.cdevice.which);
        return;
    }
    // Unlike an arrival, a removal does not return here: the event goes on to the translation
    // below once the handle is closed and dropped.
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        std::erase_if(controllers_, [&](SDL_GameController* c) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which) return false;
            SDL_GameControllerClose(c);
            return true;
        });
    }
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    // Events with no translation are dropped.
    if (auto ev = SdlInputEvents::Translate(e, width(), height())) input->Queue(*ev);
}

void GameWindow::OpenController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Log::Debug(kLog, std::string("controller not opened: ") + SDL_GetError());
        return;
    }
    controllers_.push_back(c);
    if (InputSystem* input = InputSystem::Current()) {
        InputEvent ev;
        ev.type = InputEvent::Type::ControllerAdded;
        // The instance id stays with the controller while it is connected, whereas device indices
        // shift as others come and go.
        ev.controller = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        input->Queue(ev);
    }
}

void GameWindow::CloseControllers() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    // Emptying the list keeps a second Close from closing the same handles again.
    controllers_.clear();
}
