/*
 * Schedules and cancels local notifications, keeping the device's id for each in the preferences
 * under the caller's key. As long as the preferences persist, a later run can therefore cancel
 * what an earlier one scheduled. Start and each return to the foreground ask the service whether a
 * notification opened the game, and pass a yes on to analytics.
 */
#include "services/NotificationsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/services/NotificationService.h"
#include "platform/services/ServicePorts.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "NotificationsManager";
// The bell's tint, the game's ember red.
constexpr Color kTint{1.0f, 0.3f, 0.15f};
}  // namespace

void NotificationsManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void NotificationsManager::Start() { CheckOpenedFromNotification(); }

void NotificationsManager::ScheduleLocalizedNotification(int seconds, const std::string& notificationKey,
                                                         const std::string& titleKey, const std::string& messageKey) {
    NotificationService* service = ServicePorts::Current().notifications;
    if (!service) {
        Log::Debug(kLog, "no notification service; " + notificationKey + " not scheduled");
        return;
    }
    NotificationService::Request request;
    request.delaySeconds = seconds;
    request.title = Localization::GetTranslation(titleKey);
    request.text = Localization::GetTranslation(messageKey);
    request.smallIconTint = kTint;
    request.smallIcon = "bell";
    int id = service->SendNotification(request);
    // The new id replaces any id held under this key, and the earlier notification is not
    // cancelled here: a caller that wants a single one pending must call CancelNotification first.
    PlayerPrefs::SetInt(notificationKey, id);
    Log::Debug(kLog, "scheduled " + notificationKey + " in " + std::to_string(seconds) + " s");
}

void NotificationsManager::CancelNotification(const std::string& notificationKey) {
    // No key means no id to cancel, so cancelling twice does no harm.
    if (!PlayerPrefs::HasKey(notificationKey)) return;
    Log::Debug(kLog, "cancel " + notificationKey);
    if (NotificationService* service = ServicePorts::Current().notifications)
        service->CancelNotification(PlayerPrefs::GetInt(notificationKey, 0));
    // The key is deleted even without a service, so that an old id is not taken for a pending
    // notification.
    PlayerPrefs::DeleteKey(notificationKey);
}

void NotificationsManager::ReportOpened(const char* placement) {
    NotificationService* service = ServicePorts::Current().notifications;
    if (!service || !service->WasOpenedFromNotification()) return;
    if (AnalyticsController* analytics = AnalyticsController::instance)
        analytics->OnOpenGameFromNotification("00-story-unlock", placement, PlayerPrefs::GetInt("museum_lights", 0));
}

void NotificationsManager::CheckOpenedFromNotification() { ReportOpened("out-game"); }

void NotificationsManager::OnApplicationPause(bool paused) {
    if (!paused) ReportOpened("in-game");
}
