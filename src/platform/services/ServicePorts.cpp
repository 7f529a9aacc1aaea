/*
 * Finds the running engine's service ports, falling back to one static set of nulls.
 */
#include "platform/services/ServicePorts.h"

#include "platform/core/Engine.h"

const ServicePorts& ServicePorts::Current() {
    static const ServicePorts none;
    Engine* engine = Engine::Instance();
    if (!engine || !engine->facilities().services) return none;
    return *engine->facilities().services;
}
