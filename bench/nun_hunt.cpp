// The hunting nun in the test house (assets/levels/nun_house.json), headless.
//   BM_NunDecisionTick   one decision tick with the child in her view, chasing him (target: under 50 us)
//   BM_HuntMinute        a minute of the house, 60 frames a second, with the nun hunting a child who walks a
//                        scripted round between the hall and the dormitory; the "x real time" counter is
//                        simulated seconds per second of wall time (target: at least 100); a catch
//                        starts a new day
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/runtime/Runtime.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct House {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    PlayerController* child = nullptr;
    ZombieBehaviour* nun = nullptr;

    House() {
        Log::Reset();
        runtime = std::make_unique<Runtime>();
        engine = &runtime->engine();
        Scene& scene = *engine->scenes().GetActiveScene();
        LevelBuilder::Result built = LevelBuilder::BuildFile(LevelFile::PathOf("nun_house"), LevelLayers::Conventions(),
                                                             GameComponents::Registry(), scene);
        if (!built.root) return;
        ChildRig rig = ChildRig::Build(scene, {4, 0, 10}, 180);
        child = rig.child;
        for (int i = 0; i < 5; ++i) engine->Frame(kFrame);
        nun = ZombieBehaviour::instance.get();
        NunsManager::ResetNuns();  // the day's hand-over starts her
    }
    void PutChild(const Vector3& feet) {
        child->transform().SetPosition(feet + Vector3::up() * (PlayerController::kStandHeight / 2));
    }
};

void BM_NunDecisionTick(benchmark::State& state) {
    House house;
    if (!house.nun) {
        state.SkipWithError("the test house did not load");
        return;
    }
    house.PutChild({7.5f, 0, 3});
    house.child->transform().SetEulerAngles({0, -90, 0});
    house.nun->SetSimulatedPosition({3, 0.8f, 3});
    house.nun->transform().SetEulerAngles({0, 90, 0});
    house.engine->Frame(kFrame);
    for (auto _ : state) {
        house.nun->state = ZombieBehaviour::NunState::FOLLOWING_PLAYER;
        house.nun->IA();
    }
    state.counters["sees him"] = house.nun->canSeePlayer ? 1 : 0;
}

void BM_HuntMinute(benchmark::State& state) {
    const std::vector<Vector3> round = {{4, 0, 10}, {4, 0, 7}, {4, 0, 4}, {2, 0, 2}, {6, 0, 2}, {4, 0, 4}, {4, 0, 7}};
    int catches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        House house;
        state.ResumeTiming();
        if (!house.nun) {
            state.SkipWithError("the test house did not load");
            return;
        }
        size_t next = 0;
        Vector3 at = round[0];
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Vector3 to = round[next];
            Vector3 way = to - at;
            const float step = 1.5f * kFrame;  // m per frame at a child's walk
            if (way.magnitude() <= step) next = (next + 1) % round.size();
            else at += way.normalized() * step;
            house.PutChild(at);
            house.engine->Frame(kFrame);
            if (house.nun->state == ZombieBehaviour::NunState::ATTACK) {
                // A catch ends the day: the child starts his round again and she starts a new day.
                ++catches;
                at = round[0];
                next = 0;
                house.nun->ResetNun();
            }
        }
    }
    state.counters["x real time"] = benchmark::Counter(60.0, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["catches"] = catches;
}

}  // namespace

BENCHMARK(BM_NunDecisionTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HuntMinute)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
