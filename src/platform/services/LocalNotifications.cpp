/*
 * Keeps a list of notifications with wall-clock due times, saved to the preferences whenever
 * entries are added or taken out. Both the constructor and the frame step collect due entries
 * through TakeDue, but the constructor only records an opening while the frame step shows them.
 * The opened flag is cleared by the call that reads it, so each opening is reported once.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/services/NotificationLine.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kLog = "LocalNotifications";
}

LocalNotifications::LocalNotifications(std::string notifyProgram, NotificationLine* line)
    : desktop_(std::move(notifyProgram)), line_(line) {
    Load();
    // Due while the game was closed: the player has seen them and opened the game from one.
    if (!TakeDue(Clock::UtcNow()).empty()) {
        opened_ = true;
        Save();
    }
}

int LocalNotifications::SendNotification(const Request& request) {
    Scheduled n;
    n.id = nextId_++;
    // Negative, infinite and NaN delays become 0, which makes the notification due at once. Other
    // delays are rounded to whole seconds: 2.6 becomes 3.
    double delay = std::isfinite(request.delaySeconds) && request.delaySeconds > 0 ? request.delaySeconds : 0;
    n.due = Clock::UtcNow() + std::chrono::seconds(static_cast<long long>(std::llround(delay)));
    n.title = request.title;
    n.text = request.text;
    pending_.push_back(std::move(n));
    Save();
    // The local n has been moved from, so the id and the due time are read back from nextId_ and
    // the list.
    Log::Debug(kLog, "notification " + std::to_string(nextId_ - 1) + " due " + Clock::ToIso8601(pending_.back().due));
    return nextId_ - 1;
}

void LocalNotifications::CancelNotification(int id) {
    auto it = std::remove_if(pending_.begin(), pending_.end(), [id](const Scheduled& n) { return n.id == id; });
    if (it == pending_.end()) return;
    pending_.erase(it, pending_.end());
    Save();
}

bool LocalNotifications::WasOpenedFromNotification() {
    bool opened = opened_;
    opened_ = false;
    return opened;
}

void LocalNotifications::SetInBackground(bool background) {
    // Compares with the previous state, so it must come before background_ is updated. The next
    // line starts a new absence with a clear record.
    if (background_ && !background && dueWhileAway_) opened_ = true;
    if (background) dueWhileAway_ = false;
    background_ = background;
}

void LocalNotifications::OnFrameBegin(float) {
    desktop_.Reap();
    if (pending_.empty()) return;
    std::vector<Scheduled> due = TakeDue(Clock::UtcNow());
    if (due.empty()) return;
    // Saved before showing, so a crash during display does not bring the same notifications back
    // at the next start.
    Save();
    for (const Scheduled& n : due) Show(n);
}

void LocalNotifications::Show(const Scheduled& n) {
    if (background_) dueWhileAway_ = true;
    if (desktop_.Show(n.title, n.text)) return;
    if (!background_ && line_) return line_->ShowNotificationLine(n.title, n.text);
    Log::Debug(kLog, "notification " + std::to_string(n.id) + " came due with nowhere to show it");
}

std::vector<LocalNotifications::Scheduled> LocalNotifications::TakeDue(Clock::TimePoint now) {
    std::vector<Scheduled> due;
    // Entries still in the future move to the front and stay; one due exactly now is taken. With
    // due times 5, 2, 9 and now 5, the list keeps 9 and the result is 2, 5.
    auto it = std::stable_partition(pending_.begin(), pending_.end(), [now](const Scheduled& n) { return n.due > now; });
    due.assign(std::make_move_iterator(it), std::make_move_iterator(pending_.end()));
    pending_.erase(it, pending_.end());
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    return due;
}

void LocalNotifications::Load() {
    if (!PlayerPrefs::HasKey(kPrefsKey)) return;
    JsonValue root = JsonReader::Parse(PlayerPrefs::GetString(kPrefsKey));
    if (!root.IsObject()) {
        Log::Error(kLog, "the stored notifications could not be read; none are kept");
        return;
    }
    nextId_ = std::max(1, root.GetInt("nextId", 1));
    for (const JsonValue& row : root.Get("pending").Elements()) {
        auto due = Clock::ParseIso8601(row.GetString("due"));
        int id = row.GetInt("id");
        if (!due || id <= 0) continue;  // an unreadable date counts as absent
        pending_.push_back({id, *due, row.GetString("title"), row.GetString("text")});
        // Keeps new ids clear of the loaded ones even if the stored counter lags: a counter of 3
        // with a pending id 7 becomes 8.
        nextId_ = std::max(nextId_, id + 1);
    }
}

void LocalNotifications::Save() const {
    JsonWriter w;
    w.BeginObject().Key("nextId").Int(nextId_).Key("pending").BeginArray();
    for (const Scheduled& n : pending_)
        w.BeginObject()
            .Key("id").Int(n.id)
            .Key("due").String(Clock::ToIso8601(n.due))
            .Key("title").String(n.title)
            .Key("text").String(n.text)
            .EndObject();
    w.EndArray().EndObject();
    PlayerPrefs::SetString(kPrefsKey, w.ToString());
}
