#pragma once
#include <memory>
#include <vector>

class EngineSystem;
class AdPresenter;
class LocalAdService;
class LocalStore;
class LocalAnalyticsService;
class LocalCustomEventService;
class LocalNotifications;
class LocalGameServices;
class Runtime;

// The outside services as this machine gives them: the game's own advert panel, the local store
// with signed receipts, the analytics log, desktop notifications and the local game-services
// account. Built after the runtime (they read the settings and the preferences), they join the
// engine's frame and fill the runtime's service ports; they leave both before they go.
class LocalServices {
public:
    explicit LocalServices(Runtime& runtime);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

private:
    // The services that answer at frames, in the order they join the engine.
    std::vector<EngineSystem*> Systems() const;

    Runtime& runtime_;
    std::unique_ptr<AdPresenter> presenter_;
    std::unique_ptr<LocalAdService> ads_;
    std::unique_ptr<LocalStore> store_;
    std::unique_ptr<LocalAnalyticsService> analytics_;
    std::unique_ptr<LocalCustomEventService> customEvents_;
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<LocalGameServices> gameServices_;
};
