// The school's grounds alive, headless: the school as the game scene builds it with the child in the
// dormitory, the hunting nun on her rounds and the laundry van called at once, so that the driver nun drives
// in and works her round.
//   BM_GroundsMinute  a minute of game time at 60 frames a second; reports the ratio of game time to wall
//                     time (x_real_time, target: at least 100), the time of one frame (frame_ms), the same
//                     frame with both nuns and the van switched off (bare_ms), and the difference, the cost of
//                     one 60 Hz frame of the creatures' logic (creature_ms, target: under 1)
#include <benchmark/benchmark.h>

#include <chrono>

#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/LaundryCarController.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "level/LevelPlacements.h"
#include "level/LevelRules.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/runtime/Runtime.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMinute = 60 * 60;  // frames

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Runs `frames` frames; the wall seconds they took.
double Run(Engine& engine, int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_GroundsMinute(benchmark::State& state) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime::Options options;
    options.headless = true;
    options.storage = Runtime::Storage::Memory;
    Runtime runtime(options);
    Engine& engine = runtime.engine();
    LevelDescription level;
    if (!LevelRules::Load(LevelFile::PathOf("school"), level).empty()) {
        state.SkipWithError("the school did not load");
        return;
    }
    Scene& scene = *engine.scenes().GetActiveScene();
    LevelBuilder::Result built = LevelBuilder::Build(level, LevelLayers::Conventions(), scene);
    if (!built.root) {
        state.SkipWithError("the school did not build");
        return;
    }
    LevelLook::Apply(*built.root);
    LevelPlacements::Place(scene, *built.root);
    Transform* start = built.root->Marker("player start");
    ChildRig rig = ChildRig::Build(scene, start->position(), start->eulerAngles().y);
    engine.Frame(kFrame);
    rig.players->StartChild();
    rig.child->OnFinishStartCinematic();
    NunsManager::ResetNuns();
    LaundryCarController* van = LaundryCarController::instance.get();
    NunDriverController* driver = NunDriverController::instance.get();
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!van || !driver || !nun) {
        state.SkipWithError("the school has no van, driver nun or hunting nun");
        return;
    }
    van->CallCar();
    Run(engine, 20 * 60);  // the van drives in and she gets out
    double minute = 0, bare = 0;
    for (auto _ : state) {
        minute = Run(engine, kMinute);
        state.PauseTiming();
        for (GameObject* g : {van->gameObject(), driver->gameObject(), nun->gameObject()}) g->SetActive(false);
        bare = Run(engine, kMinute / 4) * 4;
        for (GameObject* g : {van->gameObject(), driver->gameObject(), nun->gameObject()}) g->SetActive(true);
        state.ResumeTiming();
    }
    const double frameMs = minute / kMinute * 1000, bareMs = bare / kMinute * 1000;
    state.counters["x_real_time"] = 60.0 / minute;
    state.counters["frame_ms"] = frameMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["creature_ms"] = frameMs - bareMs;
    state.counters["driver_state"] = static_cast<double>(driver->state);
}
BENCHMARK(BM_GroundsMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
