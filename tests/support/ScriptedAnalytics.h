#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/CustomEventService.h"

// Both analytics services for tests: every report is recorded, and the readiness answer is sent
// by the test (Answer) with the status it wants.
class ScriptedAnalytics : public AnalyticsService, public CustomEventService {
public:
    struct Report {
        std::string kind;  // "event", "property", "screen", "custom"
        std::string name;
        std::vector<AnalyticsParameter> parameters;  // a property's or screen's value as one text
    };

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { readiness = std::move(done); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        reports.push_back({"event", name, parameters});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        reports.push_back({"property", name, {AnalyticsParameter::Text("value", value)}});
    }
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override {
        reports.push_back({"screen", screenName, {AnalyticsParameter::Text("class", screenClass)}});
    }
    void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data) override {
        reports.push_back({"custom", name, data});
    }

    void Answer(DependencyStatus status) {
        if (readiness) readiness(status);
    }
    // Reports of one kind with that name.
    std::vector<Report> Find(const std::string& kind, const std::string& name) const {
        std::vector<Report> out;
        for (const auto& r : reports)
            if (r.kind == kind && r.name == name) out.push_back(r);
        return out;
    }

    std::function<void(DependencyStatus)> readiness;
    std::vector<Report> reports;
};
