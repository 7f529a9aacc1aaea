/*
 * Starts the balloon escape from a talk with the crafter and then moves him through its stages.
 * OnTouchChild checks the conditions, uses up the recipe and starts ExitFromHisRoom, which brings
 * him to the stairs and calls the children. The later calls mostly set his task and send him to a
 * place; what he does on arrival is decided by the child routines he inherits.
 */
#include "ai/CrafterChildBehaviour.h"

#include "ai/BlueChildBehaviour.h"
#include "ai/CrafterTouchableTrigger.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/CinematicsManager.h"
#include "screens/MessagesManager.h"

namespace {

using Task = ChildBehaviour::ChildTask;

}  // namespace

void CrafterTouchableTrigger::Touched(bool, bool, ZombieBehaviour*) {
    if (child) child->OnTouchChild();
}

void CrafterChildBehaviour::Awake() {
    instance = this;
    if (debug) Log::SetEnabled("ChildBehaviour", true);
}

void CrafterChildBehaviour::Start() {
    // The recipe on his table shows only once he has read it.
    if (tableRecipe) tableRecipe->SetActive(false);
    ChildBehaviour::Start();
}

// Each check that fails shows its message and leaves everything as it was, so the player can try
// again. The missing child is checked first because the recipe is used up when the escape starts:
// by then the recipe check would stop the talk with the wrong message.
void CrafterChildBehaviour::OnTouchChild() {
    dev = false;
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    if (balloon && balloon->childInsideCount == kMissingAt) {
        MessagesManager::ShowMessage("message_child_left");
        return;
    }
    PlayersManager* players = PlayersManager::instance;
    if (!players || !players->HasObject(kRecipeId)) {
        MessagesManager::ShowMessage("message_craftchild_trytalk");
        return;
    }
    SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get();
    if (!special || !special->revealedCode) {
        MessagesManager::ShowMessage("message_crafter_need_code");
        return;
    }
    // Clears the marks on all sewing and waiting spots before the children are called, so each
    // spot can be handed out afresh.
    if (balloon) {
        for (const Ref<SewPositionBehaviour>& spot : balloon->sewPositions)
            if (spot) spot->busy = false;
        for (const Ref<WaitingToSewPositionBehaviour>& spot : balloon->waitingPositions)
            if (spot) spot->busy = false;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
    MessagesManager::ShowMessage("message_craftchild_balloonrecipe");
    if (tableRecipe) tableRecipe->SetActive(true);
    if (MyController* body = players->GetCurrentController(); body && body->Holds()) body->objectOnHand->OnDestroyItem();
    StartCoroutine("ExitFromHisRoom", ExitFromHisRoom());
    // Talking to him is switched off from here on; ChildMissing switches it back on.
    if (trigger) {
        trigger->interactuable = false;
        trigger->gameObject()->SetActive(false);
    }
}

// Runs beside the cinematic and is timed by his own clips. The children are called only after he
// has stood up and been placed at the stairs, and scapeStarted is set last, once each has been
// told to go.
Routine CrafterChildBehaviour::ExitFromHisRoom() {
    if (BlueChildBehaviour* blue = BlueChildBehaviour::instance.get()) blue->PrepareBallonAndCar();
    if (SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get()) special->HideChild();
    if (CinematicsManager* cinematics = CinematicsManager::instance; cinematics && cam_cinematic_pos)
        cinematics->ShowCrafterCinematic(cam_cinematic_pos->transform());
    if (anim) anim->CrossFade("crafter_discover", 0.3f);
    co_await WaitForSeconds(ClipLength("crafter_discover"));
    if (anim) anim->Play("sit_to_standup");
    co_await WaitForSeconds(ClipLength("sit_to_standup"));
    // He is put at the stairs in one jump, and the simulated position must follow. Without a
    // stairs place he gives his orders where he stands.
    if (stairsPosition) {
        transform().SetPosition(stairsPosition->transform().position());
        transform().SetRotation(Quaternion::LookRotation(stairsPosition->transform().forward()));
        SetSimulatedPosition(transform().position());
    }
    if (anim) anim->Play("crafter_ordering");
    for (const Ref<ChildBehaviour>& c : childs)
        if (c) c->GoToBalloon();
    scapeStarted = true;
}

void CrafterChildBehaviour::OnAllChildsOutside() { OnCanGoToBalloon(); }

void CrafterChildBehaviour::OnCanGoToBalloon() {
    // This also ends DoingIA, so it has to be started again at once. Pending invokes and tweens
    // are dropped too, or an earlier turn or step could still pull at him as he sets off.
    StopAllCoroutines();
    StartCoroutine("DoingIA", DoingIA());
    CancelInvoke();
    Tweens::Kill(&transform());
    task = Task::GO_TO_BALLOON;
    if (anim) anim->Play("idle_normal");
    SendTo(crafterBalloonPosition.get());
}

void CrafterChildBehaviour::OnBalloonCompleted() {
    // The new task also ends the idle loop that holds him at his first balloon place.
    task = Task::GO_TO_BALLOON;
    SendTo(crafterBalloonCompletedPosition.get());
}

void CrafterChildBehaviour::CallChildrenToEnterBalloon() {
    for (const Ref<ChildBehaviour>& c : childs)
        if (c) c->EnterBalloon();
}

void CrafterChildBehaviour::CrafterEnterBalloon() {
    task = Task::GO_TO_BALLOON;
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    // With this seat as his insideBalloonPosition, his arrival matches the boarding branch of
    // BalloonChild and he is counted like the other children.
    insideBalloonPosition = balloon ? balloon->insideCrafterPosition : Ref<GameObject>();
    SendTo(insideBalloonPosition.get());
}

void CrafterChildBehaviour::ChildMissing() {
    if (!trigger) return;
    trigger->interactuable = true;
    trigger->gameObject()->SetActive(true);
}

void CrafterChildBehaviour::ChildNotMissing() {
    if (trigger) trigger->gameObject()->SetActive(false);
}
