// The school's level start with the chapter hub, headless (assets/levels/school.json).
//   BM_SchoolStart/N  the build of the school and its first 0.6 s of frames, in which the hub lays out the
//                     chapters and re-applies the rewards, with N chapters completed (0 or 6); the figure
//                     of /6 less that of /0 is what six completions add to a level start (target: under
//                     50 ms)
//   BM_HubStart/N     the hub's own share of it: its loading, the rewards and the start room's drawer
//   BM_DreamFrame     one frame of a dream run's logic in the school, headless: the school emptied for the
//                     dream, the child at his start with the interface, the five letters out and turning to
//                     him, the timer counting down on its label (target: under 0.5 ms; frame_ms), and the
//                     share of it the dream's own logic takes, against the same school with the run off
//                     (dream_ms)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "chapters/DreamModeManager.h"
#include "chapters/PlayerDrawerBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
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
#include "platform/localization/Localization.h"
#include "platform/runtime/Runtime.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"
#include "screens/GameInterfaceScreen.h"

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

void BM_DreamFrame(benchmark::State& state) {
    Run run(state);
    if (!run.read) return;
    Engine& engine = run.runtime->engine();
    VariablesGlobales::difficultyMode = VariablesGlobales::kDreamMode;
    Scene& scene = *engine.scenes().GetActiveScene();
    Localization::LoadFolder(Localization::DefaultFolder());
    GameInterfaceScreen::Build(scene);
    LevelRoot* root = Build(engine, run.level);
    if (!root) {
        state.SkipWithError("the school did not build");
        return;
    }
    Transform* start = root->Marker("player start");
    ChildRig rig = ChildRig::Build(scene, start->position(), start->eulerAngles().y);
    engine.Frame(kStep);
    rig.players->StartChild();
    rig.child->OnFinishStartCinematic();
    DreamModeManager* dream = DreamModeManager::instance;
    if (!dream || !dream->modeEnabled) {
        state.SkipWithError("no dream mode in the school");
        return;
    }
    dream->StartDreamMode();
    for (int i = 0; i < 30; ++i) engine.Frame(kStep);
    int frames = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(kStep);
        ++frames;
        // The countdown never reaches its offer.
        if (dream->seconds < 30) dream->seconds = DreamModeManager::kRunSeconds;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - began;
    if (!dream->Running()) state.SkipWithError("the dream run stopped");
    const double frameMs = frames ? spent.count() / frames : 0.0;
    // The same school without the run (the manager, its countdown and the letters off): what the dream
    // itself adds to a frame.
    dream->SetEnabled(false);
    for (const LetterItem& item : dream->letterItems) item.letterCube->SetActive(false);
    const int bareFrames = std::max(frames / 4, 60);
    const auto bareBegan = std::chrono::steady_clock::now();
    for (int i = 0; i < bareFrames; ++i) engine.Frame(kStep);
    const std::chrono::duration<double, std::milli> bare = std::chrono::steady_clock::now() - bareBegan;
    state.counters["frame_ms"] = frameMs;
    state.counters["dream_ms"] = frameMs - bare.count() / bareFrames;
    state.SetLabel(std::to_string(DreamModeManager::kLetters - dream->LettersTaken()) + " letters out, timer at " +
                   DreamModeManager::TimeText(dream->seconds));
}

}  // namespace

BENCHMARK(BM_SchoolStart)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HubStart)->Arg(0)->Arg(6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DreamFrame)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
