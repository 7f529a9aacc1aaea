#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GameServicesClient.h"

// The game-services client for tests: the account and the answers are the test's. An
// authentication waits until the test answers it (Answer), unless autoAnswer is set.
class ScriptedGameServices : public GameServicesClient {
public:
    void Initialize(const Configuration& c) override {
        configuration = c;
        calls.push_back("initialize");
    }
    void SetDebugLogging(bool on) override { calls.push_back(on ? "debug:on" : "debug:off"); }
    void Activate() override { calls.push_back("activate"); }
    bool IsAuthenticated() const override { return authenticated; }
    std::string UserId() const override { return authenticated ? userId : std::string(); }
    std::string UserName() const override { return authenticated ? userName : std::string(); }
    void Authenticate(std::function<void(bool)> done) override {
        ++authenticateCalls;
        pending = std::move(done);
        if (autoAnswer) Answer(*autoAnswer);
    }
    void SignOut() override {
        ++signOutCalls;
        if (signOutAtOnce) authenticated = false;
    }
    void ShowLeaderboards() override { calls.push_back("leaderboards"); }
    std::string ServerAuthCode() const override { return authenticated ? serverAuthCode : std::string(); }
    std::string IdToken() const override { return authenticated ? idToken : std::string(); }
    std::string AvatarUrl() const override { return authenticated ? avatarUrl : std::string(); }

    // Ends the waiting authentication: success signs the account in.
    void Answer(bool success) {
        if (success) authenticated = true;
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(success);
    }

    bool authenticated = false;
    bool signOutAtOnce = true;  // off: the test clears `authenticated` itself, a frame or more later
    std::optional<bool> autoAnswer;
    std::string userId = "g-1234", userName = "Player One";
    std::string serverAuthCode = "auth-code", idToken = "id-token", avatarUrl = "https://example.org/avatar.png";
    Configuration configuration;
    std::vector<std::string> calls;
    int authenticateCalls = 0, signOutCalls = 0;
    std::function<void(bool)> pending;
};
