/*
 * Walks the provider sign-in through its states, with the test playing both the game-services
 * client and the game server. A click leads to CONNECTING, the client's answer to LINKING, and an
 * accepted link to CONNECTED; a click while connected goes back through DISCONNECTING and
 * UNLINKING to NOTCONNECTED. Server replies are scripted before the step that sends the request,
 * and Settle then lets the pending work finish. The failure tests break one stage each and check
 * which state, provider id and sign-in remain.
 */
#include <string>
#include <vector>

#include "progress/ServerWorld.h"
#include "screens/StartMenuManager.h"
#include "support/ScriptedGameServices.h"

namespace {
using State = SocialManager::ProviderState;
const std::string kFirstLogin =
    R"({"id":"12","hash":"c0ffee-5ecret-hash-77","nickname":"Ana","version":"0.1.0","previousVersion":"",)"
    R"("account_type":"none","coins":100,"items":[]})";
// Built from the id and hash in kFirstLogin; change them together, or the scripted replies no
// longer match the requested paths.
const std::string kPlayerPath = "/12/c0ffee-5ecret-hash-77";
const std::string kLink = "/api/v3/register" + kPlayerPath;
const std::string kUnlink = "/api/v3/unlink" + kPlayerPath;

// The sign-in against the scripted game-services client and the scripted game server.
class SocialManagerTest : public ServerWorld {
protected:
    // Installed in the constructor, so the client is in the ports before SetUp makes the managers.
    SocialManagerTest() { runtime().services().gameServices = &gameServices; }
    // Runs before the gameServices member is destroyed and before the base class tears down, so
    // the ports never hold a pointer to a dead client.
    ~SocialManagerTest() override { runtime().services() = ServicePorts(); }

    void SetUp() override {
        MakeManagers(false);
        menu = Make("MainMenu")->AddComponent<StartMenuManager>();
    }
    void LogIn() {
        LoginWith(kFirstLogin);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(client->loggedIn);
        social->CancelInvoke();  // the first login's own sign-in prompt
    }
    // Logged in and signed in with a linked record.
    void SignedInAndLinked() {
        LogIn();
        // Scripted before the client answers, because a successful answer moves straight on to
        // linking.
        server.Answer(kLink, Json(R"({"account_type":"provider"})"));
        social->OnClickLogin();
        gameServices.Answer(true);
        Settle();
        ASSERT_EQ(social->providerState(), State::CONNECTED);
    }

    ScriptedGameServices gameServices;
    StartMenuManager* menu = nullptr;
};

TEST_F(SocialManagerTest, TheClientIsSetUpForIdentityTokenAndServerCode) {
    // These calls come from SetUp alone; the test itself triggers nothing.
    EXPECT_EQ(gameServices.calls, (std::vector<std::string>{"initialize", "debug:on", "activate"}));
    EXPECT_TRUE(gameServices.configuration.requestIdToken);
    EXPECT_TRUE(gameServices.configuration.requestServerAuthCode);
    EXPECT_FALSE(gameServices.configuration.forceRefreshToken);
    EXPECT_TRUE(Logged("SOCIAL - User IS NOT authenticated with PROVIDER"));
    EXPECT_EQ(social->providerState(), State::NONE);
}

TEST_F(SocialManagerTest, ClickingBeforeTheServerLoginOnlyStartsThatLogin) {
    server.Answer(kRegister, Json(kFirstLogin));
    // With no server login the click is spent on that login; authenticateCalls stays 0 even after
    // it succeeds, so signing in takes another click.
    social->OnClickLogin();
    Settle();
    EXPECT_EQ(CountTo(kRegister), 1u);
    EXPECT_EQ(gameServices.authenticateCalls, 0);
    EXPECT_TRUE(client->loggedIn);
}

TEST_F(SocialManagerTest, ASuccessfulSignInLinksTheRecordAndShowsTheSignedInState) {
    LogIn();
    // The delay keeps the link unanswered across the Step below, so the click during LINKING can
    // be tested.
    server.Answer(kLink, Delayed(R"({"account_type":"provider"})", 200));
    social->OnClickLogin();
    EXPECT_EQ(social->providerState(), State::CONNECTING);
    social->OnClickLogin();  // busy
    EXPECT_EQ(gameServices.authenticateCalls, 1);
    gameServices.Answer(true);
    // The state and the account details change inside the client's answer, before another frame
    // runs.
    EXPECT_EQ(social->providerState(), State::LINKING);
    EXPECT_EQ(social->providerId, "g-1234");
    EXPECT_EQ(social->providerUserName, "Player One");
    Step();
    social->OnClickLogin();  // busy while the link is in flight
    EXPECT_EQ(gameServices.authenticateCalls, 1);
    // A click during linking must not be taken for the sign-out that a click means once connected.
    EXPECT_EQ(gameServices.signOutCalls, 0);
    Settle();

    auto link = RequestsTo(kLink);
    ASSERT_EQ(link.size(), 1u);
    // Fields are checked by position, so a field inserted earlier in the form shifts these four.
    EXPECT_EQ(link[0].form[3], (std::pair<std::string, std::string>{"provider", "gid"}));
    EXPECT_EQ(link[0].form[4], (std::pair<std::string, std::string>{"token", "auth-code"}));
    EXPECT_EQ(link[0].form[5], (std::pair<std::string, std::string>{"idtoken", "id-token"}));
    EXPECT_EQ(link[0].form[6], (std::pair<std::string, std::string>{"providerid", "g-1234"}));
    EXPECT_EQ(social->providerState(), State::CONNECTED);
    EXPECT_TRUE(menu->signedIn);
    EXPECT_FALSE(Logged("auth-code")) << "the server code is never logged";
}

TEST_F(SocialManagerTest, AFailedSignInReturnsToNotConnectedWithNoAccount) {
    LogIn();
    social->OnClickLogin();
    gameServices.Answer(false);
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED);
    EXPECT_EQ(social->providerId, "");
    EXPECT_EQ(social->providerUserName, "");
    Settle();
    // Without a successful sign-in no link request may reach the server, even after everything has
    // settled.
    EXPECT_EQ(CountTo(kLink), 0u);
    EXPECT_TRUE(Logged("SOCIAL - Login to provider failed"));
}

TEST_F(SocialManagerTest, ALinkThatFailsInTransportSignsOutSoTheNextClickTriesAgain) {
    LogIn();
    // The client signs in but the server refuses with 503, so the sign-in has to be undone on the
    // client as well.
    server.Answer(kLink, Json("down", 503));
    social->OnClickLogin();
    gameServices.Answer(true);
    Settle();
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED);
    EXPECT_EQ(social->providerId, "");
    EXPECT_EQ(gameServices.signOutCalls, 1);
    EXPECT_FALSE(gameServices.authenticated);
    EXPECT_FALSE(menu->signedIn);

    // The synchroniser logs in again; then a click starts a new sign-in.
    server.Answer(kRegister, Json(kFirstLogin));
    server.Answer(kLink, Json(kFirstLogin));
    client->LoginToServer(true);
    Settle();
    // Drops the prompt this login schedules, so that the second authenticate call comes from the
    // click.
    social->CancelInvoke();
    social->OnClickLogin();
    EXPECT_EQ(gameServices.authenticateCalls, 2);
    // Still CONNECTING because the client has not been answered this time.
    EXPECT_EQ(social->providerState(), State::CONNECTING);
}

TEST_F(SocialManagerTest, ALinkAnsweredWithAnUnusableReplySignsOutToo) {
    LogIn();
    // The reply arrives, but its body is not JSON; the outcome must match that of a transport
    // failure.
    server.Answer(kLink, Json("<html>maintenance</html>"));
    social->OnClickLogin();
    gameServices.Answer(true);
    Settle();
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED);
    EXPECT_EQ(gameServices.signOutCalls, 1);
    EXPECT_EQ(social->providerId, "");
}

TEST_F(SocialManagerTest, ALinkNotSentBecauseALoginIsInFlightEndsTheSignInToo) {
    LogIn();
    // The late reply keeps the login below unfinished while the click is made.
    server.Answer(kLink, Delayed(kFirstLogin, 300));
    client->LoginToServer(true);  // a login in flight
    Step();
    social->OnClickLogin();  // the server client counts as logged out now: only a login starts
    EXPECT_EQ(gameServices.authenticateCalls, 0);
    Settle();
    social->CancelInvoke();

    // Set by hand so that the client's sign-in succeeds but the link cannot be sent; the sign-in
    // must then be undone instead of staying in LINKING.
    client->tryingToLogin = true;  // another login under way when the link would go
    social->OnClickLogin();
    gameServices.Answer(true);
    Step(2);
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED);
    EXPECT_EQ(gameServices.signOutCalls, 1);
    client->tryingToLogin = false;
}

TEST_F(SocialManagerTest, SignOutUnlinksOnlyAfterTheClientReportsTheUserSignedOut) {
    SignedInAndLinked();
    // The client keeps reporting the user as signed in after the sign-out call, until the test
    // clears the flag below.
    gameServices.signOutAtOnce = false;
    server.Answer(kUnlink, Json(R"({"id":"12","account_type":"none"})"));
    social->OnClickLogin();
    EXPECT_EQ(social->providerState(), State::DISCONNECTING);
    EXPECT_EQ(gameServices.signOutCalls, 1);
    Step(5);
    EXPECT_EQ(CountTo(kUnlink), 0u) << "still signed in: no unlink yet";
    social->OnClickLogin();  // busy
    EXPECT_EQ(gameServices.signOutCalls, 1);

    // The sign-out is now reported as done; a single Step is enough to move on to UNLINKING.
    gameServices.authenticated = false;
    Step();
    EXPECT_EQ(social->providerState(), State::UNLINKING);
    Settle();
    auto unlink = RequestsTo(kUnlink);
    ASSERT_EQ(unlink.size(), 1u);
    // The provider id must outlive the sign-out, since the unlink request still carries it; it is
    // cleared only afterwards.
    EXPECT_EQ(unlink[0].form[4], (std::pair<std::string, std::string>{"providerid", "g-1234"}));
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED);
    EXPECT_EQ(social->providerId, "");
    EXPECT_FALSE(menu->signedIn);
}

TEST_F(SocialManagerTest, AFailedUnlinkKeepsTheAccountLinked) {
    SignedInAndLinked();
    // Set after SignedInAndLinked, which answers the client by hand. The click signs out, the
    // unlink fails with 503, and the renewed sign-in restores CONNECTED with the same id.
    gameServices.autoAnswer = true;  // the re-authentication after the failed unlink succeeds
    server.Answer(kUnlink, Json("down", 503));
    social->OnClickLogin();
    Settle();
    EXPECT_TRUE(Logged("DATA SYNC - UNLINK failed"));
    EXPECT_EQ(social->providerState(), State::CONNECTED);
    EXPECT_EQ(social->providerId, "g-1234");
    EXPECT_TRUE(menu->signedIn);
}

TEST_F(SocialManagerTest, ALinkedRecordAtLoginSignsTheClientInAgain) {
    gameServices.autoAnswer = true;
    // LoginWith is used directly because LogIn would send an unlinked record; "provider" as the
    // account type starts the sign-in without a click.
    LoginWith(R"({"id":"12","hash":"c0ffee-5ecret-hash-77","account_type":"provider"})");
    EXPECT_EQ(gameServices.authenticateCalls, 1);
    EXPECT_EQ(social->providerState(), State::CONNECTED);
    EXPECT_EQ(social->providerId, "g-1234");

    // The client forgets the user and no longer grants the sign-in, so the next login finds a
    // linked record it cannot restore.
    gameServices.authenticated = false;
    gameServices.autoAnswer = false;
    // Both paths return a linked record, so the login gets one whichever of them it uses.
    server.Answer(kRegister, Json(R"({"account_type":"provider"})"));
    server.Answer(kLink, Json(R"({"account_type":"provider"})"));
    client->LoginToServer(true);
    Settle();
    EXPECT_EQ(social->providerState(), State::NOTCONNECTED) << "a failed re-authentication";
    EXPECT_EQ(social->providerId, "");
}
}  // namespace
