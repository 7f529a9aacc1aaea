// The school's grounds alive, headless: the school as the game scene builds it with the child in the
// dormitory, the hunting nun on her rounds, the children at work in the laundry and the laundry van called at
// once, so that the driver nun drives in and works her round.
//   BM_GroundsMinute  a minute of game time at 60 frames a second; reports the ratio of game time to wall
//                     time (x_real_time, target: at least 100), the time of one frame (frame_ms), the same
//                     frame with both nuns, the van and the children switched off (bare_ms), and the difference, the cost of
//                     one 60 Hz frame of the creatures' logic (creature_ms, target: under 1)
//   BM_DrawParking    frames per second drawing the parking through the child's eyes at 1280 x 720 with the
//                     van parked and the driver nun at work, with whatever GL the machine has (llvmpipe
//                     without a GPU; target: at least 60); needs a display
//   BM_GalleryFrame   one 60 Hz frame of the shooting gallery alone (the school's walls and floors and the gym's
//                     gallery objects: targets, rails, gun, chicken machine, board, door) while a game runs with four
//                     targets moving; targets_moving is how many were up on average (target: under 0.5 ms)
//   bench_grounds [--screenshot=PATH] [benchmark flags]: with --screenshot, the last parking frame is kept
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ai/ChildBehaviour.h"
#include "ai/ChildsManager.h"
#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "level/GameComponents.h"
#include "level/LaundryCarController.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/TouchableChickenMachine.h"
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
#include "player/SimpleSmoothMouseLook.h"
#include "platform/render/ScreenRenderer.h"
#include "BenchRuntime.h"
#include "BenchScreenshot.h"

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

// The school as the game scene builds it, the child at its start, the nuns started and the van called in:
// after Start(), a van that has arrived and a driver nun at work.
struct Grounds {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    ChildRig rig;
    LaundryCarController* van = nullptr;
    NunDriverController* driver = nullptr;
    ZombieBehaviour* nun = nullptr;

    // The reason it could not be built; empty once it stands.
    std::string Build(bool headless) {
        StaticState::ResetAll();
        Log::Reset();
        runtime = std::make_unique<Runtime>(BenchOptions(headless));
        if (!headless && !runtime->renderer()) return "no window or GL context";
        engine = &runtime->engine();
        LevelDescription level;
        if (!LevelRules::Load(LevelFile::PathOf("school"), level).empty()) return "the school did not load";
        Scene& scene = *engine->scenes().GetActiveScene();
        LevelBuilder::Result built = LevelBuilder::Build(level, LevelLayers::Conventions(), scene);
        if (!built.root) return "the school did not build";
        LevelLook::Apply(*built.root);
        LevelPlacements::Place(scene, *built.root);
        Transform* start = built.root->Marker("player start");
        rig = ChildRig::Build(scene, start->position(), start->eulerAngles().y);
        engine->Frame(kFrame);
        rig.players->StartChild();
        rig.child->OnFinishStartCinematic();
        NunsManager::ResetNuns();
        van = LaundryCarController::instance.get();
        driver = NunDriverController::instance.get();
        nun = NunsManager::MainNun();
        if (!van || !driver || !nun) return "the school has no van, driver nun or hunting nun";
        van->CallCar();
        Run(*engine, 20 * 60);  // the van drives in and she gets out
        return "";
    }
};

void BM_GroundsMinute(benchmark::State& state) {
    Grounds g;
    if (std::string error = g.Build(true); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine& engine = *g.engine;
    LaundryCarController* van = g.van;
    NunDriverController* driver = g.driver;
    ZombieBehaviour* nun = g.nun;
    // The creatures switched off for the bare frame: both nuns, the van and the laundry's children.
    std::vector<GameObject*> creatures = {van->gameObject(), driver->gameObject(), nun->gameObject()};
    if (ChildsManager* children = ChildsManager::instance)
        for (auto& c : children->childs)
            if (c) creatures.push_back(c->gameObject());
    double minute = 0, bare = 0;
    for (auto _ : state) {
        minute = Run(engine, kMinute);
        state.PauseTiming();
        for (GameObject* g : creatures) g->SetActive(false);
        bare = Run(engine, kMinute / 4) * 4;
        for (GameObject* g : creatures) g->SetActive(true);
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

// The gallery's objects of the school, built alone: what a frame costs the game while the gallery plays.
struct Gallery {
    std::unique_ptr<Runtime> runtime;
    Engine* engine = nullptr;
    MiniGameLogicBehaviour* logic = nullptr;

    static bool Kept(const std::string& name) {
        for (const char* prefix : {"gallery", "shooting gallery", "chicken machine", "door gym to corridor 4", "gym door bar"})
            if (name.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string Build() {
        StaticState::ResetAll();
        Log::Reset();
        runtime = std::make_unique<Runtime>(BenchOptions(true));
        engine = &runtime->engine();
        LevelDescription level;
        if (!LevelFile::Load(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(), level)
                 .empty())
            return "the school did not read";
        std::vector<SceneDescription::ObjectData> kept;
        for (const SceneDescription::ObjectData& o : level.scene.objects)
            if (Kept(o.name)) kept.push_back(o);
        level.scene.objects = std::move(kept);
        if (!LevelBuilder::Build(level, LevelLayers::Conventions(), *engine->scenes().GetActiveScene()).root)
            return "the gallery did not build";
        engine->Frame(kFrame);
        logic = MiniGameLogicBehaviour::instance;
        if (!logic || !logic->chickenMachine || !logic->door || !logic->startButton) return "no gallery in the school";
        return "";
    }
    // A new game: the machine fed, the door barred, the start button shot. The game's own rounds are held
    // back (its count of targets in use never reaches 0), and KeepFourUp launches the targets instead.
    void StartGame() {
        logic->chickenMachine->hasChicken = logic->chickenMachine->hasFood = true;
        logic->door->state = OpenCloseBehaviour::openState::CLOSED_WITH_PLANK;
        logic->startButton->hit = false;
        logic->startButton->OnHit();
        Run(*engine, 30);  // the push
        logic->StopCoroutine("StartRound");
        logic->currentTargetInUse += 1000;
        KeepFourUp();
    }
    // Each of the first four points targets that has gone down rises again on a rail of its own.
    void KeepFourUp() {
        size_t rail = 0;
        for (TargetData& t : logic->targets) {
            if (t.type != MiniGameTargetType::Game || rail >= 4) continue;
            MovementData& m = logic->movements[rail++];
            if (t.obj->gameObject()->activeSelf()) continue;
            t.inUse = m.inUse = true;
            ++logic->currentTargetInUse;
            t.obj->gameObject()->SetActive(true);
            t.obj->StartMove(t, m);
        }
    }
    int Moving() const {
        int n = 0;
        for (const TargetData& t : logic->targets) n += t.inUse && t.obj && t.obj->gameObject()->activeSelf();
        return n;
    }
};

void BM_GalleryFrame(benchmark::State& state) {
    Gallery g;
    if (std::string error = g.Build(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    g.StartGame();
    Run(*g.engine, 60);
    if (!g.logic->isPlaying) {
        state.SkipWithError("the gallery did not start");
        return;
    }
    double moving = 0;
    for (auto _ : state) {
        g.engine->Frame(kFrame);
        state.PauseTiming();
        moving += g.Moving();
        g.KeepFourUp();
        if (!g.logic->isPlaying) {
            Run(*g.engine, 120);  // the score's flicker begins; the food is used up
            g.StartGame();
        }
        state.ResumeTiming();
    }
    state.counters["targets_moving"] = moving / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMicrosecond)->Iterations(20000);

std::string gScreenshot;

void BM_DrawParking(benchmark::State& state) {
    Grounds g;
    if (std::string error = g.Build(false); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The child stands in the parking north-east of the van, looking at its back and the garage.
    if (ZombieBehaviour* nun = g.nun) nun->BlockNun();
    PlayerController* child = g.rig.child;
    child->controller->Teleport(Vector3(65.6f, 0, 14.2f) + Vector3::up() * (PlayerController::kStandHeight / 2));
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        look->desiredX = 214;
        look->desiredY = 5;
    }
    for (int i = 0; i < 30; ++i) g.engine->Frame(kFrame);
    ScreenRenderer& screen = *g.runtime->renderer();
    for (auto _ : state) g.engine->Frame(kFrame);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = screen.drawnObjects();
    state.SetLabel(screen.rendererName());
    SaveBenchScreenshot(*g.engine, screen, gScreenshot);
}
BENCHMARK(BM_DrawParking)->MinTime(3.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--screenshot=", 0) == 0) gScreenshot = a.substr(13);
        else args.push_back(argv[i]);
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
