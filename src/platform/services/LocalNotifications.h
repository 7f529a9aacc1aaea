#pragma once
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/device/Clock.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/NotificationService.h"

class NotificationLine;

// Local notifications on this machine. Scheduled ones are kept in the preferences store (key
// "local_notifications"), so they outlive the game. Register it with the engine (AddSystem): each
// frame, a notification that has come due is shown as a desktop notification when notify-send
// exists, else on the in-game line, and is forgotten. A start, or a return to the foreground, while
// one had come due counts as opened from a notification (the player would have tapped it).
class LocalNotifications : public NotificationService, public EngineSystem {
public:
    static constexpr const char* kPrefsKey = "local_notifications";

    // `notifyProgram`: notify-send's path (DesktopNotifier::FindProgram()), empty for none. The
    // line may be null (nothing shown in the game) and must outlive the service.
    explicit LocalNotifications(std::string notifyProgram = DesktopNotifier::FindProgram(),
                                NotificationLine* line = nullptr);

    int SendNotification(const Request& request) override;
    void CancelNotification(int id) override;
    bool WasOpenedFromNotification() override;

    void OnFrameBegin(float) override;
    // Forwarded by the game's OnApplicationPause: while in the background, due notifications go to
    // the desktop only, and the return counts as an opening from a notification.
    void SetInBackground(bool background);

    size_t pendingCount() const { return pending_.size(); }
    DesktopNotifier& desktop() { return desktop_; }
    void SetLine(NotificationLine* line) { line_ = line; }

private:
    struct Scheduled {
        int id = 0;
        Clock::TimePoint due;
        std::string title, text;
    };
    void Load();
    void Save() const;
    // Takes out every notification due at `now`, oldest first.
    std::vector<Scheduled> TakeDue(Clock::TimePoint now);
    void Show(const Scheduled& n);

    DesktopNotifier desktop_;
    NotificationLine* line_;
    std::vector<Scheduled> pending_;
    int nextId_ = 1;
    bool opened_ = false;
    bool background_ = false, dueWhileAway_ = false;
};
