#include "services/NotificationsManager.h"

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

void NotificationsManager::Awake() { instance = this; }

void NotificationsManager::CancelNotification(const std::string& notificationKey) {
    if (!PlayerPrefs::HasKey(notificationKey)) return;
    Log::Debug("NotificationsManager", "cancel " + notificationKey);
    PlayerPrefs::DeleteKey(notificationKey);
}
