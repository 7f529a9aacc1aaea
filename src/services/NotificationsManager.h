#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent local-notification service. So far only the cancel that the progress store calls.
class NotificationsManager : public Behaviour {
public:
    static inline InstanceSlot<NotificationsManager> instance;

    // When the key exists: cancels the notification whose id it holds and deletes the key.
    void CancelNotification(const std::string& notificationKey);

    void Awake() override;
};
