/*
 * Registers AnalyticsTrigger under its level-file name, with the texts that stand for the values
 * of its type field.
 */
#include "services/ServicesComponents.h"

#include "services/AnalyticsTrigger.h"

void ServicesComponents::Register(ComponentRegistry& r) {
    using Type = AnalyticsTrigger::AnalyticsTriggerType;
    r.Register<AnalyticsTrigger>("AnalyticsTrigger")
        .Field("type", &AnalyticsTrigger::type,
               {{"EXIT_ROOM", Type::EXIT_ROOM}, {"ENTER_BUNKER", Type::ENTER_BUNKER}, {"ENTER_SECRETARY", Type::ENTER_SECRETARY}});
}
