/*
 * Writes each analytics call to the log as an entry tagged with the service name and a kind, while
 * the readiness check opens the log at once and leaves its answer in the queue.
 */
#include "platform/services/LocalAnalyticsService.h"

namespace {
constexpr const char* kService = "analytics";
}

LocalAnalyticsService::LocalAnalyticsService(std::string logPath) : log_(std::move(logPath)) {}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = log_.Open() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
    // The status is settled before queueing, so the answer describes the open attempt made in this
    // call.
    queue_.Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    log_.Append(kService, "event", {{"name", name}}, "parameters", parameters);
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    log_.Append(kService, "property", {{"name", name}, {"value", value}});
}

void LocalAnalyticsService::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    log_.Append(kService, "screen", {{"name", screenName}, {"class", screenClass}});
}
