// The game started on a data folder it cannot write: it plays on, a paid store purchase stays with
// the store (granted at a later start that can save), and the player is told once, on the message
// line, that progress cannot be saved.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/scenes/GameScenes.h"
#include "foundation/GameManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/AssetPaths.h"
#include "platform/localization/Localization.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/LocalStore.h"
#include "platform/services/StoreCatalog.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/HostSettings.h"
#include "progress/DataSyncController.h"
#include "progress/LedgerWrite.h"
#include "progress/VirtualCurrency.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "services/IAPManager.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

std::string LedgerOf(const std::string& storeFolder) { return storeFolder + "/store-purchases.json"; }

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One start of the assembled game, headless, with its data under `home` and the store of this
// machine keeping its purchases in `storeFolder`; `play` runs once the main menu is up.
std::string StartTheGame(const std::string& home, const std::string& storeFolder,
                         const std::function<std::string(Runtime&)>& play) {
    StaticState::ResetAll();
    Log::Reset();
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    HostSettings s;
    s.storePublicKey = storeFolder + "/store-key.pub.pem";
    HostSettings::Set(s);
    Localization::LoadFolder(Localization::DefaultFolder());
    GameScenes::SetGameLevel("player_test");
    Runtime::Options options;
    options.headless = true;
    options.storage = Runtime::Storage::UserFolder;
    Runtime runtime(std::move(options));
    runtime.sound().LoadLibrary(SoundLibrary::DefaultPath());
    LocalStore::Options o;
    o.catalogPath = StoreCatalog::DefaultPath();
    o.privateKeyPath = storeFolder + "/store-key.pem";
    o.publicKeyPath = s.storePublicKey;
    o.ledgerPath = LedgerOf(storeFolder);
    LocalStore store(o);
    runtime.engine().AddSystem(&store);
    runtime.services().store = &store;
    PlayerPrefs::SetInt(GDPRWindowController::pprefsKey, 1);
    PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
    GameScenes::RegisterAll(runtime.engine().scenes());
    runtime.engine().scenes().LoadScene(0);
    for (int i = 0; i < 180; ++i) runtime.engine().Frame(1.0f / 60.0f);
    std::string out = StartMenuManager::instance ? play(runtime) : "no main menu";
    runtime.services().store = nullptr;
    runtime.engine().RemoveSystem(&store);
    return out;
}

TEST(ReadOnlyDataFolderTest, APurchaseWaitsWithTheStoreAndThePlayerIsToldOnce) {
    TempFolder home;
    const std::string data = home.File("data/cloister"), storeFolder = home.File("store");
    ASSERT_TRUE(std::filesystem::create_directories(data));
    std::filesystem::create_directories(storeFolder);
    std::filesystem::create_directories(home.File("config"));
    unsigned uid = 0, gid = 0;
    ASSERT_TRUE(OrdinaryUser(uid, gid)) << "no user 'nobody' to run as";
    // The child reads the game's assets as that user: a checkout inside a folder only its owner may
    // enter (a mktemp folder, say) cannot be played by it at all, so there is nothing to try.
    if (RunInChild([] { return access(AssetPaths::File("localization").c_str(), R_OK | X_OK) == 0 ? "" : "no"; }, true) != "")
        GTEST_SKIP() << "the assets at " << AssetPaths::Folder() << " cannot be read by the unprivileged user";
    for (const std::string& f : {home.path(), home.File("data"), data, storeFolder, home.File("config")})
        ASSERT_EQ(chown(f.c_str(), uid, gid), 0) << f;
    ASSERT_EQ(chmod(data.c_str(), 0500), 0);  // the data folder: read-only

    std::string first = RunInChild([&] {
        return StartTheGame(home.path(), storeFolder, [&](Runtime& runtime) {
            Engine& engine = runtime.engine();
            auto frames = [&](int n) {
                for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60.0f);
            };
            std::string out;
            if (!LedgerWrite::saveFailed()) out += "no could-not-save flag; ";
            IAPManager::instance->BuyProductID("com.vexmoor.coins1");
            frames(3);
            if (VirtualCurrency::instance->coins() != 0) out += "coins granted; ";
            if (!DataSyncController::StoredQueue().events.empty()) out += "an event queued; ";
            if (ReadFile(LedgerOf(storeFolder)).find("\"pending\":[{") == std::string::npos) out += "acknowledged to the store; ";
            // Into a level: the message line tells the player, once.
            GameManager::instance->OnLoadScene(5);
            int shows = 0;
            bool wasShown = false;
            for (int i = 0; i < 60 * 30; ++i) {
                frames(1);
                MessagesManager* line = MessagesManager::instance;
                bool shown = line && line->IsShown() && line->shownTerm == DataSyncController::cannotSaveTerm;
                GameUIController* ui = GameUIController::instance;
                if (shown && !wasShown && (!ui || GameUIController::Shown(ui->newDayPanel))) out += "told behind the day panel; ";
                shows += shown && !wasShown;
                wasShown = shown;
            }
            if (shows != 1) out += "told " + std::to_string(shows) + " times; ";
            return out;
        });
    }, true);
    EXPECT_EQ(first, "");

    // A later start on a folder that can be written: the store delivers the purchase again.
    ASSERT_EQ(chmod(data.c_str(), 0700), 0);
    std::string second = RunInChild([&] {
        return StartTheGame(home.path(), storeFolder, [&](Runtime&) {
            std::string out;
            if (LedgerWrite::saveFailed()) out += "could-not-save flag raised; ";
            if (VirtualCurrency::instance->coins() != 500) out += "coins " + std::to_string(VirtualCurrency::instance->coins()) + "; ";
            if (ReadFile(LedgerOf(storeFolder)).find("\"pending\":[]") == std::string::npos) out += "still pending; ";
            return out;
        });
    }, true);
    EXPECT_EQ(second, "");
}

}  // namespace
