/*
 * Decides what a finished pull of the lever leads to, by its state and by what the player holds.
 * Touched starts a swing through OpenCloseBehaviour, OnFinishAction picks the outcome, and
 * TrySetItem either solves the puzzle or springs the lever back. hasItem marks it solved and shuts
 * off both entry points.
 */
#include "level/LightSwitchBehaviour.h"

#include "foundation/ProgressManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kSpringBackDelay = 0.1f;  // s
constexpr float kSolvedDelay = 0.5f;      // s
}  // namespace

void LightSwitchBehaviour::Touched(bool byPlayer, bool, ZombieBehaviour* nun) {
    if (!hasItem) OpenCloseBehaviour::Touched(byPlayer, false, nun);
}

void LightSwitchBehaviour::OnFinishAction() {
    OpenCloseBehaviour::OnFinishAction();
    if (hasItem) return;
    MyController* body = PlayersManager::Current();
    // Empty hands take two passes: the pull ends OPENED and touches the lever again, then the
    // closing swing ends here not OPENED and shows the description. No current player counts as
    // empty hands.
    if (body && body->Holds()) {
        if (state == openState::OPENED) StartCoroutine("TrySetItem", TrySetItem());
    } else if (state != openState::OPENED) {
        MessagesManager::ShowMessage("lever_description");
    } else {
        Touched(true, false, nullptr);  // it closes by itself
    }
}

Routine LightSwitchBehaviour::TrySetItem() {
    PlayersManager* players = PlayersManager::instance;
    if (players && players->HasObject(kCableID)) {
        // Set before anything else, so that later touches and finished swings are ignored.
        hasItem = true;
        players->GetCurrentController()->objectOnHand->OnDestroyItem();
        if (ProgressManager* progress = ProgressManager::instance) progress->SwitchLightOn();
        MessagesManager::ShowMessage("lever_success");
        if (cable) cable->SetActive(true);
        interactuable = false;
        TipsManager::OnUsedItem(kCableID);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("generator_on");
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle("generator-on", 0);
        Invoke("PuzzleSolved", kSolvedDelay, [] {
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
        });
        co_return;
    }
    co_await WaitForSeconds(kSpringBackDelay);
    state = openState::CLOSING;
    // The running tween is dropped first, so that two do not turn the same part.
    Tweens::Kill(&Moving());
    Tweens::DOLocalRotate(&Moving(), rotationClosed, actionTime, RotateMode::FastBeyond360)
        ->OnComplete([self = Ref<LightSwitchBehaviour>(this)] {
            if (self) self->OnClosedAutomatically();
        });
    MessagesManager::ShowMessage("lever_try");
}

// Closes without going through OnFinishAction, so the description does not follow "lever_try".
void LightSwitchBehaviour::OnClosedAutomatically() {
    state = openState::CLOSED;
    SetColliders(true);
}
