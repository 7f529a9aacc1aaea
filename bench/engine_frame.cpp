// One Engine::Frame of a scene with 1,000 components that update and 1,000 routines waiting on
// WaitForSeconds far in the future. Target on the development machine: under 100 microseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/runtime/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace {

// A component with a small amount of per-frame work, as a game behaviour has.
class Spinner : public Behaviour {
public:
    void Update() override { angle += 90.0f * 0.016f; }
    float angle = 0;
};

// A behaviour that only sleeps in a routine and has no Update of its own.
class Sleeper : public Behaviour {
public:
    Routine Sleep() {
        for (;;) co_await WaitForSeconds(1.0e6f);
    }
};

struct World {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    World(int updaters, int sleepers) {
        Log::Reset();
        runtime = std::make_unique<Runtime>();
        engine = &runtime->engine();
        Scene& scene = *engine->scenes().GetActiveScene();
        for (int i = 0; i < updaters; ++i) scene.CreateGameObject("spinner " + std::to_string(i))->AddComponent<Spinner>();
        for (int i = 0; i < sleepers; ++i) {
            auto* s = scene.CreateGameObject("sleeper " + std::to_string(i))->AddComponent<Sleeper>();
            s->StartCoroutine(s->Sleep());
        }
        engine->Frame(1.0f / 60.0f);  // runs the Starts and drops the components that do not update
    }
};

void BM_EngineFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) world.engine->Frame(1.0f / 60.0f);
    state.counters["routines"] = world.engine->liveRoutineCount();
}

}  // namespace

// The target case first; the others show what each half costs and how it grows.
BENCHMARK(BM_EngineFrame)
    ->ArgNames({"updating", "waiting"})
    ->Args({1000, 1000})
    ->Args({1000, 0})
    ->Args({0, 1000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
