// Frames per second drawing the night test room at 1280 x 720 with whatever GL the machine has
// (Mesa's software renderer where there is no GPU). Target on the development machine: at least 60.
//  - RoomFrame: the room alone.
//  - MenuOverRoomFrame: the room with the test menu drawn over it (panel, title, buttons, coins): the
//    whole frame of a menu, interface layout and drawing included. Target: well above 60.
//   bench_render [--screenshot=PATH] [--menu] [benchmark flags]
// With --screenshot, the last frame drawn is also written to PATH (of the menu frame with --menu);
// with LAMPOFF=1 in the environment the room's lamp is switched off first (to look at the moonlit room).
#include <benchmark/benchmark.h>

#include "BenchRuntime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchScreenshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "support/TestMenu.h"
#include "support/TestRoom.h"

namespace {
std::string gScreenshot;
bool gMenuShot = false;

void Frames(benchmark::State& state, bool menu) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime runtime(BenchOptions(false));
    ScreenRenderer* screen = runtime.renderer();
    if (!screen) {
        state.SkipWithError("no window or GL context");
        return;
    }
    Engine& engine = runtime.engine();
    TestRoom room = TestRoom::Build(*engine.scenes().GetActiveScene());
    if (std::getenv("LAMPOFF")) room.lamp->gameObject()->SetActive(false);
    if (menu) TestMenu::Build(*engine.scenes().GetActiveScene());
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = screen->drawnObjects();
    state.SetLabel(screen->rendererName());
    if (menu == gMenuShot) SaveBenchScreenshot(engine, *screen, gScreenshot);
}
void RoomFrame(benchmark::State& state) { Frames(state, false); }
void MenuOverRoomFrame(benchmark::State& state) { Frames(state, true); }
BENCHMARK(RoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(MenuOverRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0) gScreenshot = argv[i] + 13;
        else if (std::strcmp(argv[i], "--menu") == 0) gMenuShot = true;
        else rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
