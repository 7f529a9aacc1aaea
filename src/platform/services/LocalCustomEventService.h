#pragma once
#include "platform/services/AnalyticsLogFile.h"
#include "platform/services/CustomEventService.h"

// The second analytics service on this machine: each custom event is a line of the analytics log,
// {"service":"custom","kind":"event","name":...,"data":{...}}. It opens the log at its first event.
class LocalCustomEventService : public CustomEventService {
public:
    explicit LocalCustomEventService(std::string logPath = AnalyticsLogFile::DefaultPath());

    void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data) override;

private:
    AnalyticsLogFile log_;
    bool triedOpen_ = false;
};
