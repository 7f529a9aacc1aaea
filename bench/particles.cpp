// Particle costs with 20 fires burning in the night test room (each a flame system of about 35 live
// particles that collide with the room), on a 60 Hz frame.
//  - FiresHeadless: the whole engine frame without a window: emission, movement, the particles' ray casts
//    against the room, the rest of the engine. Target: well under 1 ms.
//  - FiresInView: the same at 1280 x 720 with whatever GL the machine has (Mesa's software renderer where
//    there is no GPU), all 20 fires in view. Target: at least 60 fps.
//   bench_particles [--screenshot=PATH] [benchmark flags]
#include <benchmark/benchmark.h>

#include "BenchRuntime.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchScreenshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "support/TestFlames.h"
#include "support/TestRoom.h"

namespace {
std::string gScreenshot;

void Fires(benchmark::State& state, bool windowed) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime runtime(BenchOptions(!windowed));
    ScreenRenderer* screen = runtime.renderer();
    if (windowed && !screen) {
        state.SkipWithError("no window or GL context");
        return;
    }
    Engine& engine = runtime.engine();
    Scene& scene = *engine.scenes().GetActiveScene();
    TestRoom room = TestRoom::Build(scene);
    room.lamp->gameObject()->SetActive(false);
    std::vector<ParticleSystem*> fires;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column) {
            GameObject* go = scene.CreateGameObject("fire");
            go->transform().localPosition = {-2.0f + static_cast<float>(column), 0.1f, 2.5f + 1.2f * static_cast<float>(row)};
            fires.push_back(MakeTestFlames(go));
        }
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);  // the flames grow to their full size
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    int particles = 0;
    for (const ParticleSystem* ps : fires) particles += ps->particleCount();
    state.counters["particles"] = particles;
    if (windowed) {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(screen->rendererName());
        SaveBenchScreenshot(engine, *screen, gScreenshot);
    }
}
void FiresHeadless(benchmark::State& state) { Fires(state, false); }
void FiresInView(benchmark::State& state) { Fires(state, true); }
BENCHMARK(FiresHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FiresInView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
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
}
