#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsLogFile.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/MainThreadQueue.h"

// The first analytics service on this machine: every event, user property and screen is a line of
// the analytics log. It is available once the log file can be written; the readiness answer comes
// at the next frame (register it with the engine).
class LocalAnalyticsService : public AnalyticsService, public EngineSystem {
public:
    explicit LocalAnalyticsService(std::string logPath = AnalyticsLogFile::DefaultPath());

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;

    void OnFrameBegin(float) override { queue_.RunPending(); }

private:
    AnalyticsLogFile log_;
    MainThreadQueue queue_;
};
