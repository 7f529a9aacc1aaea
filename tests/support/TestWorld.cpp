#include "support/TestWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"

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
