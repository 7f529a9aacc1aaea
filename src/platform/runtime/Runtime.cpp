#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <initializer_list>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/GameWindow.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/UiScreen.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ProtectedStorage.h"
#include "platform/tween/TweenManager.h"
#include "platform/web/WebSystem.h"

namespace {
Runtime* gCurrent = nullptr;

// What a level frees goes back to the system when the level ends. Left to itself, glibc raises the size
// from which a block gets a mapping of its own to that of every mapped block freed, and the free top of
// the heap it keeps to twice that: once the first level's physics world has gone (its pools are one block
// of 3.6 MB), every later level's large blocks come from the heap and stay with the process after it, some
// 5 MB more after the second and third runs than after the first. So the size is held at glibc's own
// first one; the top kept is held at 4 MB, so that a frame's blocks do not grow and trim the heap again
// at every frame.
void HoldTheAllocatorsThresholds() {
#if defined(__GLIBC__)
    static const bool held = [] {
        const bool ok = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1 && mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024) == 1;
        if (!ok) Log::Error("Runtime", "the allocator's thresholds could not be held");
        return ok;
    }();
    (void)held;
#endif
}
}  // namespace

Runtime::Runtime(Options options) {
    if (gCurrent) Log::Error("Runtime", "a second runtime replaces the first");
    gCurrent = this;
    HoldTheAllocatorsThresholds();
    OpenStorage(options.storage);
    engine_ = std::make_unique<Engine>();
    input_ = std::make_unique<InputSystem>();
    web_ = std::make_unique<WebSystem>();
    physics_ = std::make_unique<PhysicsSystem>();
    navigation_ = std::make_unique<NavigationSystem>();
    animation_ = std::make_unique<AnimationSystem>();
    tweens_ = std::make_unique<TweenManager>();
    sound_ = std::make_unique<SoundManager>(options.headless ? SoundManager::Device::Silent : SoundManager::Device::Auto);
    if (!options.headless) OpenScreen(options.width, options.height);
    Publish();
}

Runtime::~Runtime() {
    // The scenes go while every facility stands: their components leave the physics worlds, the
    // navigation lists and the sound manager as they are destroyed.
    engine_.reset();
    detached_.clear();
    renderer_.reset();
    sound_.reset();
    tweens_.reset();
    animation_.reset();
    navigation_.reset();
    physics_.reset();
    web_.reset();
    input_.reset();
    window_.reset();
    if (gCurrent == this) gCurrent = nullptr;
}

Runtime* Runtime::Current() { return gCurrent; }

void Runtime::OpenStorage(Storage storage) {
    switch (storage) {
    case Storage::Unchanged:
        break;
    case Storage::Memory:
        PlayerPrefs::UseMemory();
        ProtectedStorage::UseMemory();
        break;
    case Storage::UserFolder:
        PlayerPrefs::OpenDefault();
        ProtectedStorage::OpenDefault();
        break;
    }
}

void Runtime::OpenScreen(int width, int height) {
    // A run that cannot open a window goes on headless.
    window_ = std::make_unique<GameWindow>(width, height);
    if (!window_->Open()) {
        Log::Error("Runtime", "no window could be opened; running without one");
        window_.reset();
        return;
    }
    renderer_ = std::make_unique<ScreenRenderer>();
    if (!renderer_->Open(*window_)) renderer_.reset();
    // The interface is laid out on the window's pixels; a resize must set them again.
    UiScreen::SetSize(static_cast<float>(renderer_ ? renderer_->width() : window_->width()),
                      static_cast<float>(renderer_ ? renderer_->height() : window_->height()));
}

void Runtime::Publish() {
    Facilities& f = engine_->facilities();
    f.window = window_.get();
    f.input = input_.get();
    f.web = web_.get();
    f.physics = physics_.get();
    f.navigation = navigation_.get();
    f.animation = animation_.get();
    f.tweens = tweens_.get();
    f.sound = sound_.get();
    f.renderer = renderer_.get();
    f.services = &services_;
    // Frame order: the pump feeds the input before the input takes this frame's events in.
    std::vector<EngineSystem*> order;
    for (EngineSystem* s : std::initializer_list<EngineSystem*>{window_.get(), input_.get(), web_.get(), physics_.get(),
                                                               navigation_.get(), animation_.get(), tweens_.get(), sound_.get(),
                                                               renderer_.get()})
        if (s) order.push_back(s);
    // Systems a test added on its own run after the runtime's.
    for (EngineSystem* s : engine_->systems())
        if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    engine_->SetSystems(std::move(order));
}

SoundManager& Runtime::UseAudioDevice(std::unique_ptr<AudioDevice> device) {
    Destroy(Facility::Sound);
    sound_ = std::make_unique<SoundManager>(std::move(device));
    Publish();
    return *sound_;
}

void Runtime::Detach(Facility which) {
    if (auto taken = Take(which)) detached_.push_back(std::move(taken));
}

void Runtime::Destroy(Facility which) { Take(which).reset(); }

std::unique_ptr<EngineSystem> Runtime::Take(Facility which) {
    std::unique_ptr<EngineSystem> taken;
    switch (which) {
    case Facility::Input: taken = std::move(input_); break;
    case Facility::Web: taken = std::move(web_); break;
    case Facility::Physics: taken = std::move(physics_); break;
    case Facility::Navigation: taken = std::move(navigation_); break;
    case Facility::Tweens: taken = std::move(tweens_); break;
    case Facility::Sound: taken = std::move(sound_); break;
    }
    if (taken) engine_->RemoveSystem(taken.get());
    Publish();
    return taken;
}
