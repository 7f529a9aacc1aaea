/*
 * Pays out a coin on touch. The reward is fixed first, then written as a save event, and only a
 * stored event leads to the sound, the flying pictures and the removal of the object. A missing
 * sound or interface object skips that effect without changing the payment.
 */
#include "player/TakeableCoinBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/ShopManager.h"
#include "progress/TakeCoinSaveEvent.h"
#include "screens/GameUIController.h"
#include "screens/PlexwynCollectingController.h"

namespace {
constexpr const char* kLog = "TakeableCoinBehaviour";
}

TakeableCoinBehaviour::Reward TakeableCoinBehaviour::RewardFor(bool starterPackOwned) {
    return starterPackOwned ? Reward{10, 8} : Reward{5, 5};
}

void TakeableCoinBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    // Its object goes at the end of the frame; a second touch before then pays nothing.
    if (taken_) return;
    // Asked at each touch, so coins already lying in the level pay 10 instead of 5 once the pack
    // is owned.
    Reward reward = RewardFor(ShopManager::IsItemBought(kStarterPackID));
    DataSyncController* sync = DataSyncController::instance;
    LocalSaveDataEvent event(DataEventType::TAKE_COIN, TakeCoinSaveEvent(reward.coins).ToJSON());
    if (!sync || !sync->AddNewEvent(event, false)) {
        Log::Error(kLog, "the coin's event could not be stored; the coin stays in the level");
        return;
    }
    taken_ = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("coin_pickup", 1.0f);
    GameUIController* ui = GameUIController::instance;
    if (PlexwynCollectingController* fly = PlexwynCollectingController::_instance; fly && ui && ui->centerPoint)
        fly->CollectItemAtPosition(reward.images, ui->centerPoint.get(), true);
    // Hidden at once, because Destroy takes effect only at the end of the frame.
    gameObject()->SetActive(false);
    Object::Destroy(gameObject());
}
