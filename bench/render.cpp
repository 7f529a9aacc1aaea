// Frames per second drawing the night test room at 1280 x 720 with whatever GL the machine has
// (Mesa's software renderer where there is no GPU). Target on the development machine: at least 60.
//   bench_render [--screenshot=PATH] [benchmark flags]
// With --screenshot, the last frame drawn is also written to PATH; with LAMPOFF=1 in the environment
// the room's lamp is switched off first (to look at the moonlit room).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "support/TestRoom.h"

namespace {
std::string gScreenshot;

void RoomFrame(benchmark::State& state) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime::Options options;
    options.headless = false;
    options.width = 1280;
    options.height = 720;
    options.storage = Runtime::Storage::Memory;
    Runtime runtime(options);
    ScreenRenderer* screen = runtime.renderer();
    if (!screen) {
        state.SkipWithError("no window or GL context");
        return;
    }
    Engine& engine = runtime.engine();
    TestRoom room = TestRoom::Build(*engine.scenes().GetActiveScene());
    if (std::getenv("LAMPOFF")) room.lamp->gameObject()->SetActive(false);
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = screen->drawnObjects();
    state.SetLabel(screen->rendererName());
    if (!gScreenshot.empty()) {
        screen->keepLastFrame = true;
        engine.Frame(1.0f / 60.0f);
        std::string error;
        if (!screen->SaveScreenshot(gScreenshot, error)) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
}
BENCHMARK(RoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) gScreenshot = argv[i] + 13;
        else rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
