#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

// The analytics log of this machine: one JSON record a line, appended to a file in the data folder
// (analytics.log, 0600). Both local analytics services may append to the same file: each line is
// written whole with one append.
//   {"time":"2026-12-26T13:05:00Z","service":"analytics","kind":"event","name":"StartGame","parameters":{...}}
class AnalyticsLogFile {
public:
    static constexpr const char* kFileName = "analytics.log";

    explicit AnalyticsLogFile(std::string path);
    ~AnalyticsLogFile();
    AnalyticsLogFile(const AnalyticsLogFile&) = delete;
    AnalyticsLogFile& operator=(const AnalyticsLogFile&) = delete;

    // Opens (creating) the file; false, with an error line, when it cannot be written.
    bool Open();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // `fields` go after time, service and kind; `listKey` names the parameters' object (none when empty).
    bool Append(std::string_view service, std::string_view kind,
                const std::vector<std::pair<std::string, std::string>>& fields, std::string_view listKey = {},
                const std::vector<AnalyticsParameter>& list = {});

    static std::string DefaultPath();

private:
    std::string path_;
    int fd_ = -1;
    bool reportedFailure_ = false;
};
