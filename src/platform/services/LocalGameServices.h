#pragma once
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/services/GameServicesClient.h"
#include "platform/services/MainThreadQueue.h"

// Game-services sign-in on this machine: one local account (an id made at the first sign-in and a
// display name), kept with its signed-in state in a 0600 file in the data folder, so a player who
// signed in stays signed in at the next start. The settings can make every sign-in fail. Register
// it with the engine (AddSystem): sign-in answers come at the next frame.
class LocalGameServices : public GameServicesClient, public EngineSystem {
public:
    static constexpr const char* kAccountFile = "game-services-account.json";

    struct Options {
        std::string accountPath;
        std::string userName = "Player";
        bool failSignIn = false;
    };
    // The data folder's account file; sign_in_outcome "fail" makes sign-ins fail.
    static Options OptionsFromSettings();

    explicit LocalGameServices(Options options);

    void Initialize(const Configuration& configuration) override;
    void SetDebugLogging(bool on) override { debugLogging_ = on; }
    void Activate() override { active_ = true; }
    bool IsAuthenticated() const override { return signedIn_; }
    std::string UserId() const override { return signedIn_ ? id_ : std::string(); }
    std::string UserName() const override { return signedIn_ ? name_ : std::string(); }
    void Authenticate(std::function<void(bool success)> done) override;
    void SignOut() override;
    void ShowLeaderboards() override;
    std::string ServerAuthCode() const override { return signedIn_ ? authCode_ : std::string(); }
    std::string IdToken() const override { return signedIn_ ? idToken_ : std::string(); }
    // The local account has no picture.
    std::string AvatarUrl() const override { return {}; }

    void OnFrameBegin(float) override { queue_.RunPending(); }

    void SetFailSignIn(bool fail) { options_.failSignIn = fail; }
    bool active() const { return active_; }

private:
    void Load();
    bool Save() const;
    void MakeTokens();

    Options options_;
    Configuration configuration_;
    MainThreadQueue queue_;
    std::string id_, name_, authCode_, idToken_;
    bool signedIn_ = false, active_ = false, debugLogging_ = false, initialized_ = false;
};
