#include "platform/services/LocalCustomEventService.h"

LocalCustomEventService::LocalCustomEventService(std::string logPath) : log_(std::move(logPath)) {}

void LocalCustomEventService::CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data) {
    // One attempt: a log that cannot be opened is reported once, not at every event.
    if (!triedOpen_) {
        triedOpen_ = true;
        log_.Open();
    }
    log_.Append("custom", "event", {{"name", name}}, "data", data);
}
