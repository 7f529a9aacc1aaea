#include "support/TestWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLOISTER_LEAK_CHECKED 1
#endif
#endif

#ifdef CLOISTER_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

namespace {
// Mesa unloads its GL driver (swrast_dri.so) when the last context goes, and the leak check at exit
// then reports what the driver still held as allocated from an unknown module, which no suppression
// can name. Kept loaded, the driver's memory stays reachable from it.
void KeepGlDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(out)->emplace_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace
#endif

TestWorld::TestWorld() : TestWorld(Runtime::Options()) {}

TestWorld::TestWorld(Runtime::Options options) {
    StaticState::ResetAll();
    Log::Reset();
    Log::SetAllEnabled(true);
    Log::SetSink([this](std::string_view cls, std::string_view line) {
        lines_.push_back("[" + std::string(cls) + "] " + std::string(line));
    });
    Random::InitState(1234);
    options.storage = Runtime::Storage::Memory;
    runtime_ = std::make_unique<Runtime>(std::move(options));
#ifdef CLOISTER_LEAK_CHECKED
    if (runtime_->renderer()) KeepGlDriversLoaded();
#endif
}

TestWorld::~TestWorld() {
    runtime_.reset();
    StaticState::ResetAll();
    Log::Reset();
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine().Frame(dt);
}

void TestWorld::Advance(float seconds, float dt) {
    double end = engine().unscaledTime() + seconds - 1e-6;
    while (engine().unscaledTime() < end) engine().Frame(dt);
}

bool TestWorld::Logged(const std::string& fragment) const {
    for (auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
