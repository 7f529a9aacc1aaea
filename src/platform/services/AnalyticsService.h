#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

// The first analytics service: named events with typed parameters, user properties and the
// current screen. It must confirm at start that it can run; the game drops its reports until then.
class AnalyticsService {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableOther
    };

    virtual ~AnalyticsService() = default;
    // The answer may come on a worker thread of the service.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;

    static const char* StatusName(DependencyStatus status);
};
