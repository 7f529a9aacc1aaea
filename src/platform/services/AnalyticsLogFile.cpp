/*
 * Turns each analytics report into one line of JSON and adds it to the end of a file that stays
 * open between reports. Open must succeed before Append records anything; until then Append
 * returns false without a message. The descriptor doubles as the open flag, and the destructor
 * closes it.
 */
#include "platform/services/AnalyticsLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/Clock.h"
#include "platform/device/DataPaths.h"
#include "platform/json/JsonWriter.h"

namespace {
constexpr const char* kLog = "AnalyticsLogFile";
}

AnalyticsLogFile::AnalyticsLogFile(std::string path) : path_(std::move(path)) {}

AnalyticsLogFile::~AnalyticsLogFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string AnalyticsLogFile::DefaultPath() { return DataPaths::DataFile(kFileName); }

bool AnalyticsLogFile::Open() {
    if (fd_ >= 0) return true;
    if (path_.empty()) {
        Log::Error(kLog, "no data folder: analytics are not recorded");
        return false;
    }
    // O_APPEND puts every write at the current end, so two writers of the same file do not
    // overwrite each other. O_NOFOLLOW makes the open fail when the path itself is a symbolic
    // link.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        Log::Error(kLog, "could not open " + path_ + ": " + std::strerror(errno));
        return false;
    }
    // A log an earlier run left readable by others is the user's alone again, like a new one.
    struct stat st {};
    // Mode 0644 has bits in 077, so it becomes 0644 & 07700 = 0600; a failure here is logged but
    // the file stays open.
    if (::fstat(fd_, &st) == 0 && (st.st_mode & 077) != 0 && ::fchmod(fd_, st.st_mode & 07700) != 0)
        Log::Error(kLog, path_ + " is readable by others and its mode could not be changed");
    return true;
}

bool AnalyticsLogFile::Append(std::string_view service, std::string_view kind,
                              const std::vector<std::pair<std::string, std::string>>& fields,
                              std::string_view listKey, const std::vector<AnalyticsParameter>& list) {
    if (fd_ < 0) return false;
    JsonWriter w;
    w.BeginObject().Key("time").String(Clock::UtcNowIso8601()).Key("service").String(service).Key("kind").String(kind);
    for (const auto& [key, value] : fields) w.Key(key).String(value);
    if (!listKey.empty()) {
        w.Key(listKey).BeginObject();
        for (const AnalyticsParameter& p : list) {
            w.Key(p.name);
            if (const auto* text = std::get_if<std::string>(&p.value)) w.String(*text);
            else w.Int(std::get<int64_t>(p.value));
        }
        w.EndObject();
    }
    w.EndObject();
    // The line end joins the record before the write, so both go out in one call.
    std::string line = w.ToString() + "\n";
    ssize_t written = ::write(fd_, line.data(), line.size());
    if (written == ssize_t(line.size())) return true;
    // Only the first failure is logged.
    if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::Error(kLog, "could not append to " + path_ + ": " + (written < 0 ? std::strerror(errno) : "short write"));
    }
    return false;
}
