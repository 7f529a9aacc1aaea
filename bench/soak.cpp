// Whole runs of the game back to back, headless, played by the scripted player from the main menu: each
// run on a mode and a seed of its own (printed, so that a failing run can be played again with --seed),
// the child exploring the school (hiding from the nun where she can see) with the nun, the driver nun and
// her van, the hen and the rat all at work (the rat's chapter is completed in the first run, the rat running
// only in its chapter or after it), until the run is lost, then back to the main menu. After each
// run the save ledger is checked: the queued events alone must give the wallet and the owned items.
//   bench_soak [--minutes=N] [--seed=N] [--journal]   game minutes to play (60), the first run's seed (drawn),
//                                                    and each run's journal of what the player did
// Prints each run, then the runs, the endings reached, the catches, the error lines (target: 0), the ledger
// faults (target: 0), the resident memory at the start and the end (target: within 10%) and the most that
// was resident (in the first run and in all), and game time against wall time (target: at least 100 times).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "ai/ChickenBehaviour.h"
#include "ai/NunDriverController.h"
#include "ai/NunsManager.h"
#include "ai/PositionBehaviour.h"
#include "ai/RatBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "app/scenes/GameScenes.h"
#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "platform/localization/Localization.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/runtime/Runtime.h"
#include "routes/player/Ledger.h"
#include "routes/player/ScriptedPlayer.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/StartMenuManager.h"
#include "BenchRuntime.h"

namespace {

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The most that was resident at once: the level in play, where what is resident between runs is what the
// allocator kept of it.
long PeakResidentKiB() {
    long peak = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
        std::fclose(f);
    }
    return peak;
}

const Difficulty kModes[] = {Difficulty::EASY, Difficulty::NORMAL, Difficulty::HARD, Difficulty::GHOST,
                             Difficulty::EXTREME};
const char* kModeNames[] = {"easy", "normal", "hard", "ghost", "extreme"};

bool ExtraLifeShown() {
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    return offer && GameUIController::Shown(offer->window);
}

// The creatures at work in the school: the nuns, the van's driver, the hens and the rats, each counted where it
// is active and enabled; a run keeps the most of each it met.
struct Census {
    int nuns = 0, drivers = 0, hens = 0, rats = 0;
    template <class T>
    static int AtWork() {
        int n = 0;
        for (T* c : GameObject::FindObjectsOfType<T>())
            if (c->isActiveAndEnabled()) ++n;
        return n;
    }
    void Take() {
        nuns = std::max(nuns, AtWork<ZombieBehaviour>());
        drivers = std::max(drivers, AtWork<NunDriverController>());
        hens = std::max(hens, AtWork<ChickenBehaviour>());
        rats = std::max(rats, AtWork<RatBehaviour>());
    }
};

struct Totals {
    int runs = 0, catches = 0, hides = 0, walks = 0, arrivals = 0, ledgerFaults = 0, stuckRuns = 0;
    std::map<std::string, int> endings;
};

// One run: from the main menu into the school, `explore` game seconds of walks between the places of the
// school, then the child seeks the nun until the run is lost, the extra life declined, and the game-over
// screen's button leads back to the main menu. The ending reached, or why none was.
std::string PlayOneRun(ScriptedPlayer& player, Difficulty mode, float explore, Totals& totals, Census& census) {
    const int catches = player.catches, hides = player.hides;
    if (!player.PlayFromTheMenus(mode)) return "never got into the school";
    // The rat runs only in its own chapter or once that is completed: the player completes it in the first run,
    // as a returning player has, so that every later run has it at work too.
    if (TvBehaviour* hub = TvBehaviour::instance; hub && static_cast<int>(hub->chapters.size()) > RatBehaviour::kChapterIndex &&
                                                  !hub->chapters[RatBehaviour::kChapterIndex].completed) {
        hub->chapters[RatBehaviour::kChapterIndex].SaveChapter();
        player.Note("the rat's chapter completed");
    }
    std::vector<Vector3> places;
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    for (PositionBehaviour* p : GameObject::FindObjectsOfType<PositionBehaviour>())
        if (p->isCenter && mesh && mesh->IsPathPossible(player.Feet(), p->transform().position()))
            places.push_back(p->transform().position());
    if (places.empty()) return "no places in the school";
    player.avoidNun = true;
    const float exploreEnd = player.time() + explore;
    GameUIController* ui = GameUIController::instance;
    while (player.time() < exploreEnd && !ui->gameOver && !ExtraLifeShown()) {
        if (!player.Playing()) {
            player.Wait(0.5f);
            continue;
        }
        census.Take();
        ++totals.walks;
        totals.arrivals += player.WalkTo(places[static_cast<size_t>(Random::Range(0, static_cast<int>(places.size())))], 0.8f);
    }
    // The run is lost: the child seeks the nun; where she cannot see him (the ghost's mode), the pause
    // panel's way out ends it instead.
    player.avoidNun = false;
    const float loseEnd = player.time() + 600;
    while (!ExtraLifeShown() && !ui->gameOver && player.time() < loseEnd) {
        ZombieBehaviour* nun = NunsManager::MainNun();
        if (mode == Difficulty::GHOST || !nun) break;
        if (!player.Playing()) {
            player.Wait(0.5f);
            continue;
        }
        player.WalkTo(nun->transform().position(), 1.0f);
        player.Wait(0.2f);
    }
    totals.catches += player.catches - catches;
    totals.hides += player.hides - hides;
    std::string ending;
    if (ExtraLifeShown()) {
        GameObject* panel = ExtraLifeWindowController::instance->window->transform().Find("Panel")->gameObject();
        player.Click("ContinueButton", panel);
        if (!player.WaitUntil([ui] { return GameUIController::Shown(ui->gameOverPanel); }, 15)) return "no game-over screen";
        ending = "game over";
        player.Click("menuButton", ui->gameOverPanel.get());
    } else {
        // Left by the pause panel's menu button, as a player who gives up.
        ending = "left from the pause panel";
        player.Tap(KeyCode::Escape);
        player.Wait(0.5f);
        if (!player.Click("MenuButton") || !player.Click("YesButton")) return "no way back to the menu";
    }
    if (!player.WaitUntil([] { return StartMenuManager::instance != nullptr; }, 15)) return "never back at the main menu";
    return ending;
}

}  // namespace

int main(int argc, char** argv) {
    float minutes = 60;
    bool journal = false;
    unsigned seed = std::random_device{}();
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--minutes=", 10) == 0) minutes = std::strtof(argv[i] + 10, nullptr);
        else if (std::strncmp(argv[i], "--seed=", 7) == 0) seed = static_cast<unsigned>(std::strtoul(argv[i] + 7, nullptr, 10));
        else if (std::strcmp(argv[i], "--journal") == 0) journal = true;
        else {
            std::fprintf(stderr, "usage: bench_soak [--minutes=N] [--seed=N] [--journal]\n");
            return 2;
        }
    }
    StaticState::ResetAll();
    Log::Reset();
    Log::SetAllEnabled(false);  // what is logged now is an error
    std::vector<std::string> errors;
    Log::SetSink([&errors](std::string_view cls, std::string_view line) {
        std::string text = "[" + std::string(cls) + "] " + std::string(line);
        if (text.rfind("[SoundManager] sound device", 0) != 0) errors.push_back(text);
    });
    auto runtime = std::make_unique<Runtime>(BenchOptions(true));
    Localization::LoadFolder(Localization::DefaultFolder());
    runtime->sound().LoadLibrary(SoundLibrary::DefaultPath());
    GameScenes::RegisterAll(runtime->engine().scenes());
    ScriptedPlayer player(*runtime);

    const long startKiB = ResidentKiB();
    long firstRunKiB = 0, firstRunPeakKiB = 0;
    Totals totals;
    std::mt19937 seeds(seed);
    const auto wallStart = std::chrono::steady_clock::now();
    while (player.time() < minutes * 60) {
        const unsigned runSeed = seeds();
        Random::InitState(runSeed);
        const Difficulty mode = kModes[runSeed % 5];
        const float explore = 120.0f + static_cast<float>(runSeed % 240);
        const float began = player.time();
        const size_t errorsBefore = errors.size();
        Census census;
        const std::string ending = PlayOneRun(player, mode, explore, totals, census);
        ++totals.runs;
        ++totals.endings[ending];
        const std::vector<std::string> faults = Ledger::FromQueue().Faults();
        totals.ledgerFaults += static_cast<int>(faults.size());
        std::printf("run %d: seed %u, %s, %.0f s of game: %s; %d catches so far; %zu new error lines; %ld KiB resident\n",
                    totals.runs, runSeed, kModeNames[static_cast<int>(mode)], player.time() - began, ending.c_str(),
                    totals.catches, errors.size() - errorsBefore, ResidentKiB());
        std::printf("  at work: %d nuns, %d van drivers, %d hens, %d rats\n", census.nuns, census.drivers, census.hens,
                    census.rats);
        for (const std::string& f : faults) std::printf("  ledger fault: %s\n", f.c_str());
        for (size_t i = errorsBefore; i < errors.size() && i < errorsBefore + 5; ++i) std::printf("  error: %s\n", errors[i].c_str());
        if (journal) std::printf("%s", player.Journal(100000).c_str());
        if (ending != "game over" && ending != "left from the pause panel") {
            std::printf("  the run broke off; its journal:\n%s", player.Journal().c_str());
            ++totals.stuckRuns;
        }
        if (totals.runs == 1) {
            firstRunKiB = ResidentKiB();
            firstRunPeakKiB = PeakResidentKiB();
        }
        player.journal.clear();
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const long endKiB = ResidentKiB();

    std::printf("\nfirst seed %u; %d runs in %.0f s of game time\n", seed, totals.runs, player.time());
    for (const auto& [ending, n] : totals.endings) std::printf("  ending \"%s\": %d\n", ending.c_str(), n);
    std::printf("catches %d, hides %d, walks %d (%d arrived)\n", totals.catches, totals.hides, totals.walks, totals.arrivals);
    std::printf("error lines %zu (target 0)\n", errors.size());
    std::printf("ledger faults %d (target 0)\n", totals.ledgerFaults);
    std::printf("resident memory: %ld KiB at start, %ld KiB after the first run, %ld KiB at the end (%+.1f%% since the first run; target within 10%%)\n",
                startKiB, firstRunKiB, endKiB, firstRunKiB ? 100.0 * (endKiB - firstRunKiB) / firstRunKiB : 0.0);
    std::printf("  at most %ld KiB resident in the first run, %ld KiB in all\n", firstRunPeakKiB, PeakResidentKiB());
    std::printf("speed: %.0f s of game in %.1f s of wall time, %.0f times real time (target at least 100)\n", player.time(),
                wall, wall > 0 ? player.time() / wall : 0.0);
    return errors.empty() && totals.ledgerFaults == 0 && totals.stuckRuns == 0 ? 0 : 1;
}
