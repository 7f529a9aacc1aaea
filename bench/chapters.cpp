// The school's level start with the chapter hub, headless (assets/levels/school.json).
//   BM_SchoolStart/N  the build of the school and its first 0.6 s of frames, in which the hub lays out the
//                     chapters and re-applies the rewards, with N chapters completed (0 or 6); the figure
//                     of /6 less that of /0 is what six completions add to a level start (target: under
//                     50 ms)
//   BM_HubStart/N     the hub's own share of it: its loading, the rewards and the start room's drawer
#include <benchmark/benchmark.h>

#include <memory>

#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "level/LevelLayers.h"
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
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"

namespace {

constexpr int kShopIDs[] = {104, 103, 106, 102, 101, 105};
constexpr float kStep = 1.0f / 60.0f;

Runtime::Options Headless() {
    Runtime::Options options;
    options.headless = true;
    options.storage = Runtime::Storage::Memory;
    return options;
}

// The shop of the configuration scene, with the first `completed` chapters' items BOUGHT.
void Shop(Engine& engine, int completed) {
    engine.scenes().GetActiveScene()->CreateGameObject("shop")->AddComponent<ShopManager>();
    for (int i = 0; i < completed; ++i)
        if (ShopItemData* item = ShopManager::instance->GetShopItemDataByID(kShopIDs[i])) item->state = ShopItemState::BOUGHT;
}

LevelRoot* Build(Engine& engine, const LevelDescription& level) {
    return LevelBuilder::Build(level, LevelLayers::Conventions(), *engine.scenes().GetActiveScene()).root;
}

// A fresh headless run with the benchmark's number of chapters completed, and the school read.
struct Run {
    explicit Run(benchmark::State& state) {
        StaticState::ResetAll();
        Log::Reset();
        runtime = std::make_unique<Runtime>(Headless());
        Shop(runtime->engine(), static_cast<int>(state.range(0)));
        read = LevelRules::Load(LevelFile::PathOf("school"), level).empty();
        if (!read) state.SkipWithError("the school did not load");
    }
    std::unique_ptr<Runtime> runtime;
    LevelDescription level;
    bool read = false;
};

void BM_SchoolStart(benchmark::State& state) {
    Run run(state);
    if (!run.read) return;
    Engine& engine = run.runtime->engine();
    const LevelDescription& level = run.level;
    for (auto _ : state) {
        LevelRoot* root = Build(engine, level);
        if (!root) {
            state.SkipWithError("the school did not build");
            return;
        }
        for (int i = 0; i < 36; ++i) engine.Frame(kStep);
        state.PauseTiming();
        GameObject::Destroy(root->gameObject());
        engine.Frame(kStep);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(state.range(0)) + " chapters completed");
}

void BM_HubStart(benchmark::State& state) {
    Run run(state);
    if (!run.read) return;
    Engine& engine = run.runtime->engine();
    if (!Build(engine, run.level)) {
        state.SkipWithError("the school did not build");
        return;
    }
    engine.Frame(kStep);
    TvBehaviour* tv = TvBehaviour::instance;
    PlayerDrawerBehaviour* drawer = PlayerDrawerBehaviour::instance;
    if (!tv || !drawer) {
        state.SkipWithError("no hub in the school");
        return;
    }
    for (auto _ : state) {
        tv->Initialize();
        tv->UpdateSchool();
        drawer->LoadItems();
        tv->CancelInvoke();
    }
    state.SetLabel(std::to_string(tv->CompletedChapters()) + " chapters completed");
}

}  // namespace

BENCHMARK(BM_SchoolStart)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HubStart)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
