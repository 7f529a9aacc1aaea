#pragma once
#include "platform/runtime/Runtime.h"
#include "platform/services/ServicePorts.h"
#include "support/ScriptedAdService.h"
#include "support/ScriptedAnalytics.h"
#include "support/ScriptedGameServices.h"
#include "support/ScriptedNotifications.h"
#include "support/ScriptedStore.h"

// Every outside service as a scripted double, put in the runtime's service ports by Install (before
// the managers are created, as the game fills them before its first scene). Declare it after the
// test world's runtime, or empty the ports before it goes.
struct ScriptedServices {
    ScriptedAdService ads;
    ScriptedStore store;
    ScriptedAnalytics analytics;
    ScriptedNotifications notifications;
    ScriptedGameServices gameServices;

    void Install(Runtime& runtime) {
        ServicePorts& p = runtime.services();
        p.ads = &ads;
        p.store = &store;
        p.analytics = &analytics;
        p.customEvents = &analytics;
        p.notifications = &notifications;
        p.gameServices = &gameServices;
    }
};
