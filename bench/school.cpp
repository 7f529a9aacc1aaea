// The school as the game plays it (assets/levels/school.json).
//   BM_LoadSchool      reading the file, its rule checks and the build: static meshes, the navigation mesh
//                      and every placed object, headless (target: under 1 s)
//   BM_DrawSchool      frames per second drawing the school from the dormitory through the child's eyes at
//                      1280 x 720 with whatever GL the machine has (llvmpipe without a GPU; target: at
//                      least 60), at quality level 0 and 1; also the main thread's CPU time per frame
//                      (main_cpu_ms, target: at most 4) and the scene's objects and components a frame
//                      looks at (visited); and at quality 1 the ratio of its rate to glxgears' (ratio_to_gears,
//                      target: at least 0.3), glxgears (Debian package mesa-utils) run at its own size in
//                      the same process's display for about 5 s before the draws; without glxgears or a
//                      display for it, the benchmark says so and reports no ratio
//   BM_HeadlessSchool  a headless run on the school with the child in it, 60 frames an iteration; reports
//                      the time of one frame (frame_ms, target: at most 1), the objects it looks at, and
//                      the resident memory after such a run and its peak (MB), measured in a process of
//                      its own, so that a drawing run before it in this process does not count
//   bench_school [--screenshot=PATH] [benchmark flags]
// With --screenshot, the last frame BM_DrawSchool drew is also written to PATH.
// bench_school --headless-memory runs the headless run alone and prints its two figures in bytes.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "level/LevelRules.h"
#include "BenchRuntime.h"
#include "BenchScreenshot.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/StaticState.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

extern char** environ;

namespace {

std::string gScreenshot;
double gGearsFps = 0.0;  // glxgears' frames per second in this run, 0 when it could not be measured

Runtime::Options Options(bool headless) { return BenchOptions(headless); }

// The school built into the active scene as the game scene builds it, with the child at its start.
LevelRoot* BuildSchool(Engine& engine, bool withChild) {
    LevelDescription level;
    if (!LevelRules::Load(LevelFile::PathOf("school"), level).empty()) return nullptr;
    Scene& scene = *engine.scenes().GetActiveScene();
    LevelBuilder::Result built = LevelBuilder::Build(level, LevelLayers::Conventions(), scene);
    if (!built.root) return nullptr;
    LevelLook::Apply(*built.root);
    if (withChild) {
        Transform* start = built.root->Marker("player start");
        ChildRig rig = ChildRig::Build(scene, start->position(), start->eulerAngles().y);
        engine.Frame(1.0f / 60.0f);
        rig.players->StartChild();
        rig.child->OnFinishStartCinematic();
    }
    return built.root;
}

double MegaBytes(long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"); those are the process's own even after an
// exec, unlike getrusage's peak, which Linux carries over from the program that started it.
long StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atol(line.c_str() + field.size() + 1) * 1024L;
    return 0;
}

void BM_LoadSchool(benchmark::State& state) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime runtime(Options(true));
    Engine& engine = runtime.engine();
    for (auto _ : state) {
        LevelRoot* root = BuildSchool(engine, false);
        if (!root) {
            state.SkipWithError("the school did not build");
            return;
        }
        state.PauseTiming();
        GameObject::Destroy(root->gameObject());
        engine.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}

// CPU seconds the calling thread has used.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs glxgears until its first report of frames per second (after about 5 s) and returns that rate;
// nothing when it is not installed or cannot draw.
std::optional<double> GearsRate(std::string& why) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = "glxgears";
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        why = "glxgears is not installed (Debian package mesa-utils)";
        return std::nullopt;
    }
    std::string text;
    char buffer[256];
    std::optional<double> rate;
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, size_t(n));
        const size_t at = text.find(" FPS");
        if (at == std::string::npos) continue;
        const size_t equals = text.rfind('=', at);
        if (equals != std::string::npos) rate = std::atof(text.c_str() + equals + 1);
        break;
    }
    close(out[0]);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!rate) why = "glxgears drew nothing: " + text.substr(0, text.find('\n'));
    return rate;
}

void BM_DrawSchool(benchmark::State& state) {
    StaticState::ResetAll();
    Log::Reset();
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    Runtime runtime(Options(false));
    ScreenRenderer* screen = runtime.renderer();
    if (!screen) {
        state.SkipWithError("no window or GL context");
        return;
    }
    Engine& engine = runtime.engine();
    if (!BuildSchool(engine, true)) {
        state.SkipWithError("the school did not build");
        return;
    }
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60.0f);
    const double cpuBefore = ThreadCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["main_cpu_ms"] = (ThreadCpuSeconds() - cpuBefore) * 1000.0 / frames;
    state.counters["drawn"] = screen->drawnObjects();
    state.counters["visited"] = static_cast<double>(engine.visitedThisFrame());
    if (gGearsFps > 0.0) {
        state.counters["gears_fps"] = gGearsFps;
        state.counters["ratio_to_gears"] = frames / std::max(seconds, 1e-9) / gGearsFps;
    }
    state.SetLabel(screen->rendererName());
    SaveBenchScreenshot(engine, *screen, gScreenshot);
}

constexpr int kHeadlessFrames = 60;
constexpr const char* kHeadlessMemoryFlag = "--headless-memory";

struct Memory {
    long resident = 0;  // bytes
    long peak = 0;      // bytes
};

Memory ThisProcessMemory() { return {StatusBytes("VmRSS"), StatusBytes("VmHWM")}; }

// The figures of one headless run in a fresh process of this program (bench_school --headless-memory).
std::optional<Memory> HeadlessRunMemory() {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe", flag = kHeadlessMemoryFlag;
    char* argv[] = {self.data(), flag.data(), nullptr};
    pid_t pid = -1;
    int rc = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; rc == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Memory m;
    if (std::sscanf(text.c_str(), "%ld %ld", &m.resident, &m.peak) != 2) return std::nullopt;
    return m;
}

// bench_school --headless-memory: one headless run, then its figures on standard output.
int PrintHeadlessRunMemory() {
    Log::Reset();
    Runtime runtime(Options(true));
    Engine& engine = runtime.engine();
    if (!BuildSchool(engine, true)) return 1;
    for (int i = 0; i < kHeadlessFrames; ++i) engine.Frame(1.0f / 60.0f);
    Memory m = ThisProcessMemory();
    std::printf("%ld %ld\n", m.resident, m.peak);
    return 0;
}

void BM_HeadlessSchool(benchmark::State& state) {
    StaticState::ResetAll();
    Log::Reset();
    Runtime runtime(Options(true));
    Engine& engine = runtime.engine();
    if (!BuildSchool(engine, true)) {
        state.SkipWithError("the school did not build");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kHeadlessFrames; ++i) engine.Frame(1.0f / 60.0f);
    state.counters["frame_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHeadlessFrames / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["visited"] = static_cast<double>(engine.visitedThisFrame());
    std::optional<Memory> m = HeadlessRunMemory();
    if (!m) {
        state.SkipWithError("the headless run in a process of its own failed");
        return;
    }
    state.counters["resident_MB"] = MegaBytes(m->resident);
    state.counters["peak_MB"] = MegaBytes(m->peak);
}

BENCHMARK(BM_LoadSchool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_DrawSchool)->ArgName("quality")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_HeadlessSchool)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kHeadlessMemoryFlag) == 0) return PrintHeadlessRunMemory();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--screenshot=", 13) == 0)
            gScreenshot = argv[i] + 13;
        else
            rest.push_back(argv[i]);
    }
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    std::string why;
    if (std::optional<double> gears = GearsRate(why)) {
        gGearsFps = *gears;
        std::printf("glxgears: %.1f frames per second\n", gGearsFps);
    } else {
        std::printf("no ratio to glxgears: %s\n", why.c_str());
    }
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
