/*
 * Opens a page and pays its coins one second later, once per stored key. Initialize reads the paid
 * state from the preferences, the press schedules the payment, and RewardDelayed marks the row
 * paid only after the coin event is accepted.
 */
#include "meta/SocialNetworkItemBehaviour.h"

#include "meta/SocialNetworksManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/DataSyncController.h"
#include "progress/TakeCoinSaveEvent.h"
#include "screens/PlexwynCollectingController.h"
#include "services/AnalyticsController.h"

void SocialNetworkItemBehaviour::Initialize() {
    completed = PlayerPrefs::HasKey(key);
    if (rewardLabel) rewardLabel->SetActive(!completed);
}

void SocialNetworkItemBehaviour::OnClickGetCoins() {
    Application::OpenURL(url);
    Ref<SocialNetworkItemBehaviour> self = this;
    Invoke("RewardDelayed", 1.0f, [self] {
        if (self) self->RewardDelayed();
    });
}

void SocialNetworkItemBehaviour::RewardDelayed() {
    // If a second press schedules another call before the first has run, the flag set by the first
    // keeps it from paying again.
    if (!completed) {
        // The row counts as paid only once its coins are stored.
        DataSyncController* sync = DataSyncController::instance;
        if (sync && sync->AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(coins).ToJSON()), false)) {
            PlayerPrefs::SetInt(key, 1);
            if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSocialNetworkClicked(name);
            if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance)
                fly->CollectItemAtPosition(kFlyingCoins, gameObject(), false);
            completed = true;
            if (rewardLabel) rewardLabel->SetActive(false);
        } else {
            Log::Debug("SocialNetworkItemBehaviour", "the coins of " + name + " could not be stored; the row stays unpaid");
        }
    }
    // This also runs after a failed store; a listed row then still counts as unpaid and keeps the
    // badge on.
    if (SocialNetworksManager* manager = SocialNetworksManager::instance) manager->UpdateWindow();
}
