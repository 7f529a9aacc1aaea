// The synchroniser and the server client together, against a real local server: the upload's
// outcomes, events during an upload, a restart with a stored queue, and what the log may show.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/ProtectedStorage.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/TakeCoinSaveEvent.h"
#include "GameRun.h"
#include "ServerWorld.h"

namespace {
// The id and hash must match kPlayer: after this reply the client builds its paths from them, and
// replies are registered under those paths.
const std::string kLogin = R"({"id":"12","hash":"c0ffee-5ecret-hash-77","coins":100,"items":[]})";
const std::string kPlayer = "/12/c0ffee-5ecret-hash-77";
const std::string kSave = "/api/v3/saveprogress" + kPlayer;

// The amount travels as JSON text inside the event, so Coin(5) has the properties {"amount":5}.
LocalSaveDataEvent Coin(int amount) { return LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(amount).ToJSON()); }

// Brings a test to one known start: logged in, 100 coins, nothing queued. Expected balances below
// count from that 100.
class SyncWorld : public ServerWorld {
protected:
    // Starts the configuration scene's managers; the synchroniser logs in on its first pass.
    void StartLoggedIn() {
        // An install whose achievements already went to the server: the queue holds only what a test puts in it.
        PlayerPrefs::SetInt(ServerManager::achievementsSyncDoneKey, 1);
        server.Answer(kRegister, Json(kLogin));
        MakeManagers(true);
        // Waits for the login attempt to end as well as for the logged-in flag, so that no login
        // is still running when the test begins.
        RunUntil([&] { return client->loggedIn && !client->tryingToLogin; });
        ASSERT_TRUE(client->loggedIn);
        // Drops the calls the social object has scheduled, so that none of them fires in the
        // middle of a test.
        social->CancelInvoke();
        ASSERT_EQ(wallet->coins(), 100);
    }
    // Runs until an upload has started and its reply (or failure) has been handled.
    void RunOneUpload() {
        // Two waits are needed. After an earlier upload the state is already SYNCHRONIZED, so
        // waiting for that alone would return before the new upload had begun. SYNCHRONIZED means
        // that the upload is over, not that it succeeded: failed uploads end there too.
        RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZING; });
        ASSERT_EQ(sync->syncState(), DataSyncState::SYNCHRONIZING);
        RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZED; });
        ASSERT_EQ(sync->syncState(), DataSyncState::SYNCHRONIZED);
    }
};

// One upload reply kind and what it must leave behind. The wallet holds 100 + the uploaded 5 before.
struct UploadCase {
    const char* name;
    enum Kind { Answered, TimedOut, Refused } kind;
    int status;
    const char* body;
    // 105 means that the game kept its own balance, 40 that it took the reply's figure.
    int coinsAfter;
    bool ownsItemAfter;  // item 207 from the reply
    // True expects exactly one stored event, the uploaded coin; false expects the stored text of
    // an empty queue.
    bool queueKept;
    // Compared with offline_data_is_dirty, while wantedAfter is compared with mustSendProgress. No
    // row sets both: a 200 reply without a readable status leaves the first, a time-out, refused
    // connection or other HTTP status leaves the second.
    bool dirtyAfter;
    bool wantedAfter;
};

const char* const kFullReply = R"({"status":"success","coins":40,"items":[{"item":207}]})";

// A readable status text empties the queue, even when it says "refused"; after that coins and
// items are judged separately. 2147483648 is one above the largest signed 32-bit integer, so the
// balance stays 105 while item 207 is still granted. One bad item id drops the whole list, 207
// included, yet the 40 coins are taken. Without a readable status, or with an HTTP or transport
// failure, nothing from the reply is applied and the event stays queued.
const UploadCase kUploadCases[] = {
    {"success", UploadCase::Answered, 200, kFullReply, 40, true, false, false, false},
    {"coins as text", UploadCase::Answered, 200, R"({"status":"success","coins":"40","items":[{"item":207}]})", 40, true, false, false, false},
    {"refusal", UploadCase::Answered, 200, R"({"status":"refused","coins":40,"items":[{"item":207}]})", 40, true, false, false, false},
    {"no status", UploadCase::Answered, 200, R"({"coins":40,"items":[{"item":207}]})", 105, false, true, true, false},
    {"status not a text", UploadCase::Answered, 200, R"({"status":1,"coins":40,"items":[{"item":207}]})", 105, false, true, true, false},
    {"malformed JSON", UploadCase::Answered, 200, R"({"status":"success","coins":40,)", 105, false, true, true, false},
    {"missing keys", UploadCase::Answered, 200, R"({"status":"success"})", 105, false, false, false, false},
    {"coins past the integer range", UploadCase::Answered, 200, R"({"status":"success","coins":2147483648,"items":[{"item":207}]})", 105, true, false, false, false},
    {"coins with a fraction", UploadCase::Answered, 200, R"({"status":"success","coins":40.5,"items":[{"item":207}]})", 105, true, false, false, false},
    {"an item id that is not a number", UploadCase::Answered, 200, R"({"status":"success","coins":40,"items":[{"item":207},{"item":"x1"}]})", 40, false, false, false, false},
    {"error status", UploadCase::Answered, 500, kFullReply, 105, false, true, false, true},
    {"redirect with a success body", UploadCase::Answered, 302, kFullReply, 105, false, true, false, true},
    {"slow reply past the time-out", UploadCase::TimedOut, 200, kFullReply, 105, false, true, false, true},
    {"refused connection", UploadCase::Refused, 0, "", 105, false, true, false, true},
};

// The case's name in test output, not its bytes.
void PrintTo(const UploadCase& c, std::ostream* os) { *os << c.name; }

// GoogleTest accepts no spaces in parameter names, so "coins as text" becomes "coinsastext". Names
// in the table must still differ once their spaces are gone, because duplicates are refused.
std::string CaseName(const char* name) {
    std::string n;
    // The cast matters because isalnum is undefined for negative char values.
    for (const char* p = name; *p; ++p)
        if (isalnum(static_cast<unsigned char>(*p))) n += *p;
    return n;
}

class ServerSyncOutcomeTest : public SyncWorld, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(ServerSyncOutcomeTest, EachUploadReplyLeavesWhatTheSynchroniserTableSays) {
    const UploadCase& c = GetParam();
    StartLoggedIn();
    // The failure is set up only after the login has succeeded against the working server, so it
    // hits the upload alone.
    if (c.kind == UploadCase::Refused) {
        UseServerAt("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
    } else if (c.kind == UploadCase::TimedOut) {
        // The reply is held for 3000 ms against a limit of 0.3 s, so the client gives up long
        // before the full success body could arrive.
        UseTotalTimeout(0.3f);
        server.Answer(kSave, Delayed(c.body, 3000));
    } else {
        server.Answer(kSave, Json(c.body, c.status));
    }

    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    // Read before any frame runs, while the queue still holds what the upload will carry.
    // Afterwards a successful case has emptied it.
    std::string sentQueue = PlayerPrefs::GetString("offline_events");
    RunOneUpload();

    // A refused connection never reaches the server, so there is no recorded request to look at.
    if (c.kind != UploadCase::Refused) {
        auto sent = RequestsTo(kSave);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, "POST");
        ASSERT_EQ(sent[0].form.size(), 2u);
        // The stored queue text is sent unchanged, byte for byte.
        EXPECT_EQ(sent[0].form[0], (std::pair<std::string, std::string>{"data", sentQueue}));
        EXPECT_EQ(sent[0].form[1].first, "snapshot");
    }
    EXPECT_EQ(wallet->coins(), c.coinsAfter);
    // The saved balance must follow the wallet, or a restart would bring back another figure.
    EXPECT_EQ(PlayerPrefs::GetString("currency_data"), "{\"coins\":" + std::to_string(c.coinsAfter) + "}");
    EXPECT_EQ(ShopManager::IsItemBought(207), c.ownsItemAfter);
    EXPECT_EQ(DataSyncController::StoredQueue().events.size(), c.queueKept ? 1u : 0u);
    // An emptied queue is stored as a fixed text, not as a missing key.
    if (!c.queueKept) {
        EXPECT_EQ(PlayerPrefs::GetString("offline_events"), LocalSaveDataPackage::kEmptyQueue);
    }
    EXPECT_EQ(sync->offline_data_is_dirty, c.dirtyAfter);
    EXPECT_EQ(sync->mustSendProgress, c.wantedAfter);
    // A failed upload does not log the player out.
    EXPECT_TRUE(client->loggedIn);
}

INSTANTIATE_TEST_SUITE_P(Replies, ServerSyncOutcomeTest, ::testing::ValuesIn(kUploadCases),
                         [](const ::testing::TestParamInfo<UploadCase>& info) { return CaseName(info.param.name); });

class ServerSyncIntegrationTest : public SyncWorld {};

TEST_F(ServerSyncIntegrationTest, CoinPickupsDuringAnUploadAreNeitherLostNorCountedTwice) {
    StartLoggedIn();
    // Replies registered for one path are used up in order, so the first upload gets 105 and the
    // second 120.
    server.Answer(kSave, Json(R"({"status":"success","coins":105,"items":[]})"));  // the server applied the 5
    server.Answer(kSave, Json(R"({"status":"success","coins":120,"items":[]})"));

    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZING; });
    ASSERT_EQ(sync->syncState(), DataSyncState::SYNCHRONIZING);
    // Passing false queues the coin without asking for an upload. The wallet counts it at once:
    // 100 + 5 + 3 x 5 = 120.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sync->AddNewEvent(Coin(5), false));  // picked up meanwhile
    EXPECT_EQ(wallet->coins(), 120);
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZED; });

    // The server's 105 plus the three pickups it has not seen yet.
    EXPECT_EQ(wallet->coins(), 120);
    // Success removes only the event that was sent, and the three later ones keep the queue dirty.
    EXPECT_EQ(DataSyncController::StoredQueue().events.size(), 3u);
    EXPECT_TRUE(sync->offline_data_is_dirty);

    // The pickups asked for no upload themselves, so one is requested here.
    sync->ForceToSendProgress();
    // The state is already SYNCHRONIZED from the first upload, so the request count is what shows
    // that the second has started. Waiting for no request in flight makes sure its reply has been
    // handled.
    RunUntil([&] { return CountTo(kSave) == 2 && sync->syncState() == DataSyncState::SYNCHRONIZED && web.inFlight() == 0; });
    auto sent = RequestsTo(kSave);
    ASSERT_EQ(sent.size(), 2u);
    LocalSaveDataPackage first, second;
    ASSERT_TRUE(LocalSaveDataPackage::FromJSON(sent[0].form.at(0).second, first));
    ASSERT_TRUE(LocalSaveDataPackage::FromJSON(sent[1].form.at(0).second, second));
    EXPECT_EQ(first.events.size(), 1u);
    EXPECT_EQ(second.events.size(), 3u);  // only the pickups; the first coin is not sent again
    for (const auto& e : second.events) EXPECT_EQ(e.properties, R"({"amount":5})");
    EXPECT_EQ(wallet->coins(), 120);
    EXPECT_TRUE(DataSyncController::StoredQueue().events.empty());
    EXPECT_FALSE(sync->offline_data_is_dirty);
}

TEST_F(ServerSyncIntegrationTest, AReplyWithoutCoinsLeavesPickupsDuringTheUploadCountedOnce) {
    StartLoggedIn();
    // The server took the 5 but sends no usable coin figure; the balance stays the game's own.
    server.Answer(kSave, Delayed(R"({"status":"success","items":[]})", 300));
    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZING; });
    // The 300 ms delay keeps the first upload open while this pickup arrives.
    ASSERT_TRUE(sync->AddNewEvent(Coin(7), false));
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZED; });
    // 100 + 5 + 7: with no figure from the server, neither the sent coin nor the later one may be
    // added again.
    EXPECT_EQ(wallet->coins(), 112);
    EXPECT_EQ(PlayerPrefs::GetString("currency_data"), R"({"coins":112})");
    auto queue = DataSyncController::StoredQueue();
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].properties, R"({"amount":7})");
}

// A reply larger than the cap is cut off while it arrives, whether or not it announces its length.
TEST_F(ServerSyncIntegrationTest, AReplyOverTheCapIsATransportErrorAndKeepsTheQueue) {
    StartLoggedIn();
    for (bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        // The padding alone is as long as the cap, so the whole body exceeds it. The JSON is
        // otherwise valid, which leaves size as the only ground for refusal, and a balance of 1
        // would reveal that the reply had been applied.
        Reply big = Json(R"({"status":"success","coins":1,"items":[],"pad":")" +
                         std::string(ServerManager::kMaxReplyBytes, 'x') + "\"}");
        big.chunked = chunked;
        server.Answer(kSave, big);
        // The wallet carries over between rounds: the first goes from 100 to 105, the second from
        // 105 to 110.
        int before = wallet->coins();
        ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
        RunOneUpload();
        EXPECT_EQ(wallet->coins(), before + 5);
        EXPECT_EQ(DataSyncController::StoredQueue().events.size(), 1u);
        EXPECT_TRUE(sync->mustSendProgress);
        EXPECT_TRUE(Logged("larger than " + std::to_string(ServerManager::kMaxReplyBytes) + " bytes"));
        // Empties the queue for the next round, which would otherwise find two stored events where
        // it expects one.
        sync->InitializeOfflineEvents(true);
    }
}

TEST_F(ServerSyncIntegrationTest, ALoginReplyKeepsPurchasesStillQueuedOwned) {
    MakeManagers(false);
    // The synchroniser is added by hand after the managers, so the test controls when the login
    // happens: only after the purchase is queued.
    sync = Make("Sync")->AddComponent<DataSyncController>();
    Step();
    shop->BuyItemByID(207, true);  // bought offline: queued, not yet uploaded
    ASSERT_TRUE(ShopManager::IsItemBought(207));
    // The reply lists 205 but not 207. Replacing the owned items with this list would lose the
    // offline purchase, so the two must be merged.
    LoginWith(R"({"id":"12","hash":"c0ffee-5ecret-hash-77","coins":999,"items":[{"item":205}]})");
    ASSERT_TRUE(client->loggedIn);
    EXPECT_TRUE(ShopManager::IsItemBought(207));
    EXPECT_TRUE(ShopManager::IsItemBought(205));
    // The merged ownership must also be saved, not just held in memory.
    EXPECT_NE(PlayerPrefs::GetString("shop_data").find("207"), std::string::npos);
    EXPECT_EQ(wallet->coins(), 0);  // the queue holds the purchase: the login leaves the balance alone
}

TEST_F(ServerSyncIntegrationTest, ABatchSentAgainKeepsItsEventsAndIdAndTheNextBatchGetsANewOne) {
    StartLoggedIn();
    UseTotalTimeout(0.3f);
    // Three uploads follow: one that times out, its repeat, and one for the next event.
    server.Answer(kSave, Delayed(R"({"status":"success","coins":105,"items":[]})", 3000));  // answered too late
    server.Answer(kSave, Json(R"({"status":"success","coins":105,"items":[]})"));
    server.Answer(kSave, Json(R"({"status":"success","coins":112,"items":[]})"));
    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    RunOneUpload();
    // The queue now holds 5 and 7, but the server may already have applied the 5. The repeat must
    // therefore be the same batch under the same id, without the 7.
    ASSERT_TRUE(sync->AddNewEvent(Coin(7), true));  // the next event asks for the upload again
    RunOneUpload();
    ASSERT_EQ(DataSyncController::StoredQueue().events.size(), 1u);
    // No new event is added here: the 7 left over from the repeated batch goes out by itself.
    RunOneUpload();

    auto sent = RequestsTo(kSave);
    ASSERT_EQ(sent.size(), 3u);
    // Compares the whole form, so both the events and the snapshot value must be equal.
    EXPECT_EQ(sent[1].form, sent[0].form);  // the 5 alone again, under the same id
    ASSERT_EQ(sent[2].form.size(), 2u);
    // The properties are JSON text inside the queue's JSON, so their quotes arrive with a
    // backslash before them.
    EXPECT_NE(sent[2].form[0].second.find(R"(\"amount\":7)"), std::string::npos);
    EXPECT_EQ(sent[2].form[0].second.find(R"(\"amount\":5)"), std::string::npos);
    EXPECT_NE(sent[2].form[1].second, sent[0].form[1].second);
    EXPECT_EQ(wallet->coins(), 112);
    EXPECT_TRUE(DataSyncController::StoredQueue().events.empty());
}

TEST_F(ServerSyncIntegrationTest, ALoginReplyDuringAnUploadIsAppliedAndLeavesTheUploadInFlight) {
    StartLoggedIn();
    // The reply is held for a second, which leaves room for a whole login while the upload waits.
    server.Answer(kSave, Delayed(R"({"status":"success","coins":105,"items":[]})", 1000));
    server.Answer("/api/v3/register" + kPlayer, Json(R"({"coins":999,"items":[{"item":207}]})"));

    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    // The upload has reached the server (its reply is held back) before the login goes out.
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZING && CountTo(kSave) == 1; });
    // The client already has its id and hash, so this login goes to the player's own register path
    // and not to kRegister.
    client->LoginToServer(true);
    RunUntil([&] { return CountTo("/api/v3/register" + kPlayer) == 1 && !client->tryingToLogin; });

    EXPECT_TRUE(client->loggedIn);
    EXPECT_TRUE(ShopManager::IsItemBought(207));
    EXPECT_EQ(wallet->coins(), 105);  // the queue holds an event: a login does not take the coins
    // The login reply must neither end the running upload nor start a second one.
    EXPECT_EQ(sync->syncState(), DataSyncState::SYNCHRONIZING);
    EXPECT_EQ(CountTo(kSave), 1u);

    // The held reply is still accepted after the login. The count stays at one, and the balance is
    // the server's 105, not the login's 999.
    RunUntil([&] { return sync->syncState() == DataSyncState::SYNCHRONIZED; });
    Settle();
    EXPECT_EQ(CountTo(kSave), 1u);
    EXPECT_EQ(wallet->coins(), 105);
    EXPECT_TRUE(DataSyncController::StoredQueue().events.empty());
}

TEST_F(ServerSyncIntegrationTest, EventsQueuedBeforeTheFirstLoginKeepTheLocalBalanceAndAreUploadedAtOnce) {
    LocalSaveDataPackage queue;
    queue.AddEvent(Coin(7));
    // The stores are filled before the managers exist, as they would be after an earlier session,
    // so the synchroniser finds the event at start-up.
    PlayerPrefs::SetString("offline_events", queue.ToJSON());
    PlayerPrefs::SetString("currency_data", R"({"coins":37})");
    PlayerPrefs::SetInt(ServerManager::achievementsSyncDoneKey, 1);  // the queue is only the coin
    server.Answer(kRegister, Json(kLogin));
    server.Answer(kSave, Json(R"({"status":"success","coins":107,"items":[]})"));

    MakeManagers(true);
    RunUntil([&] { return CountTo(kSave) == 1 && sync->syncState() == DataSyncState::SYNCHRONIZED && web.inFlight() == 0; });
    // Exactly two requests in this order: the upload needs the id and hash from the login reply.
    // Its 107 then replaces the local 37.
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister, kSave}));
    EXPECT_EQ(RequestsTo(kSave)[0].form.at(0), (std::pair<std::string, std::string>{"data", queue.ToJSON()}));
    EXPECT_TRUE(Logged("SERVER - LOGIN - Send events from last session = 1"));
    EXPECT_EQ(wallet->coins(), 107);
}

TEST_F(ServerSyncIntegrationTest, TheCredentialNeverAppearsInTheLog) {
    // Set before the managers start, so that the country lookup and its key go through the local
    // server and the log.
    UseGeoService(server.Url(""));
    server.Answer("/ipgeo", Json(R"({"country_name":"Spain","country_code2":"ES","continent_code":"EU"})"));
    StartLoggedIn();
    wallet->logEnabled = true;
    // Replies that echo the credential, on the error paths that log the reply text.
    const std::string echo = std::string(R"({"error":"bad","hash":")") + kHash + R"(","note":")" + kHash + "\"}";
    // The register path gets two replies: the error is for the login, the account type for the
    // account link that follows.
    server.Answer(kSave, Json(echo, 500));
    server.Answer("/api/v3/register" + kPlayer, Json(echo, 500));
    server.Answer("/api/v3/register" + kPlayer, Json(R"({"account_type":"provider"})"));
    server.Answer("/api/v3/score" + kPlayer, Json(echo, 500));

    ASSERT_TRUE(sync->AddNewEvent(Coin(5), true));
    RunOneUpload();
    client->LoginToServer(true);
    Settle();
    social->providerId = "g-1";
    social->serverAuthCode = "auth-code-secret";
    social->idToken = "id-token-secret";
    client->LinkAccountToServer();
    Settle();
    client->SendScore(10.0f, 0);
    Settle();
    ASSERT_GE(CountTo("/api/v3/register" + kPlayer), 2u);
    ASSERT_EQ(CountTo("/api/v3/score" + kPlayer), 1u);
    // These two checks prove that the error paths really wrote to the log. Without them the search
    // below could pass on a log that never held the replies.
    ASSERT_TRUE(Logged("SendOfflineData response error:"));
    ASSERT_TRUE(Logged("SERVER - LOGIN ERROR - response"));

    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find(kHash), std::string::npos) << line;
        EXPECT_EQ(line.find("auth-code-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("id-token-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find(HostSettings::Current().geoKey), std::string::npos) << line;
    }
    // The request itself is still logged, with only the credential replaced.
    EXPECT_TRUE(Logged("/api/v3/saveprogress/12/***"));
}

TEST_F(ServerSyncIntegrationTest, PurchaseTokensNeverAppearInTheLog) {
    StartLoggedIn();
    server.Answer(kSave, Json(R"({"status":"success","coins":600,"items":[]})"));
    // The event carries an order id and a purchase token. Both must reach the server but stay out
    // of the log.
    ASSERT_TRUE(sync->AddNewEvent(
        LocalSaveDataEvent(DataEventType::BUY_IAP, BuyIAPSaveEvent("coins_1", 500, "GPA.77-order", "tok-secret-9").ToJSON()),
        true));
    RunOneUpload();
    ASSERT_EQ(CountTo(kSave), 1u);
    EXPECT_NE(RequestsTo(kSave)[0].form.at(0).second.find("tok-secret-9"), std::string::npos);  // the server gets it
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find("tok-secret-9"), std::string::npos) << line;
        EXPECT_EQ(line.find("GPA.77-order"), std::string::npos) << line;
    }
}

// A game killed after a pickup: the engine and managers go, the file-backed stores stay, and the
// next start finds the event, logs in and uploads it.
class ServerRestartIntegrationTest : public ::testing::Test {
protected:
    ServerRestartIntegrationTest() {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/cloister-restart-XXXXXX";
        folder_ = mkdtemp(pattern);
    }
    ~ServerRestartIntegrationTest() override {
        // The game goes first, while the folder its stores write to still exists. The error_code
        // form of remove_all reports a failure without throwing, which matters in a destructor.
        game_.reset();
        StaticState::ResetAll();
        Log::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void StartGame() {
        // The old game must be gone before the new one is built. The assignment alone would
        // construct the new one first, and two games would share the folder and the static state.
        game_.reset();
        game_ = std::make_unique<GameRun>(folder_, server_.Url(""));
        client_ = game_->client;
        sync_ = game_->sync;
    }
    // Leaves client_ and sync_ pointing at destroyed objects, so they may not be used until
    // StartGame sets them again.
    void KillGame() { game_.reset(); }
    void RunUntil(const std::function<bool()>& done) { game_->RunUntil(done, 4000); }
    std::vector<LocalHttpServer::Request> RequestsTo(const std::string& path) const {
        std::vector<LocalHttpServer::Request> out;
        for (auto& r : server_.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

    std::string folder_;
    // Belongs to the fixture and not to the game, so its request list covers the runs before and
    // after the kill.
    LocalHttpServer server_;
    std::unique_ptr<GameRun> game_;
    ServerManager* client_ = nullptr;
    DataSyncController* sync_ = nullptr;
};

TEST_F(ServerRestartIntegrationTest, AQueuedPickupSurvivesAKillAndIsUploadedAfterTheNextLogin) {
    // A fresh install has no id or hash yet, hence the two empty segments. The second start has
    // both stored and registers under the player's path.
    server_.Answer("/api/v3/register//", LocalHttpServer::Reply{200, kLogin, "application/json"});
    server_.Answer("/api/v3/register" + kPlayer, LocalHttpServer::Reply{200, R"({"coins":100,"items":[]})", "application/json"});
    server_.Answer(kSave, LocalHttpServer::Reply{200, R"({"status":"success","coins":105,"items":[]})", "application/json"});

    StartGame();
    // Set before the first frames run, because the login is what would otherwise queue
    // achievements.
    PlayerPrefs::SetInt(ServerManager::achievementsSyncDoneKey, 1);  // the queue is only the pickup
    RunUntil([&] { return client_->loggedIn && !client_->tryingToLogin; });
    ASSERT_TRUE(client_->loggedIn);
    ASSERT_TRUE(sync_->AddNewEvent(Coin(5), false));  // a pickup asks for no upload of its own
    // Gives an unwanted upload time to show itself before the game is killed.
    game_->Frames(10);
    ASSERT_TRUE(RequestsTo(kSave).empty());
    KillGame();

    StartGame();
    // Read before the new game runs a frame, so the event can only have come from the files.
    ASSERT_EQ(DataSyncController::StoredQueue().events.size(), 1u);
    EXPECT_EQ(ProtectedStorage::Get(), "c0ffee-5ecret-hash-77");
    // Waits for the game to go quiet too, since the request is recorded before its reply has been
    // handled.
    RunUntil([&] { return RequestsTo(kSave).size() == 1 && game_->Quiet(); });

    auto first = RequestsTo("/api/v3/register//");
    auto again = RequestsTo("/api/v3/register" + kPlayer);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(first[0].form.at(0), again[0].form.at(0));  // the same device
    auto sent = RequestsTo(kSave);
    ASSERT_EQ(sent.size(), 1u);
    LocalSaveDataPackage uploaded;
    ASSERT_TRUE(LocalSaveDataPackage::FromJSON(sent[0].form.at(0).second, uploaded));
    ASSERT_EQ(uploaded.events.size(), 1u);
    EXPECT_EQ(uploaded.events[0].type, DataEventType::TAKE_COIN);
    EXPECT_EQ(uploaded.events[0].properties, R"({"amount":5})");
    // 100 + 5: the pickup is counted once across both runs, although the second login reply still
    // says 100.
    EXPECT_EQ(VirtualCurrency::instance->coins(), 105);
    EXPECT_TRUE(DataSyncController::StoredQueue().events.empty());
}
}  // namespace
