/*
 * The constructor picks an advert presenter, creates the services, adds them to the engine's frame
 * and then puts raw pointers to them in the runtime's ports. Ownership stays here, so the runtime
 * must outlive this object. The destructor body withdraws ports and systems while the services
 * still exist, since members are destroyed only after it.
 */
#include "app/LocalServices.h"

#include "platform/runtime/Runtime.h"
#include "platform/services/HeadlessAdPresenter.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalCustomEventService.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/LocalStore.h"
#include "screens/AdPanelPresenter.h"

LocalServices::LocalServices(Runtime& runtime) : runtime_(runtime) {
    // With a window the player sees the drawn advert panel; a run without one counts it down unseen.
    if (runtime_.renderer())
        presenter_ = std::make_unique<AdPanelPresenter>(runtime_.engine().scenes());
    else
        presenter_ = std::make_unique<HeadlessAdPresenter>();
    // The presenter must exist before it is dereferenced here; declared ahead of ads_, it is also
    // destroyed after it.
    ads_ = std::make_unique<LocalAdService>(*presenter_);
    store_ = std::make_unique<LocalStore>(LocalStore::OptionsFromSettings());
    analytics_ = std::make_unique<LocalAnalyticsService>();
    customEvents_ = std::make_unique<LocalCustomEventService>();
    notifications_ = std::make_unique<LocalNotifications>();
    gameServices_ = std::make_unique<LocalGameServices>(LocalGameServices::OptionsFromSettings());

    for (EngineSystem* s : Systems()) runtime_.engine().AddSystem(s);

    ServicePorts& ports = runtime_.services();
    ports.ads = ads_.get();
    ports.store = store_.get();
    ports.analytics = analytics_.get();
    ports.customEvents = customEvents_.get();
    ports.notifications = notifications_.get();
    ports.gameServices = gameServices_.get();
}

LocalServices::~LocalServices() {
    runtime_.services() = ServicePorts();
    for (EngineSystem* s : Systems()) runtime_.engine().RemoveSystem(s);
}

std::vector<EngineSystem*> LocalServices::Systems() const {
    // customEvents_ has a port but does not join the engine. Constructor and destructor both walk
    // this list, so whatever is added is also removed.
    return {ads_.get(), store_.get(), analytics_.get(), notifications_.get(), gameServices_.get()};
}
