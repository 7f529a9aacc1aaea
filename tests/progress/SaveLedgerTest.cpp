// The save ledger (queue, coins, owned items) through kills at every store write, a full disk, a
// read-only index file, and the project's own local game server.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/ProtectedStorage.h"
#include "platform/services/LocalStore.h"
#include "platform/services/StoreCatalog.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "GameRun.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/LedgerWrite.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ServerManager.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "services/AdsManager.h"
#include "services/IAPManager.h"
#include "support/LocalGameServer.h"
#include "support/StoreReceipts.h"

namespace {

constexpr int kKilledAtCommit = 75;  // a child's exit status when the commit hook ended it

// One step of a scripted session. `value` makes each event unique (and is its coins for a pickup,
// a spend or a store purchase); a purchase buys `value`'s item.
struct SessionStep {
    // PickupDuringUpload: an upload starts, its reply arrives, and a coin is picked up before the
    // game has read the reply (a kill then loses the reply, not the batch the server applied).
    enum Kind { Pickup, Spend, Purchase, StorePurchase, PickupDuringUpload } kind;
    int value;
};

const std::map<int, int> kPrices = {{205, 400}, {206, 800}, {100, 1500}, {101, 1000}, {102, 1000}, {1, 300}};

int CoinsOf(const SessionStep& s) {
    switch (s.kind) {
        case SessionStep::Pickup:
        case SessionStep::PickupDuringUpload: return s.value;
        case SessionStep::Spend: return -s.value;
        case SessionStep::Purchase: return -kPrices.at(s.value);
        case SessionStep::StorePurchase: return s.value;
    }
    return 0;
}

// What the ledger must hold for a set of events that were stored.
struct Ledger {
    int coins = 0;
    std::set<int> owned;
    void Add(const SessionStep& s) {
        coins += CoinsOf(s);
        if (s.kind == SessionStep::Purchase) owned.insert(s.value);
    }
};

std::string OwnedText(const std::set<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

ShopCatalogue LedgerCatalogue() {
    ShopCatalogue c;
    auto add = [&](int id, ShopSectionType section, int price) {
        ShopItemData d;
        d.id = id;
        d.name = "item_" + std::to_string(id);
        d.section = section;
        d.price = price;
        c.shopItems.push_back(d);
    };
    add(0, ShopSectionType::NUN, 0);
    for (const auto& [id, price] : kPrices)
        add(id, id == 1 ? ShopSectionType::NUN : id >= 200 ? ShopSectionType::PLAYER : ShopSectionType::PROGRESS, price);
    return c;
}

// Lines a child process writes to its parent, one write() each, so that a kill loses none.
struct ChildPipe {
    int fds[2] = {-1, -1};
    ChildPipe() { EXPECT_EQ(pipe(fds), 0); }
    ~ChildPipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    void Say(const std::string& line) const {
        std::string l = line + "\n";
        if (write(fds[1], l.data(), l.size()) != static_cast<ssize_t>(l.size())) _exit(99);
    }
    std::vector<std::string> ReadAll() {
        close(fds[1]);
        fds[1] = -1;
        std::string all;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) all.append(buf, static_cast<size_t>(n));
        std::vector<std::string> lines;
        std::istringstream in(all);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// Runs `body` in a forked child; returns its lines and its exit status.
struct ChildResult {
    std::vector<std::string> lines;
    int status = -1;  // exit code, or -signal
};
ChildResult RunChild(const std::function<void(const ChildPipe&)>& body) {
    ChildPipe pipe;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe.fds[0]);
        body(pipe);
        _exit(0);
    }
    ChildResult r;
    r.lines = pipe.ReadAll();
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return r;
}

// One step as the game makes it; true when answered stored.
bool Do(GameRun& game, const SessionStep& s) {
    switch (s.kind) {
        case SessionStep::PickupDuringUpload:
        case SessionStep::Pickup:
            return game.sync->AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(s.value).ToJSON()), false);
        case SessionStep::Spend:
            return game.sync->AddNewEvent(LocalSaveDataEvent(DataEventType::SPEND_COINS, SpendCoinSaveEvent(s.value).ToJSON()), false);
        case SessionStep::Purchase: return ShopManager::instance->BuyItemByID(s.value, false);
        case SessionStep::StorePurchase:
            return game.sync->AddNewEvent(
                LocalSaveDataEvent(DataEventType::BUY_IAP,
                                   BuyIAPSaveEvent("coins_pack", s.value, "GPA." + std::to_string(s.value), "tok").ToJSON()),
                true);
    }
    return false;
}

int Coins() { return VirtualCurrency::instance->coins(); }

// The owned-items store's ids.
std::set<int> Owned() {
    ShopItemSaveDataPackage store;
    ShopItemSaveDataPackage::FromJSON(PlayerPrefs::GetString(ShopManager::shopdata_key, "{}"), store);
    std::set<int> ids;
    for (const auto& e : store.items) ids.insert(e.id);
    return ids;
}

// A run of the game over this test's small catalogue.
struct LedgerRun : GameRun {
    LedgerRun(const std::string& folder, const std::string& serverUrl) : GameRun(folder, serverUrl, &catalogue()) {
        Frames(2);
    }
    static const ShopCatalogue& catalogue() {
        static const ShopCatalogue c = LedgerCatalogue();
        return c;
    }
};

// Plays `steps` in a child that dies right after store commit `killAt` (0: never). The child says
// "begin i" right before step i's event and "stored i" once it was answered stored; each event is one
// commit, so a step begun and not answered was stored by the very commit that ended the child.
ChildResult PlayUntilKilled(const std::string& folder, const std::string& serverUrl,
                            const std::vector<SessionStep>& steps, int killAt) {
    return RunChild([&](const ChildPipe& out) {
        LedgerRun game(folder, serverUrl);
        if (!serverUrl.empty()) {
            if (!game.RunUntil([&] { return game.client->loggedIn && game.Quiet(); })) out.Say("no login");
            game.Frames(70);  // the routine's wait after a login attempt (1 s)
        }
        int commits = 0;
        PreferencesStore::SetAfterCommitHook([&] {
            if (++commits == killAt) _exit(kKilledAtCommit);
        });
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind == SessionStep::PickupDuringUpload && !serverUrl.empty()) game.UploadAndLeaveTheReplyUnread();
            out.Say("begin " + std::to_string(i));
            if (Do(game, steps[i])) out.Say("stored " + std::to_string(i));
            // Every third step goes on while an upload may be in flight.
            if (!serverUrl.empty() && i % 3 != 2) {
                game.Frames(2);
                game.RunUntil([&] { return game.Quiet(); }, 300);
            }
        }
        out.Say("commits " + std::to_string(commits));
    });
}

// The events of `steps` that the ledger must hold after a child's run ended as `r`.
void AddStored(const ChildResult& r, const std::vector<SessionStep>& steps, Ledger& ledger) {
    int begun = -1;
    std::set<int> stored;
    for (const std::string& l : r.lines) {
        if (l.rfind("begin ", 0) == 0) begun = std::stoi(l.substr(6));
        if (l.rfind("stored ", 0) == 0) stored.insert(std::stoi(l.substr(7)));
    }
    if (r.status == kKilledAtCommit && begun >= 0) stored.insert(begun);
    for (int i : stored) ledger.Add(steps[static_cast<size_t>(i)]);
}

// After a restart: offline, the queue alone must give the wallet and the owned items; against the
// server, the queue drains and the server's figures must equal every stored event counted once.
std::string CheckAfterRestart(const std::string& folder, const std::string& serverUrl, const Ledger& expected) {
    ChildResult r = RunChild([&](const ChildPipe& out) {
        LedgerRun game(folder, serverUrl);
        if (serverUrl.empty()) {
            Ledger fromQueue;
            for (const auto& e : DataSyncController::StoredQueue().events) {
                if (e.type == DataEventType::TAKE_COIN) fromQueue.coins += TakeCoinSaveEvent::FromJSON(e.properties).amount;
                if (e.type == DataEventType::SPEND_COINS) fromQueue.coins -= SpendCoinSaveEvent::FromJSON(e.properties).amount;
                if (e.type == DataEventType::BUY_IAP) fromQueue.coins += BuyIAPSaveEvent::FromJSON(e.properties).coins;
                if (e.type == DataEventType::BUY_ITEM) {
                    BuyItemSaveEvent b = BuyItemSaveEvent::FromJSON(e.properties);
                    fromQueue.coins -= b.price;
                    fromQueue.owned.insert(b.id);
                }
            }
            out.Say("queue " + std::to_string(fromQueue.coins) + " " + OwnedText(fromQueue.owned));
        } else {
            if (!game.RunUntil([&] { return game.client->loggedIn && game.Drained(); }, 6000)) out.Say("not drained");
            // A login with nothing queued takes the server's figures as they are.
            game.client->LoginToServer(true);
            game.RunUntil([&] { return game.Quiet(); });
            out.Say("server " + std::to_string(Coins()) + " " + OwnedText(Owned()));
        }
        out.Say("wallet " + std::to_string(Coins()) + " " + OwnedText(Owned()));
    });
    std::string want = std::to_string(expected.coins) + " " + OwnedText(expected.owned);
    std::string problems;
    for (const std::string& l : r.lines) {
        size_t space = l.find(' ');
        if (l == "not drained" || (space != std::string::npos && l.substr(space + 1) != want))
            problems += l + " (want " + want + "); ";
    }
    if (r.status != 0 || r.lines.size() < 2) problems += "restart child ended with " + std::to_string(r.status);
    return problems;
}

class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/cloister-ledger-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string Sub(const std::string& name) const {
        std::string p = path_ + "/" + name;
        std::filesystem::create_directories(p);
        return p;
    }

private:
    std::string path_;
};

const std::vector<SessionStep> kSession = {
    {SessionStep::Pickup, 1},        {SessionStep::Pickup, 2},     {SessionStep::Spend, 3},
    {SessionStep::Purchase, 205},    {SessionStep::PickupDuringUpload, 5}, {SessionStep::StorePurchase, 600},
    {SessionStep::Purchase, 206},    {SessionStep::Pickup, 8},     {SessionStep::PickupDuringUpload, 9},
    {SessionStep::Purchase, 100},    {SessionStep::Pickup, 11},    {SessionStep::StorePurchase, 1200},
    {SessionStep::PickupDuringUpload, 13},
};

class SaveLedgerTest : public ::testing::Test {
protected:
    ~SaveLedgerTest() override {
        StaticState::ResetAll();
        Log::Reset();
    }
    TempFolder tmp;
};

TEST_F(SaveLedgerTest, AKillAfterEachStoreWriteLosesAndDoublesNothingOffline) {
    ChildResult whole = PlayUntilKilled(tmp.Sub("dry"), "", kSession, 0);
    ASSERT_EQ(whole.status, 0);
    ASSERT_FALSE(whole.lines.empty());
    int commits = std::stoi(whole.lines.back().substr(8));
    ASSERT_GE(commits, static_cast<int>(kSession.size()));
    for (int killAt = 1; killAt <= commits; ++killAt) {
        std::string folder = tmp.Sub("kill" + std::to_string(killAt));
        ChildResult r = PlayUntilKilled(folder, "", kSession, killAt);
        ASSERT_EQ(r.status, kKilledAtCommit) << "kill at " << killAt;
        Ledger expected;
        AddStored(r, kSession, expected);
        EXPECT_EQ(CheckAfterRestart(folder, "", expected), "") << "killed after commit " << killAt;
    }
}

TEST_F(SaveLedgerTest, AKillAfterEachStoreWriteLosesAndDoublesNothingAgainstTheLocalServer) {
    LocalGameServer server;
    ASSERT_TRUE(server.running()) << "scripts/local-game-server.py did not start (python3 needed)";
    ChildResult whole = PlayUntilKilled(tmp.Sub("dry"), server.Url(), kSession, 0);
    ASSERT_EQ(whole.status, 0);
    int commits = std::stoi(whole.lines.back().substr(8));
    for (int killAt = 1; killAt <= commits; ++killAt) {
        std::string folder = tmp.Sub("kill" + std::to_string(killAt));
        ChildResult r = PlayUntilKilled(folder, server.Url(), kSession, killAt);
        if (r.status == 0) continue;  // this run's uploads took fewer writes
        ASSERT_EQ(r.status, kKilledAtCommit) << "kill at " << killAt;
        Ledger expected;
        AddStored(r, kSession, expected);
        EXPECT_EQ(CheckAfterRestart(folder, server.Url(), expected), "") << "killed after commit " << killAt;
    }
}

TEST_F(SaveLedgerTest, ThirtyRandomKillsOfOneInstallLoseAndDoubleNothing) {
    LocalGameServer server;
    ASSERT_TRUE(server.running()) << "scripts/local-game-server.py did not start (python3 needed)";
    std::string folder = tmp.Sub("install");
    std::mt19937 random(20261226);
    const int items[] = {205, 206, 100, 101, 102, 1};
    Ledger expected;
    for (int run = 0; run < 30; ++run) {
        std::vector<SessionStep> steps;
        for (int i = 0; i < 8; ++i) {
            int value = run * 100 + i + 1;  // unique over the whole install
            switch (random() % 5) {
                case 0: steps.push_back({SessionStep::Pickup, value}); break;
                case 4: steps.push_back({SessionStep::PickupDuringUpload, value}); break;
                case 1: steps.push_back({SessionStep::Spend, value}); break;
                case 2: steps.push_back({SessionStep::Purchase, items[random() % 6]}); break;
                default: steps.push_back({SessionStep::StorePurchase, value}); break;
            }
        }
        ChildResult r = PlayUntilKilled(folder, server.Url(), steps, 1 + static_cast<int>(random() % 20));
        ASSERT_TRUE(r.status == kKilledAtCommit || r.status == 0) << "run " << run << " ended with " << r.status;
        AddStored(r, steps, expected);
    }
    EXPECT_EQ(CheckAfterRestart(folder, server.Url(), expected), "");
}

// A store that refuses writes: the event is answered false, nothing of it is applied, the queue,
// the balance and the owned items stay as they were, and the player is told once.
struct RefusedWriteCase {
    const char* name;
    enum Kind { FullDisk, ReadOnlyIndex } kind;
};

void PrintTo(const RefusedWriteCase& c, std::ostream* os) { *os << c.name; }

class RefusedWriteTest : public SaveLedgerTest, public ::testing::WithParamInterface<RefusedWriteCase> {};

TEST_P(RefusedWriteTest, AnEventThatCannotBeStoredIsAnsweredFalseAndChangesNothing) {
    const RefusedWriteCase& c = GetParam();
    std::string folder = tmp.Sub("install");
    ChildResult r = RunChild([&](const ChildPipe& out) {
        if (getuid() == 0 && c.kind == RefusedWriteCase::ReadOnlyIndex) {
            // As root, file modes do not stop writes: play as an ordinary user.
            if (chmod(tmp.path().c_str(), 0755) != 0 || chown(folder.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 ||
                setuid(65534) != 0)
                _exit(98);
        }
        // A first run stores a pickup and a purchase and dies, leaving its log and index files.
        ChildResult first = RunChild([&](const ChildPipe&) {
            LedgerRun game(folder, "");
            _exit(Do(game, {SessionStep::Pickup, 7}) && Do(game, {SessionStep::Purchase, 205}) ? 0 : 97);
        });
        if (first.status != 0) _exit(97);
        std::string shm = folder + "/prefs.db-shm";
        if (c.kind == RefusedWriteCase::ReadOnlyIndex && chmod(shm.c_str(), 0444) != 0) _exit(96);
        LedgerRun game(folder, "");
        std::string queueBefore = PlayerPrefs::GetString("offline_events");
        std::string shopBefore = PlayerPrefs::GetString("shop_data");
        int coinsBefore = Coins();
        out.Say("start " + std::to_string(coinsBefore) + " " + OwnedText(Owned()));
        struct rlimit before {};
        getrlimit(RLIMIT_FSIZE, &before);
        if (c.kind == RefusedWriteCase::FullDisk) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit full = before;
            full.rlim_cur = 0;  // every write that grows a file fails
            setrlimit(RLIMIT_FSIZE, &full);
        }
        std::vector<bool> answers;
        for (const SessionStep& s : std::vector<SessionStep>{{SessionStep::Pickup, 5}, {SessionStep::Spend, 3},
                                                              {SessionStep::Purchase, 206}, {SessionStep::StorePurchase, 500}})
            answers.push_back(Do(game, s));
        out.Say("answers " + std::to_string(std::count(answers.begin(), answers.end(), true)));
        out.Say(std::string("coins ") + (Coins() == coinsBefore ? "same" : std::to_string(Coins())));
        out.Say(std::string("owned ") + OwnedText(Owned()));
        out.Say(std::string("told ") + (LedgerWrite::saveFailed() ? "yes" : "no"));
        // What the store holds now.
        if (c.kind == RefusedWriteCase::FullDisk) setrlimit(RLIMIT_FSIZE, &before);
        out.Say(std::string("queue ") + (PlayerPrefs::GetString("offline_events") == queueBefore ? "same" : "changed"));
        out.Say(std::string("shop ") + (PlayerPrefs::GetString("shop_data") == shopBefore ? "same" : "changed"));
    });
    ASSERT_EQ(r.status, 0) << "child ended with " << r.status;
    EXPECT_EQ(r.lines, (std::vector<std::string>{"start -393 205", "answers 0", "coins same", "owned 205", "told yes", "queue same",
                                                 "shop same"}));
}

// A start of the game with the store of this machine over `folder`: its purchases, its key and
// the game's preferences all live there. `body` runs once the store has started.
void WithStore(const std::string& folder, const std::function<void(LedgerRun&, IAPManager&)>& body) {
    LedgerRun game(folder, "");
    HostSettings s = HostSettings::Current();
    s.storePublicKey = folder + "/store-key.pub.pem";
    HostSettings::Set(s);
    LocalStore::Options o;
    o.catalogPath = StoreCatalog::DefaultPath();
    o.privateKeyPath = folder + "/store-key.pem";
    o.publicKeyPath = s.storePublicKey;
    o.ledgerPath = folder + "/store-purchases.json";
    LocalStore store(o);
    Runtime::Current()->engine().AddSystem(&store);
    Runtime::Current()->services().store = &store;
    IAPManager* iap = GameObject::Find("Managers")->AddComponent<IAPManager>();
    game.Frames(3);
    body(game, *iap);
    Runtime::Current()->services().store = nullptr;
    Runtime::Current()->engine().RemoveSystem(&store);
}

int QueuedStorePurchases() {
    int n = 0;
    for (const auto& e : DataSyncController::StoredQueue().events) n += e.type == DataEventType::BUY_IAP;
    return n;
}

// Killed after the grant reached the file and before the store heard Complete: the store delivers
// the purchase again at the next start, and it is not granted a second time.
TEST_F(SaveLedgerTest, AKillBetweenTheGrantAndTheStoresCompleteGrantsOnce) {
    std::string folder = tmp.Sub("install");
    ChildResult killed = RunChild([&](const ChildPipe& out) {
        WithStore(folder, [&](LedgerRun& game, IAPManager& iap) {
            if (!iap.IsInitialized()) out.Say("store not started");
            PreferencesStore::SetAfterCommitHook([] { _exit(kKilledAtCommit); });
            iap.BuyProductID("com.vexmoor.coins1");
            game.Frames(3);
            out.Say("not killed");
        });
        _exit(0);
    });
    ASSERT_EQ(killed.status, kKilledAtCommit) << (killed.lines.empty() ? "" : killed.lines.front());
    for (int start = 1; start <= 2; ++start) {
        ChildResult r = RunChild([&](const ChildPipe& out) {
            WithStore(folder, [&](LedgerRun& game, IAPManager&) {
                game.Frames(3);
                out.Say(std::to_string(Coins()) + " " + std::to_string(QueuedStorePurchases()));
            });
            _exit(0);
        });
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.lines, std::vector<std::string>{"500 1"}) << "start " << start << " after the kill";
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, RefusedWriteTest,
                         ::testing::Values(RefusedWriteCase{"FullDisk", RefusedWriteCase::FullDisk},
                                           RefusedWriteCase{"ReadOnlyIndex", RefusedWriteCase::ReadOnlyIndex}),
                         [](const ::testing::TestParamInfo<RefusedWriteCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// In-process runs against the project's local server (started before any thread of this process).
class LocalServerLedgerTest : public SaveLedgerTest {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << "scripts/local-game-server.py did not start (python3 needed)"; }
    // A forced login with nothing queued shows the server's figures.
    static int ServerCoins(GameRun& game) {
        game.client->LoginToServer(true);
        game.RunUntil([&] { return game.Quiet(); });
        return Coins();
    }
    LocalGameServer server;
};

TEST_F(LocalServerLedgerTest, ABatchSentAgainAfterItsReplyWasLostIsNotCountedTwice) {
    std::string folder = tmp.Sub("install");
    std::string sentId;
    {
        LedgerRun game(folder, server.Url());
        ASSERT_TRUE(game.RunUntil([&] { return game.client->loggedIn && game.Quiet(); }));
        ASSERT_TRUE(Do(game, {SessionStep::Pickup, 5}));
        // The server applies the batch; the game ends before it reads the reply.
        game.UploadAndLeaveTheReplyUnread();
        sentId = PlayerPrefs::GetString(DataSyncController::snapshotKey);
        ASSERT_FALSE(sentId.empty());
    }
    LedgerRun game(folder, server.Url());
    EXPECT_EQ(PlayerPrefs::GetString(DataSyncController::snapshotKey), sentId);  // the same batch, the same id
    ASSERT_TRUE(game.RunUntil([&] { return game.client->loggedIn && game.Drained(); }));
    EXPECT_FALSE(PlayerPrefs::HasKey(DataSyncController::snapshotKey));
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(ServerCoins(game), 5);
}

// The server counts a store order once, however often it is uploaded, and the starter pack's item
// is in its list from the pack's upload on.
TEST_F(LocalServerLedgerTest, AStoreOrderCountsOnceAndTheStarterPacksItemIsListed) {
    ShopCatalogue c = LedgerCatalogue();
    c.shopItems.push_back(StarterPackItem());
    std::string folder = tmp.Sub("install");
    GameRun game(folder, server.Url(), &c);
    game.sync->tries = {ServerLoginTry{1000, 1}};
    ASSERT_TRUE(game.RunUntil([&] { return game.client->loggedIn && game.Quiet(); }));
    auto buy = [&](const char* product, int coins, const char* order) {
        ASSERT_TRUE(game.sync->AddNewEvent(
            LocalSaveDataEvent(DataEventType::BUY_IAP, BuyIAPSaveEvent(product, coins, order, "tok").ToJSON()), true));
        ASSERT_TRUE(game.RunUntil([&] { return game.Drained(); }));
    };
    buy("com.vexmoor.starterpack", 5000, "GPA.1");
    buy("com.vexmoor.coins1", 500, "GPA.2");
    buy("com.vexmoor.coins1", 500, "GPA.2");  // the same order again
    EXPECT_EQ(ServerCoins(game), 5500);
    EXPECT_EQ(Owned(), std::set<int>{208});
}

TEST_F(LocalServerLedgerTest, AQueueOfFifteenThousandEventsDrainsInBatches) {
    std::string folder = tmp.Sub("install");
    {
        LedgerRun game(folder, "");
        LocalSaveDataPackage queue;
        for (int i = 0; i < 15000; ++i)
            queue.AddEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(1).ToJSON()));
        ASSERT_TRUE(PlayerPrefs::SetString(DataSyncController::offline_events, queue.ToJSON()));
        ASSERT_TRUE(PlayerPrefs::SetString(VirtualCurrency::currency_key, R"({"coins":15000})"));
    }
    LedgerRun game(folder, server.Url());
    int uploads = 0;
    bool wasUploading = false;
    game.RunUntil(
        [&] {
            if (game.sync->IsUploading() && !wasUploading) ++uploads;
            wasUploading = game.sync->IsUploading();
            return game.client->loggedIn && game.Drained();
        },
        20000);
    EXPECT_TRUE(DataSyncController::StoredQueue().events.empty());
    // The first login of the install also queues the steps of every achievement unit.
    size_t units = 0;
    for (const AchievementGroup& g : AchievementsData::Groups()) units += g.units.size();
    EXPECT_EQ(uploads, static_cast<int>((15000 + units + 499) / 500));
    EXPECT_EQ(Coins(), 15000);
    EXPECT_EQ(ServerCoins(game), 15000);
}

}  // namespace
