#include "app/GameApp.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/LocalServices.h"
#include "app/QuitSignals.h"
#include "app/scenes/GameScenes.h"
#include "foundation/DeveloperMode.h"
#include "level/LevelRules.h"
#include "platform/level/LevelFile.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameTimes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DataPaths.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/runtime/Runtime.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "progress/DataSyncController.h"
#include "progress/ShopCatalogue.h"

bool GameApp::ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--log") {
            out.log = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--level") {
            if (i + 1 >= args.size()) {
                error = "--level needs the name of a level file of assets/levels";
                return false;
            }
            const std::string& v = args[++i];
            if (!GameScenes::IsLevelName(v)) {
                error = "--level takes a level's name (letters, digits, _ and -), not \"" + v + "\"";
                return false;
            }
            out.level = v;
        } else if (a == "--quit-after") {
            if (i + 1 >= args.size()) {
                error = "--quit-after needs a number of seconds";
                return false;
            }
            const std::string& v = args[++i];
            char* end = nullptr;
            float s = std::strtof(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(s >= 0.0f)) {
                error = "--quit-after needs a number of seconds, not \"" + v + "\"";
                return false;
            }
            out.quitAfter = s;
        } else if (a == "--seed") {
            const std::string v = i + 1 < args.size() ? args[++i] : std::string();
            uint32_t seed = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--screenshot") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--screenshot needs the path of a PNG file";
                return false;
            }
            out.screenshot = args[++i];
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    if (out.headless && !out.screenshot.empty()) {
        error = "--screenshot needs a window: a --headless run draws nothing";
        return false;
    }
    return true;
}

const char* GameApp::Usage() {
    return "usage: cloister [--headless] [--quit-after SECONDS] [--screenshot PATH] [--log] [--level NAME]\n"
           "                [--seed N]\n"
           "  --headless            run with no window and no sound device\n"
           "  --quit-after SECONDS  end the run after that many seconds\n"
           "  --screenshot PATH     write the last drawn frame to PATH (a PNG) when the run ends\n"
           "  --log                 print each scene load, the managers' debug lines and, every 5 s, the frame times\n"
           "  --level NAME          start the game scene on assets/levels/NAME.json\n"
           "  --seed N              draw the run's chances from seed N (0 to 4294967295), to repeat a run\n";
}

int GameApp::Fail(const std::string& error) {
    std::fprintf(stderr, "cloister: %s\n", error.c_str());
    return 1;
}

int GameApp::Run(const Options& options) {
    QuitSignals::Install();
    if (options.log) Log::SetAllEnabled(true);
    // Every run draws its own chances unless told a seed; the log gives the seed, so a run can be repeated.
    if (options.seed) Random::InitState(*options.seed);
    Log::Debug("GameApp", "random seed " + std::to_string(Random::seed()));
    if (const char* dev = std::getenv("CLOISTER_DEVELOPER")) DeveloperMode::enabled = std::string(dev) == "1";

    DeviceInfo::UseDataFolder();
    HostSettings::Load();

    // The game's data files are checked before the first scene: a broken one stops the start with
    // a message naming it, rather than a game with a half-empty shop or silent menus.
    std::string error;
    ShopCatalogue catalogue;
    if (!ShopCatalogue::Load(ShopCatalogue::DefaultPath(), catalogue, error)) return Fail(error);
    ShopCatalogue::SetCurrent(std::move(catalogue));
    if (!Localization::LoadFolder(Localization::DefaultFolder(), &error)) return Fail(error);

    Runtime::Options assembly;
    assembly.headless = options.headless;
    assembly.storage = Runtime::Storage::UserFolder;
    Runtime runtime(std::move(assembly));
    if (!runtime.sound().LoadLibrary(SoundLibrary::DefaultPath(), &error)) return Fail(error);
    Engine& engine = runtime.engine();
    if (!options.screenshot.empty() && runtime.renderer()) runtime.renderer()->keepLastFrame = true;
    LocalServices services(runtime);

    {
        // A broken level stops the start with its errors rather than an empty game scene later: the one
        // --level names, or the school the menus lead into.
        const std::string levelName = options.level.empty() ? std::string(GameScenes::kSchool) : options.level;
        LevelDescription level;
        std::vector<std::string> errors = LevelRules::Load(LevelFile::PathOf(levelName), level, GameScenes::RulesFor(levelName));
        if (!errors.empty()) return Fail(errors.front());
    }
    GameScenes::StartOn(options.level);
    GameScenes::RegisterAll(engine.scenes());
    // A scene load is a quiet moment: fold the preferences' write-ahead log into the file then.
    engine.scenes().sceneLoaded.Subscribe([](Scene*, LoadSceneMode) { PlayerPrefs::Checkpoint(); });
    // A run on a level goes through the logo and the configuration scene too, so that the persistent
    // managers (the scene changes, the shop, the wallet) are there.
    engine.scenes().LoadScene(0);

    using clock = std::chrono::steady_clock;
    constexpr double kFrameSeconds = 1.0 / 60.0;
    auto last = clock::now();
    const auto began = last;
    // With --log, a line every 5 s with the frames run and how long they took.
    FrameTimes frameTimes;
    auto seconds = [](clock::duration d) { return std::chrono::duration<double>(d).count(); };
    // The first frame runs the boot scene's load.
    engine.Frame(0.0f);
    while (!engine.quitRequested()) {
        auto next = last + std::chrono::duration<double>(kFrameSeconds);
        std::this_thread::sleep_until(next);
        auto now = clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(static_cast<float>(dt > 0.1 ? 0.1 : dt));
        if (options.log) {
            const auto ended = clock::now();
            const std::string line = frameTimes.Add(seconds(ended - now), seconds(ended - began));
            if (!line.empty()) Log::Debug("FrameTimes", line);
        }
        if (options.quitAfter >= 0.0f && engine.unscaledTime() >= options.quitAfter) engine.Quit();
        if (QuitSignals::Requested()) engine.Quit();
    }
    // An upload in flight gets a short time to be answered, so that its batch is not sent again at
    // the next start.
    auto uploadDeadline = clock::now() + std::chrono::seconds(3);
    while (DataSyncController::instance && DataSyncController::instance->IsUploading() && clock::now() < uploadDeadline) {
        if (WebSystem* web = runtime.web()) web->WaitForActivity(static_cast<int>(kFrameSeconds * 1000));
        engine.Frame(static_cast<float>(kFrameSeconds));
    }
    PlayerPrefs::Save();
    Log::Debug("GameApp", "quit after " + std::to_string(engine.unscaledTime()) + " s");
    if (!options.screenshot.empty()) {
        if (!runtime.renderer()) return Fail("no screenshot: no window could be opened to draw in");
        if (!runtime.renderer()->SaveScreenshot(options.screenshot, error)) return Fail("no screenshot: " + error);
    }
    return 0;
}
