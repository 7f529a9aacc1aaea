/*
 * Takes a system off the current engine's list as it is destroyed.
 */
#include "platform/core/EngineSystem.h"

#include "platform/core/Engine.h"

EngineSystem::~EngineSystem() {
    if (Engine* e = Engine::Instance()) e->RemoveSystem(this);
}
