#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent local-notification service: one notification per purpose, each known by a
// preference key that holds the device's id for it while it is scheduled; it also tells analytics
// when the game was opened from a notification. Without a notification service nothing is scheduled.
class NotificationsManager : public Behaviour {
public:
    static inline InstanceSlot<NotificationsManager> instance;

    bool notificationsEnabled = true;  // scene data; not read

    // Both terms translated now, shown after `seconds`; the id is kept under notificationKey.
    void ScheduleLocalizedNotification(int seconds, const std::string& notificationKey, const std::string& titleKey,
                                       const std::string& messageKey);
    // When the key exists: cancels the notification whose id it holds and deletes the key.
    void CancelNotification(const std::string& notificationKey);
    // A start from a notification tap is reported to analytics as "out-game".
    void CheckOpenedFromNotification();

    void Awake() override;
    void Start() override;
    // Back in the foreground after a notification tap: reported as "in-game".
    void OnApplicationPause(bool paused) override;

private:
    void ReportOpened(const char* placement);
};
