#pragma once

class AdMediationService;
class StoreService;
class AnalyticsService;
class CustomEventService;
class NotificationService;
class GameServicesClient;

// The outside services the game's managers speak to, one port each. The game puts the services of
// this machine here, a test its scripted doubles; whoever fills a slot keeps what it points at
// alive while the engine runs. An empty slot is a service this run does without: the manager that
// would use it stays quiet.
struct ServicePorts {
    AdMediationService* ads = nullptr;
    StoreService* store = nullptr;
    AnalyticsService* analytics = nullptr;
    CustomEventService* customEvents = nullptr;
    NotificationService* notifications = nullptr;
    GameServicesClient* gameServices = nullptr;

    // The ports of the running engine; all empty when there is none.
    static const ServicePorts& Current();
};
