#pragma once
#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

// The second analytics service: custom events with a dictionary of values. It needs no readiness
// check; events are taken at once.
class CustomEventService {
public:
    virtual ~CustomEventService() = default;
    virtual void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data) = 0;
};
