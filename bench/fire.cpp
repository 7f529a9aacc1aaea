// Fire costs in the school: its 20 burnables all set alight (the 8 outside the gym brought into it, so that
// every fire stands in one view), burning long enough to be measured, their flames hitting the room and
// each other as a spreading fire does, on a 60 Hz frame.
//  - FireHeadless: the whole engine frame without a window: the fire logic, the flames' emission, movement
//    and ray casts, the rest of the school's engine frame. Target: under 1 ms.
//  - UnlitHeadless: the same school frame with nothing alight, to tell the fire's share.
//  - FireInView: the same at 1280 x 720 with whatever GL the machine has (Mesa's software renderer where
//    there is no GPU), the 20 fires in view from the gym's door. Target: at least 60 fps.
//  - UnlitInView: the same view with nothing alight.
//   bench_fire [--screenshot=PATH] [benchmark flags]
#include <benchmark/benchmark.h>

#include "BenchRuntime.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchScreenshot.h"
#include "level/FireBehaviourBase.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"

namespace {
std::string gScreenshot;

void Fire(benchmark::State& state, bool windowed, bool lit = true) {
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
    LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(),
                                                         GameComponents::Registry(), scene);
    if (!built.root) {
        state.SkipWithError("the school did not build");
        return;
    }
    LevelLook::Apply(*built.root);
    Camera* camera = scene.CreateGameObject("eye")->AddComponent<Camera>();
    camera->fieldOfView = 70;
    camera->farClipPlane = 40;
    camera->transform().SetPosition({43.0f, 1.4f, 1.0f});
    camera->transform().SetEulerAngles({12, 0, 0});
    engine.Frame(1.0f / 60.0f);

    std::vector<FireBehaviourBase*> fires;
    int outside = 0;
    for (FireBehaviourBase* f : GameObject::FindObjectsOfType<FireBehaviourBase>()) {
        if (f->metallicBehaviour) continue;
        Transform& t = f->transform();
        const Vector3 p = t.position();
        const bool inGym = p.x > 38 && p.x < 48 && p.z > 0 && p.z < 12 && p.y < 1;
        if (!inGym) t.SetPosition({39.5f + 1.1f * static_cast<float>(outside++), t.localScale.y / 2, 8.5f});
        f->burnTime = 600.0f;  // s: they burn through the whole measure
        fires.push_back(f);
    }
    state.counters["fires"] = static_cast<double>(fires.size());
    if (lit)
        for (FireBehaviourBase* f : fires) f->StartBurn();
    for (int i = 0; i < 150; ++i) engine.Frame(1.0f / 60.0f);  // the flames appear and grow
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    int particles = 0, flames = 0;
    for (const ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        particles += ps->particleCount();
        flames += ps->gameObject()->name == "flames";
    }
    state.counters["flames"] = flames;
    state.counters["particles"] = particles;
    if (windowed) {
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(screen->rendererName());
        SaveBenchScreenshot(engine, *screen, gScreenshot);
    }
}
void FireHeadless(benchmark::State& state) { Fire(state, false); }
void UnlitHeadless(benchmark::State& state) { Fire(state, false, false); }
void FireInView(benchmark::State& state) { Fire(state, true); }
void UnlitInView(benchmark::State& state) { Fire(state, true, false); }
BENCHMARK(FireHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(UnlitHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(FireInView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(UnlitInView)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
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
