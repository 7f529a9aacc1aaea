#pragma once
#include <functional>
#include <string>

// The game-services client: signs the player in to a platform account, which the game server links
// to the player's record. Callbacks come on the main thread, during a frame.
class GameServicesClient {
public:
    struct Configuration {
        bool requestIdToken = false;
        bool requestServerAuthCode = false;
        bool forceRefreshToken = false;
    };

    virtual ~GameServicesClient() = default;

    virtual void Initialize(const Configuration& configuration) = 0;
    virtual void SetDebugLogging(bool on) = 0;
    // Makes this client the game's social platform.
    virtual void Activate() = 0;

    virtual bool IsAuthenticated() const = 0;
    // The signed-in account; empty when none.
    virtual std::string UserId() const = 0;
    virtual std::string UserName() const = 0;
    // Signs in; the callback says whether it worked.
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual void SignOut() = 0;
    virtual void ShowLeaderboards() = 0;

    // What the game server needs for a link. The code and token are secrets: never logged.
    virtual std::string ServerAuthCode() const = 0;
    virtual std::string IdToken() const = 0;
    virtual std::string AvatarUrl() const = 0;
};
