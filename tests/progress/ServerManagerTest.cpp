/*
 * Drives the game's server client against a local HTTP server and checks the requests that arrive,
 * the state that the replies leave behind and the log lines. A test usually stores its starting
 * state, builds the managers, gives the server its replies, calls the client and lets everything
 * settle before it looks. Order matters: building the managers already reads stored values and may
 * start the country lookup, so anything meant to affect the start has to be set before it. An
 * accepted first login stores an id and a credential, and these form the path suffix of later
 * player requests, so replies must be registered under that suffix.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "meta/FanArtsManager.h"
#include "platform/device/Reachability.h"
#include "platform/storage/ProtectedStorage.h"
#include "progress/LocalSaveDataPackage.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "ServerWorld.h"

namespace {
// This reply sets off several side effects: account type "none" schedules the sign-in prompt, the
// empty previousVersion queues the upload of local achievements, and version "0.1.0" equals the
// one the client sends, so the game does not count as outdated.
const std::string kFirstLogin =
    R"({"id":"12","hash":"c0ffee-5ecret-hash-77","nickname":"Ana","version":"0.1.0","previousVersion":"",)"
    R"("account_type":"none","coins":100,"items":[]})";
// Built as "/" + id + "/" + hash from the reply above, so the two must change together. Otherwise
// replies are registered under paths that the client does not ask for.
const std::string kPlayer = "/12/c0ffee-5ecret-hash-77";

// A 2 x 2 PNG.
const std::string kTinyPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00"
    "\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x84\x19\x60\x0c\x00"
    "\x47\xca\x07\xf9\x67\x59\x6e\xb7\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    74);

class ServerManagerTest : public ServerWorld {
protected:
    // The expected login fields are in the order the client sends them; Form is a sequence, so a
    // changed order fails the comparison too. Without a country both location fields are still
    // expected, as empty text.
    Form LoginForm(const std::string& pais = "", const std::string& continente = "") const {
        return {{"device", client->uniqueIdentifier}, {"platform", "Linux"}, {"version", "0.1.0"},
                {"pais", pais}, {"continente", continente}};
    }
    // A failed ASSERT_TRUE leaves only this helper: the pending prompt is then not cancelled, and
    // the calling test carries on.
    void LogIn() {
        LoginWith(kFirstLogin);
        ASSERT_TRUE(client->loggedIn);
        social->CancelInvoke();  // the first login's sign-in prompt is tested on its own
    }
};
}  // namespace

TEST_F(ServerManagerTest, FreshInstallRegistersWithTheBareSuffixThenRequestsCarryTheStoredCredential) {
    MakeManagers(false);
    LoginWith(kFirstLogin);

    auto reg = RequestsTo(kRegister);
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].method, "POST");
    // No lookup has found a country here, so both location fields are expected to be empty.
    EXPECT_EQ(reg[0].form, LoginForm());
    EXPECT_TRUE(client->loggedIn);
    EXPECT_FALSE(client->tryingToLogin);
    EXPECT_EQ(client->playerID, 12);
    // The id is kept twice: as the number 12 in the client and as the text "12" in the
    // preferences.
    EXPECT_EQ(PlayerPrefs::GetString("playerid"), "12");
    EXPECT_EQ(ProtectedStorage::Get(), kHash);
    // The credential belongs in ProtectedStorage only; the clear "hash" key must not appear after
    // a login.
    EXPECT_FALSE(PlayerPrefs::HasKey("hash"));
    EXPECT_EQ(PlayerPrefs::GetString("rankingName"), "Ana");
    EXPECT_EQ(rankings->rankingName, "Ana");

    // Both replies sit under the suffixed paths, so a request sent without the credential would
    // miss them.
    server.Answer("/api/v3/score" + kPlayer, Json("ok"));
    server.Answer("/api/v3/register" + kPlayer, Json(kFirstLogin));
    client->SendScore(83.5f, 0);
    Settle();
    // Passing true logs in again although the client is already logged in; passing false in that
    // state sends nothing, as the next test shows.
    client->LoginToServer(true);
    Settle();
    // Compares the arrival order as well. The Settle between the two calls lets the score finish
    // before the second login starts.
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister, "/api/v3/score" + kPlayer, "/api/v3/register" + kPlayer}));
}

TEST_F(ServerManagerTest, PlainLoginWhileLoggedInSendsNothing) {
    MakeManagers(false);
    LogIn();
    client->LoginToServer(false);
    Settle();
    // The one request counted is the one made by LogIn.
    EXPECT_EQ(CountTo(kRegister), 1u);
    EXPECT_TRUE(Logged("SOCIAL - No puede loguear..."));
    EXPECT_TRUE(client->loggedIn);
}

TEST_F(ServerManagerTest, LoginSendsTheCountryOfTheLookupAndTheLookupKeepsOnlyItsFourKeys) {
    // Has to come before MakeManagers, or the lookup at the start would not go to this server.
    UseGeoService(server.Url(""));
    server.Answer("/ipgeo", Json(R"({"ip":"203.0.113.9","country_name":"Spain","country_code2":"ES",)"
                                 R"("continent_code":"EU","continent_name":"Europe","isp":"Example Net"})"));
    MakeManagers(false);  // the lookup starts with the advert service
    Settle();
    EXPECT_EQ(ads->country, "Spain");
    EXPECT_EQ(ads->countryCode, "ES");
    EXPECT_EQ(PlayerPrefs::GetString("country"), "Spain");
    // The reply's "ip" and "isp" are dropped before storing. The text is compared exactly, so the
    // order of the four keys counts too.
    EXPECT_EQ(PlayerPrefs::GetString("iplocation"),
              R"({"country_name":"Spain","country_code2":"ES","continent_code":"EU","continent_name":"Europe"})");
    auto geo = RequestsTo("/ipgeo");
    ASSERT_EQ(geo.size(), 1u);
    EXPECT_EQ(geo[0].method, "GET");
    EXPECT_EQ(geo[0].query, "aptDhk=4m2v7d21n37v0b54y0y0n5m61k8e5q99");

    LogIn();
    // The login carries the codes, not the names: "ES" rather than "Spain", and "EU" rather than
    // "Europe".
    EXPECT_EQ(RequestsTo(kRegister)[0].form, LoginForm("ES", "EU"));
    EXPECT_EQ(CountTo("/ipgeo"), 1u);  // a known country is not looked up again
}

TEST_F(ServerManagerTest, AStoredCountryIsLoadedWithoutALookup) {
    UseGeoService(server.Url(""));
    PlayerPrefs::SetString("country", "Chile");
    // There is no continent_name here; a stored location lacking that key still yields its country
    // and continent codes.
    PlayerPrefs::SetString("iplocation", R"({"country_name":"Chile","country_code2":"CL","continent_code":"SA"})");
    MakeManagers(false);
    EXPECT_EQ(ads->country, "Chile");
    EXPECT_EQ(ads->countryCode, "CL");
    EXPECT_EQ(AdsManager::GetContinentCodeFromPrefs(), "SA");
    // The two getters read the stored text on each call, so they turn empty once the key is gone.
    PlayerPrefs::DeleteKey("iplocation");
    EXPECT_EQ(AdsManager::GetCountryCodeFromPrefs(), "");
    EXPECT_EQ(AdsManager::GetContinentCodeFromPrefs(), "");
    EXPECT_EQ(CountTo("/ipgeo"), 0u);
}

TEST_F(ServerManagerTest, WhenTheLookupFailsTheLoginGoesAheadWithoutACountry) {
    MakeManagers(false);  // no lookup service yet: the start's lookup sends nothing
    // One way for the lookup to fail. With closedPort set, reply is not used, because the request
    // never reaches this server.
    struct Case {
        const char* what;
        bool closedPort;
        Reply reply;
    };
    const Case cases[] = {
        {"error status", false, Json(R"({"message":"bad key"})", 401)},
        {"not JSON", false, Json("<html>busy</html>")},
        {"refused connection", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an install without a stored country, since a known country would stop
        // the login from asking again.
        ResetInstall();
        if (c.closedPort) {
            UseGeoService("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
        } else {
            UseGeoService(server.Url(""));
            server.Answer("/ipgeo", c.reply);
        }
        // The server keeps its requests from earlier cases, so the check is for one more than
        // before, not for a total of one.
        size_t before = CountTo(kRegister);
        // The lookup is tried again as part of this login, which must then go ahead with empty
        // location fields whatever the lookup's outcome.
        LoginWith(kFirstLogin);
        auto reg = RequestsTo(kRegister);
        ASSERT_EQ(reg.size(), before + 1);
        EXPECT_EQ(reg.back().form, LoginForm());
        EXPECT_TRUE(client->loggedIn);
        EXPECT_FALSE(PlayerPrefs::HasKey("country"));
        EXPECT_FALSE(PlayerPrefs::HasKey("iplocation"));
    }
    // Three cases but two requests: the refused connection went to a closed port and left no trace
    // on this server.
    EXPECT_EQ(CountTo("/ipgeo"), 2u);
}

TEST_F(ServerManagerTest, AnUnusableReplyIsAFailedLoginThatStoresAndAppliesNothing) {
    Reachability::SetInternetReachable(false);  // the synchroniser idles; the test drives the logins
    MakeManagers(true);
    // A reply body together with the verdict expected for it.
    struct Case {
        const char* what;
        bool identityStored;  // an earlier login left id 4 and a credential
        const char* body;
        bool accepted;
    };
    // The table shows two rules. An id that is present must be a whole, non-negative number in int
    // range, as text or as a number: "5" and 5 pass, while "12a", 12.5, -3 and "99999999999" do
    // not. Both id and hash may be missing only when an identity is already stored, so {} passes
    // there, but a bad id is still refused.
    const Case cases[] = {
        {"not JSON", false, "<html>oops</html>", false},
        {"a JSON array", false, R"([{"id":5,"hash":"h"}])", false},
        {"id with letters", false, R"({"id":"12a","hash":"h","coins":999})", false},
        {"fractional id", false, R"({"id":12.5,"hash":"h","coins":999})", false},
        {"negative id", false, R"({"id":-3,"hash":"h","coins":999})", false},
        {"id as an object", false, R"({"id":{"n":1},"hash":"h","coins":999})", false},
        {"id past the int range", false, R"({"id":"99999999999","hash":"h","coins":999})", false},
        {"no id on a fresh install", false, R"({"hash":"h","nickname":"Zed","coins":999})", false},
        {"no hash on a fresh install", false, R"({"id":5,"nickname":"Zed","coins":999})", false},
        {"empty id and hash", false, R"({"id":"","hash":"","coins":999})", false},
        {"bad id with an identity stored", true, R"({"id":"x","coins":999})", false},
        {"id as text", false, R"({"id":"5","hash":"h","coins":999})", true},
        {"id as a number", false, R"({"id":5,"hash":"h","coins":999})", true},
        {"no keys with an identity stored", true, R"({})", true},
        {"only coins with an identity stored", true, R"({"coins":999})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetInstall();
        // The rejected objects offer 999 coins, so a balance still at 10 shows that nothing of the
        // reply was applied.
        wallet->data.coins = 10;
        if (c.identityStored) {
            PlayerPrefs::SetString("playerid", "4");
            ProtectedStorage::Set("stored-cred");
        }
        // A stored identity changes the address: id 4 gives "/api/v3/register/4/stored-cred",
        // while a fresh install uses the bare path.
        std::string path = c.identityStored ? "/api/v3/register/4/stored-cred" : kRegister;
        size_t before = CountTo(path);
        server.Answer(path, Json(c.body));
        client->LoginToServer(false);
        Settle();
        ASSERT_EQ(CountTo(path), before + 1);
        EXPECT_EQ(client->loggedIn, c.accepted);
        EXPECT_FALSE(client->tryingToLogin);
        // The synchroniser must come back to rest after a refused login as well as after an
        // accepted one.
        EXPECT_EQ(sync->syncState(), DataSyncState::SYNCHRONIZED);
        if (c.accepted) {
            // This mark is written only for an accepted login, which makes it a sign that the
            // reply was processed to the end.
            EXPECT_TRUE(PlayerPrefs::HasKey("achievements_sync_done"));
            continue;
        }
        EXPECT_EQ(wallet->coins(), 10);
        // A refused reply leaves the stored identity exactly as it was: "4" with its credential,
        // or nothing on a fresh install.
        EXPECT_EQ(PlayerPrefs::GetString("playerid"), c.identityStored ? "4" : "");
        EXPECT_EQ(ProtectedStorage::Get(), c.identityStored ? "stored-cred" : "");
        EXPECT_FALSE(PlayerPrefs::HasKey("rankingName"));
        // These two marks guard things done once per install. Setting them on a refused login
        // would use up the achievement upload and the sign-in prompt before any login had
        // succeeded.
        EXPECT_FALSE(PlayerPrefs::HasKey("achievements_sync_done"));
        EXPECT_FALSE(PlayerPrefs::HasKey("FirstGoogleLoginPrompt"));
    }
}

TEST_F(ServerManagerTest, ALoginWhoseTransportFailsLeavesTheInstallLoggedOut) {
    MakeManagers(false);
    struct Case {
        const char* what;
        enum { Status, Slow, Refused } kind;
    };
    const Case cases[] = {{"error status", Case::Status}, {"slow reply past the time-out", Case::Slow},
                          {"refused connection", Case::Refused}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetInstall();
        // Puts the client on the test server for this round; the refused case replaces the address
        // again further down.
        UseServerAt(server.Url(""));
        // The body is a perfectly good login. Only the status 500 makes it fail, so the client
        // must judge the status before it applies the body.
        if (c.kind == Case::Status) server.Answer(kRegister, Json(kFirstLogin, 500));
        if (c.kind == Case::Slow) {
            // The limit is 0.3 seconds and the reply takes 3, so the time-out ends the transfer
            // well before any data comes.
            UseTotalTimeout(0.3f);
            server.Answer(kRegister, Delayed(kFirstLogin, 3000));
        }
        if (c.kind == Case::Refused) UseServerAt("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()));
        size_t errors = LinesContaining("SERVER - LOGIN ERROR - error:");
        client->LoginToServer(false);
        Settle();
        EXPECT_FALSE(client->loggedIn);
        EXPECT_FALSE(client->tryingToLogin);
        EXPECT_EQ(PlayerPrefs::GetString("playerid"), "");
        EXPECT_EQ(ProtectedStorage::Get(), "");
        // One failed attempt writes exactly one error line, hence a comparison with the count
        // taken before the call.
        EXPECT_EQ(LinesContaining("SERVER - LOGIN ERROR - error:"), errors + 1);
    }
}

TEST_F(ServerManagerTest, AnAcceptedLoginTakesTheServerCoinsWhenTheQueueIsEmpty) {
    Reachability::SetInternetReachable(false);
    MakeManagers(true);
    wallet->data.coins = 10;
    // The server's figure replaces the local one: 10 becomes 999, not 1009. Item 207 in the list
    // becomes a bought item.
    LoginWith(R"({"id":5,"hash":"h","coins":999,"items":[{"item":207}]})");
    EXPECT_EQ(wallet->coins(), 999);
    EXPECT_TRUE(ShopManager::IsItemBought(207));
    EXPECT_EQ(PlayerPrefs::GetString("playerid"), "5");
    EXPECT_EQ(ProtectedStorage::Get(), "h");
}

TEST_F(ServerManagerTest, TheServerVersionDecidesIsLastVersionAndStopsRecordModeInALevel) {
    MakeManagers(false);
    // Before any reply, and after one with an empty version, the client counts itself as up to
    // date.
    EXPECT_TRUE(client->isLastVersion());
    LoginWith(R"({"id":1,"hash":"h","version":""})");
    EXPECT_TRUE(client->isLastVersion());
    // The previous login stored id 1 and credential "h", so forced logins now go to this suffixed
    // path.
    server.Answer("/api/v3/register/1/h", Json(R"({"version":"0.1.0"})"));
    client->LoginToServer(true);
    Settle();
    EXPECT_TRUE(client->isLastVersion());

    // In the play menu the menu is told and record mode is left alone.
    GameObject* menu = Make("PlayMenu");
    menu->AddComponent<MenuManager>();
    VariablesGlobales::recordMode = true;
    server.Answer("/api/v3/register/1/h", Json(R"({"version":"9.0.0"})"));
    client->LoginToServer(true);
    Settle();
    EXPECT_FALSE(client->isLastVersion());
    EXPECT_TRUE(VariablesGlobales::recordMode);
    EXPECT_TRUE(Logged("the game is outdated"));

    // In a level the record mode's timer stops and record mode goes off.
    engine().DestroyImmediate(menu);
    Make("Level")->AddComponent<GameUIController>();
    rankings->StartRecordMode();
    // Without a running timer the check for None below would prove nothing, so the test ends here
    // if it did not start.
    ASSERT_EQ(rankings->timerState, RankingManager::TimerState::Running);
    client->LoginToServer(true);  // the same outdated version again
    Settle();
    EXPECT_FALSE(VariablesGlobales::recordMode);
    EXPECT_EQ(rankings->timerState, RankingManager::TimerState::None);

    // A reply without a version leaves the decision as it was.
    server.Answer("/api/v3/register/1/h", Json(R"({"coins":3})"));
    client->LoginToServer(true);
    Settle();
    EXPECT_FALSE(client->isLastVersion());
}

TEST_F(ServerManagerTest, PreviousVersionDecidesTheOnceOnlyUploadOfLocalAchievements) {
    MakeManagers(false);
    // A previous version as the server reports it, and whether local achievements are then queued
    // for upload.
    struct Case {
        const char* previousVersion;  // null: key missing
        bool queued;
    };
    // A missing or empty version and "1.7.4" lead to the upload; "1.70" counts as newer than
    // "1.7.4" and, like "2.0.1", does not.
    const Case cases[] = {{nullptr, true}, {"", true}, {"1.7.4", true}, {"1.70", false}, {"2.0.1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previousVersion ? c.previousVersion : "(missing)");
        ResetInstall();
        // Builds the body piece by piece so that the key can be left out altogether. For "1.70" it
        // ends as {"id":3,"hash":"h","previousVersion":"1.70"}.
        std::string body = R"({"id":3,"hash":"h")";
        if (c.previousVersion) body += std::string(R"(,"previousVersion":")") + c.previousVersion + "\"";
        body += "}";
        size_t before = LinesContaining("SERVER - SYNC LOCAL ACHIEVEMENTS");
        LoginWith(body);
        EXPECT_EQ(LinesContaining("SERVER - SYNC LOCAL ACHIEVEMENTS"), before + (c.queued ? 1 : 0));
        // The mark is set even when nothing was queued, so the decision is made once and stays
        // made.
        EXPECT_EQ(PlayerPrefs::GetInt("achievements_sync_done"), 1);

        server.Answer("/api/v3/register/3/h", Json(body));
        // The same body comes back, yet the count of log lines must stay put: the mark stops a
        // second upload.
        client->LoginToServer(true);
        Settle();
        EXPECT_EQ(LinesContaining("SERVER - SYNC LOCAL ACHIEVEMENTS"), before + (c.queued ? 1 : 0));
    }
}

TEST_F(ServerManagerTest, TheFirstUnlinkedReplyOffersTheSignInAfterOneSecondOnlyOnce) {
    MakeManagers(false);
    LoginWith(kFirstLogin);
    EXPECT_FALSE(client->linkedAccount);
    EXPECT_TRUE(Logged("SOCIAL - the account is not linked"));
    // The mark is written when the prompt is scheduled, not when it fires a second later.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstGoogleLoginPrompt"), 1);
    EXPECT_TRUE(social->IsInvoking("OnClickLogin"));
    // 0.8 seconds is short of the delay of one second; the further 0.3 brings the total to 1.1 and
    // passes it.
    Advance(0.8f);
    EXPECT_TRUE(social->IsInvoking("OnClickLogin"));
    Advance(0.3f);
    EXPECT_FALSE(social->IsInvoking("OnClickLogin"));
    EXPECT_TRUE(Logged("SOCIAL - no game-services client; no sign-in")) << "the click came, logged in";

    server.Answer("/api/v3/register" + kPlayer, Json(kFirstLogin));
    // This reply is unlinked as well, but the stored mark keeps the prompt from being scheduled
    // again.
    client->LoginToServer(true);
    Settle();
    EXPECT_FALSE(social->IsInvoking("OnClickLogin"));

    // No id or hash is needed in this reply, because the first login already stored both.
    server.Answer("/api/v3/register" + kPlayer, Json(R"({"account_type":"provider"})"));
    client->LoginToServer(true);
    Settle();
    EXPECT_TRUE(client->linkedAccount);
    EXPECT_TRUE(Logged("SOCIAL - the account is linked"));
}

TEST_F(ServerManagerTest, LinkSendsTheProviderFieldsInOrder) {
    MakeManagers(false);
    LogIn();
    social->providerId = "g-123";
    social->providerUserName = "Ana G";
    social->serverAuthCode = "auth-code-secret";
    social->idToken = "id-token-secret";
    social->avatarUrl = "https://img.example/a.png";
    server.Answer("/api/v3/register" + kPlayer, Json(R"({"account_type":"provider"})"));
    client->LinkAccountToServer();
    // The client drops its logged-in state as soon as linking starts and regains it only once the
    // reply has been applied.
    EXPECT_FALSE(client->loggedIn);
    Settle();

    // Linking uses the register path with the player's suffix; only the additional provider fields
    // set it apart from a login.
    auto link = RequestsTo("/api/v3/register" + kPlayer);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].form, (Form{{"device", client->uniqueIdentifier}, {"platform", "Linux"}, {"version", "0.1.0"},
                                  {"provider", "gid"}, {"token", "auth-code-secret"}, {"idtoken", "id-token-secret"},
                                  {"providerid", "g-123"}, {"userName", "Ana G"},
                                  {"image", "https://img.example/a.png"}, {"pais", ""}, {"continente", ""}}));
    EXPECT_TRUE(client->loggedIn);
    EXPECT_TRUE(client->linkedAccount);
}

TEST_F(ServerManagerTest, LinkWhileALoginIsInFlightSendsNoLinkRequest) {
    MakeManagers(false);
    server.Answer(kRegister, Delayed(kFirstLogin, 300));
    client->LoginToServer(false);
    // One step gets the login under way. Its reply is held back for 300 ms, so the link call
    // arrives while the login is still open.
    Step();
    client->LinkAccountToServer();
    EXPECT_FALSE(client->loggedIn);
    Settle();
    auto reg = server.requests();
    ASSERT_EQ(reg.size(), 1u);
    // The single request has the plain login fields, without provider, token or user name: the
    // link was neither sent nor merged into the login.
    EXPECT_EQ(reg[0].form, LoginForm());
    EXPECT_TRUE(client->loggedIn);
}

TEST_F(ServerManagerTest, UnlinkReportsNotLinkedThenAppliesTheReplyAsALogin) {
    MakeManagers(false);
    LogIn();
    client->UnlinkFromProvider();  // no game-services id: refused before sending
    Settle();
    EXPECT_TRUE(Logged("DATA SYNC - UNLINK failed"));
    // The one request is the login; the refused unlink added nothing.
    EXPECT_EQ(server.requests().size(), 1u);

    social->providerId = "g-123";
    social->providerUserName = "Ana G";
    // The reply has no hash, which is accepted because the player's credential is already stored.
    server.Answer("/api/v3/unlink" + kPlayer, Json(R"({"id":"12","nickname":"Bea","account_type":"none"})"));
    client->UnlinkFromProvider();
    Settle();
    auto unlink = RequestsTo("/api/v3/unlink" + kPlayer);
    ASSERT_EQ(unlink.size(), 1u);
    EXPECT_EQ(unlink[0].form, (Form{{"device", client->uniqueIdentifier}, {"platform", "Linux"}, {"version", "0.1.0"},
                                    {"provider", "gid"}, {"providerid", "g-123"}, {"userName", "Ana G"},
                                    {"pais", ""}, {"continente", ""}}));
    // A successful unlink clears the provider id, so a further attempt has to set it again, as the
    // failure case below does.
    EXPECT_EQ(social->providerId, "");
    EXPECT_EQ(PlayerPrefs::GetString("rankingName"), "Bea");
    EXPECT_TRUE(client->loggedIn);
    EXPECT_FALSE(client->linkedAccount);
    // Success is reported first, then the reply's link state.
    auto& lines = logLines();
    auto success = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("UNLINK success") != std::string::npos; });
    ASSERT_NE(success, lines.end());
    // The search begins at the success line rather than at the top of the log, so a nickname line
    // written earlier would not satisfy it.
    EXPECT_NE(std::find_if(success, lines.end(), [](auto& l) { return l.find("guardar nickname recibido:Bea") != std::string::npos; }),
              lines.end());

    social->providerId = "g-123";
    server.Answer("/api/v3/unlink" + kPlayer, Json("down", 503));
    size_t failures = LinesContaining("DATA SYNC - UNLINK failed");
    client->UnlinkFromProvider();
    Settle();
    EXPECT_EQ(LinesContaining("DATA SYNC - UNLINK failed"), failures + 1);
    // A failed unlink keeps the provider id, which leaves the player able to try again.
    EXPECT_EQ(social->providerId, "g-123");
    EXPECT_TRUE(Logged("SERVER - UNLINK ERROR - error:HTTP/1.1 503"));
}

TEST_F(ServerManagerTest, PlayerRequestsLogInFirstAndAreDroppedWhenTheyCannot) {
    MakeManagers(false);
    // The login fails: the score is dropped, nothing stored, the rankings hear nothing.
    server.Answer(kRegister, Json("busy", 500));
    client->SendScore(50.0f, 0);
    Settle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister}));
    EXPECT_TRUE(Logged("no está logueado, primero loguear..."));
    // The key is "ranking_" + difficulty + "_" + escape option. A score dropped for want of a
    // login must not be written there.
    EXPECT_FALSE(PlayerPrefs::HasKey("ranking_1_0"));
    EXPECT_FALSE(Logged("score sent"));
    EXPECT_FALSE(Logged("score not sent"));
    EXPECT_EQ(client->playerCount, 0);

    // A login in flight: the request is dropped at once, even though that login then succeeds.
    server.Answer(kRegister, Delayed(kFirstLogin, 200));
    client->LoginToServer(false);
    // Lets the login start before the two player requests, so both meet it in flight.
    Step();
    client->SendScore(50.0f, 0);
    client->SendVideo(1, 2);
    Settle();
    // One register request comes from the failed login and one from the delayed login; neither the
    // score nor the video path shows up.
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister, kRegister}));
    EXPECT_TRUE(client->loggedIn);
    EXPECT_TRUE(Logged("mostrar ventana hay problemas y reintentar..."));
}

TEST_F(ServerManagerTest, APlayerRequestWaitsForTheLoginItStarted) {
    MakeManagers(false);
    server.Answer(kRegister, Json(kFirstLogin));
    server.Answer("/api/v3/video" + kPlayer, Json("ok"));
    // Nobody is logged in yet, so this call starts the login itself, waits for it and then sends
    // with the suffix that the reply brought.
    client->SendVideo(1, 2);
    Settle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{kRegister, "/api/v3/video" + kPlayer}));
}

TEST_F(ServerManagerTest, ScoreFormAndTheStoredLastScore) {
    MakeManagers(false);
    LogIn();
    VariablesGlobales::difficultyMode = 1;
    // A ProgressManager in the scene supplies the "days" field; without one the day kept by the
    // rankings is sent, as in the next test.
    Make("Level")->AddComponent<ProgressManager>()->day = 2;
    std::string path = "/api/v3/score" + kPlayer;
    // Replies for one path are handed out in the order given: the first upload gets "ok", the
    // second gets status 500.
    server.Answer(path, Json("ok"));
    server.Answer(path, Json("no", 500));

    client->SendScore(83.5f, 0);
    Settle();
    auto sent = RequestsTo(path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].form, (Form{{"nickname", "Ana"}, {"difficulty", "1"}, {"days", "2"}, {"scape", "0"}, {"length", "83.5"}}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ranking_1_0"), 83.5f);
    EXPECT_TRUE(VariablesGlobales::recordSent);
    EXPECT_EQ(client->playerCount, 1);

    // A failed upload still keeps the time sent, and tells the rankings.
    rankings->logEnabled = true;
    VariablesGlobales::difficultyMode = 2;
    client->SendScore(61.0f, 1);
    Settle();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ranking_2_1"), 61.0f);
    EXPECT_TRUE(Logged("score not sent"));
    // The count goes up for the failed upload too.
    EXPECT_EQ(client->playerCount, 2);
    // Index 4 is "length". The number is written without trailing zeros: 61.0 becomes "61", just
    // as 83.5 stays "83.5".
    EXPECT_EQ(RequestsTo(path).back().form[4].second, "61");
}

TEST_F(ServerManagerTest, ScoreOutsideALevelSendsTheKeptDayAndTheDefaultName) {
    MakeManagers(false);
    // The reply has no nickname, so the score has to go out under the default name "vacio".
    LoginWith(R"({"id":"12","hash":"c0ffee-5ecret-hash-77"})");
    rankings->scoreDay = 3;
    server.Answer("/api/v3/score" + kPlayer, Json("ok"));
    client->SendScore(12.25f, 2);
    Settle();
    auto sent = RequestsTo("/api/v3/score" + kPlayer);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].form, (Form{{"nickname", "vacio"}, {"difficulty", "1"}, {"days", "3"}, {"scape", "2"}, {"length", "12.25"}}));
}

TEST_F(ServerManagerTest, RankingListAsksForTheCountryOnlyForALocalList) {
    MakeManagers(false);
    server.Answer("/api/v3/getscores", Json(R"({"daily":[]})"));
    // A filter's location part, the stored country code and the form that the two should produce.
    struct Case {
        LocalizationOption loc;
        const char* storedCode;  // null: no stored location
        Form form;
    };
    // HARD is sent as "2" and PARKING as "1". A world list has no country field even with "ES"
    // stored, while a local list always carries the field, empty when no location is stored.
    const Case cases[] = {
        {LocalizationOption::WORLD, "ES", {{"difficulty", "2"}, {"tipo", "1"}, {"period", "weekly"}}},
        {LocalizationOption::LOCAL, "ES", {{"difficulty", "2"}, {"tipo", "1"}, {"period", "weekly"}, {"country", "ES"}}},
        {LocalizationOption::LOCAL, nullptr, {{"difficulty", "2"}, {"tipo", "1"}, {"period", "weekly"}, {"country", ""}}},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteKey("iplocation");
        if (c.storedCode) PlayerPrefs::SetString("iplocation", std::string(R"({"country_code2":")") + c.storedCode + "\"}");
        // Emptied in each round, so the entry found afterwards must come from this round's reply.
        rankings->rankings.clear();
        const RankingFilter filter{Difficulty::HARD, EscapeOption::PARKING, TimeOption::WEEKLY, c.loc};
        client->GetScores(filter);
        Settle();
        auto sent = RequestsTo("/api/v3/getscores");
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back().method, "POST");
        EXPECT_EQ(sent.back().form, c.form);
        EXPECT_NE(rankings->Find(filter), nullptr) << "the reply is kept under its request's filter";
    }
    EXPECT_EQ(server.requests().size(), 3u);  // no login, no credential

    server.Answer("/api/v3/getscores", Json("", 502));
    client->GetScores();
    Settle();
    // Called without a filter, the client asks for difficulty 0, escape option 0, the daily period
    // and a local list.
    EXPECT_EQ(RequestsTo("/api/v3/getscores").back().form,
              (Form{{"difficulty", "0"}, {"tipo", "0"}, {"period", "daily"}, {"country", ""}}));
    // The 502 reply must not leave an entry under the default filter.
    EXPECT_EQ(rankings->Find({Difficulty::EASY, EscapeOption::MAINDOOR, TimeOption::DAILY, LocalizationOption::LOCAL}), nullptr);
}

TEST_F(ServerManagerTest, FanArtListKeepsOnlyPlainFileNames) {
    MakeManagers(false);
    auto* fanArts = Make("Level")->AddComponent<FanArtsManager>();
    server.Answer("/api/v2/getfanarts",
                  Json(R"({"fanarts":["a.png","../../etc/passwd","b_2-x.jpg","c/d.png","e.png?x=1",".env","%2e%2e.png",)"
                       R"("f g.png","",5,"h\\i.png"]})"));
    Step();  // the manager's start asks for the list
    Settle();
    auto sent = RequestsTo("/api/v2/getfanarts");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // Two of the eleven entries survive. Path separators of either kind, "?", "%", a space, a
    // leading dot, empty text and the number 5 each rule an entry out; letters, digits, "_", "-"
    // and an inner dot pass.
    EXPECT_EQ(fanArts->imagesNames, (std::vector<std::string>{"a.png", "b_2-x.jpg"}));
    // The client keeps the reply's text as well; {"fanarts": is exactly 11 characters long.
    EXPECT_EQ(client->lastFanArts.substr(0, 11), R"({"fanarts":)");

    server.Answer("/api/v2/getfanarts", Json("", 500));
    client->GetFanArts();
    Settle();
    EXPECT_TRUE(Logged("fan-art list could not be loaded"));
}

TEST_F(ServerManagerTest, WithNoGameServerSetTheListsAreNotAskedForAndFailAtOnce) {
    MakeManagers(false);
    auto* fanArts = Make("Level")->AddComponent<FanArtsManager>();
    // The address is emptied before the first step, so the fan-art manager's start already finds
    // no server.
    UseServerAt("");
    rankings->rankings.clear();
    Step();  // the fan-art manager's start asks for its list
    const RankingFilter filter{Difficulty::HARD, EscapeOption::PARKING, TimeOption::WEEKLY, LocalizationOption::WORLD};
    client->GetScores(filter);
    Settle();
    // A transfer's end is logged as "<path> -> <status>"; one that never starts has none.
    for (const std::string path : {"/api/v3/getscores", "/api/v2/getfanarts"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Logged(path + " ->")) << "sent with no server to go to";
    }
    EXPECT_EQ(rankings->Find(filter), nullptr);
    EXPECT_TRUE(fanArts->imagesNames.empty());
    EXPECT_TRUE(Logged("fan-art list could not be loaded"));
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ServerManagerTest, FlagsAreDownloadedOncePerCodeAndHostileCodesNeverReachAPath) {
    MakeManagers(false);
    // The base address has a path of its own, which must stay in front: "es" is fetched from
    // /geo/static/flags/es_64.png.
    UseGeoService(server.Url("/geo"));
    Reply png;
    png.body = kTinyPng;
    png.contentType = "image/png";
    server.Answer("/geo/static/flags/es_64.png", png);

    // Only two lower-case ASCII letters make a usable code. "es" and "fr" qualify; upper case, a
    // wrong length, path or query characters and the UTF-8 bytes of an accented letter do not.
    const std::string codes[] = {"es", "fr", "../x", "ES", "e", "es/", "e%", "", "es?a=1", "\xc3\xa9s"};
    rankings->logEnabled = true;
    for (const std::string& code : codes) client->StartCoroutine(client->GetFlagTexture(code));
    // Checked before Settle, while the downloads are still open. Refused codes finish at once and
    // never count as pending.
    EXPECT_EQ(client->flags_temp.size(), 2u);  // only the two downloads are pending
    Settle();

    // The two downloads run side by side, so they may reach the server in either order.
    std::vector<std::string> paths = Paths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/geo/static/flags/es_64.png", "/geo/static/flags/fr_64.png"}));
    EXPECT_TRUE(client->flags_temp.empty());
    // Each of the ten codes ends up in the list, including the eight that were refused without a
    // request.
    ASSERT_EQ(client->flags.size(), std::size(codes));
    for (const CountryFlag& f : client->flags) {
        SCOPED_TRACE(f.code);
        if (f.code == "es") {
            ASSERT_TRUE(f.flag_tex);
            EXPECT_EQ(f.flag_tex->width(), 2);
        } else {
            EXPECT_FALSE(f.flag_tex);  // a failed or refused download is kept without a picture
        }
    }
    // Ten codes less the one real picture leaves nine such lines: the failed "fr" download and the
    // eight refusals.
    EXPECT_EQ(LinesContaining("added without a picture"), std::size(codes) - 1);
}

TEST_F(ServerManagerTest, TheReportsWithoutACallerUseTheCredentialSuffix) {
    MakeManagers(false);
    LogIn();
    server.Answer("/api/v3/achievement" + kPlayer, Json("ok"));
    server.Answer("/api/v3/purchase" + kPlayer, Json("ok"));
    server.Answer("/api/v3/video" + kPlayer, Json("ok"));
    // The routine is started directly because SendAchievement only queues the progress and sends
    // nothing.
    client->StartCoroutine(client->SendAchievementRoutine(50, 3, 100));
    client->SendPurchase();
    client->SendVideo(1, 4);
    Settle();

    struct Case {
        std::string path, method;
        Form form;
    };
    const Case cases[] = {
        {"/api/v3/achievement" + kPlayer, "POST", {{"achievement", "50"}, {"step", "3"}, {"progress", "100"}}},
        {"/api/v3/purchase" + kPlayer, "GET", {}},
        {"/api/v3/video" + kPlayer, "POST", {{"type", "1"}, {"network", "4"}}},
    };
    // Looks at each path separately, so the three reports may arrive in any order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto sent = RequestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].form, c.form);
    }
    // The purchase report leaves this mark once the server has answered.
    EXPECT_EQ(PlayerPrefs::GetInt("removeAdsServerSent"), 1);
    EXPECT_EQ(client->playerCount, 1);
    EXPECT_TRUE(Logged("Send achievement with id 50, step 3, progress 100"));
}

TEST_F(ServerManagerTest, AchievementProgressIsQueuedForTheNextUploadNotSent) {
    Reachability::SetInternetReachable(false);
    MakeManagers(true);
    client->SendAchievement(50, 3, 100, "egg");
    Settle();
    EXPECT_TRUE(server.requests().empty());
    LocalSaveDataPackage queue = DataSyncController::StoredQueue();
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].type, DataEventType::COMPLETE_ACHIEVEMENT);
    // An exact text comparison, so the order of the keys inside the stored event matters as well.
    EXPECT_EQ(queue.events[0].properties, R"({"id":50,"step":3,"progress":100,"extra":"egg"})");
    // Queued progress does not ask for an upload by itself; it waits for the next one.
    EXPECT_FALSE(sync->mustSendProgress);
}

// Progress reported while an upload is already asked for (a purchase, a big queue after a login)
// leaves that upload asked for: the queue still goes to the server.
TEST_F(ServerManagerTest, AchievementProgressLeavesAnUploadAlreadyAskedFor) {
    // Keeps the synchroniser idle, so the flag and the queue can be read before any upload touches
    // them.
    Reachability::SetInternetReachable(false);
    MakeManagers(true);
    sync->mustSendProgress = true;
    client->SendAchievement(51, 0, 100, "");
    EXPECT_TRUE(sync->mustSendProgress);
    EXPECT_EQ(DataSyncController::StoredQueue().events.size(), 1u);
}

TEST_F(ServerManagerTest, AnOldClearCredentialIsMovedToProtectedStorageOnce) {
    // Both values must be stored before MakeManagers, because the move happens while the managers
    // start.
    PlayerPrefs::SetString("hash", "old-clear-cred");
    PlayerPrefs::SetString("playerid", "4");
    MakeManagers(false);
    EXPECT_EQ(ProtectedStorage::Get(), "old-clear-cred");
    EXPECT_FALSE(PlayerPrefs::HasKey("hash"));
    // The reply is served only under the moved credential, so the login also proves that the new
    // place is the one being read.
    server.Answer("/api/v3/register/4/old-clear-cred", Json(R"({"nickname":"Old"})"));
    client->LoginToServer(false);
    Settle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"/api/v3/register/4/old-clear-cred"}));
    EXPECT_TRUE(client->loggedIn);
}

TEST_F(ServerManagerTest, AnOldClearCredentialNeverReplacesAProtectedOne) {
    ProtectedStorage::Set("protected-cred");
    PlayerPrefs::SetString("hash", "stale-clear-cred");
    MakeManagers(false);
    EXPECT_EQ(ProtectedStorage::Get(), "protected-cred");
    // The clear copy is removed even though its value was not used.
    EXPECT_FALSE(PlayerPrefs::HasKey("hash"));
}
