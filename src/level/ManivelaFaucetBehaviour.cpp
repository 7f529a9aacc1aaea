/*
 * Runs a faucet through one timed cycle. Touched refuses when it is not working, sets down a held
 * paint pot, and calls OnUse, which opens the crank, starts water and sound, and sets a timer.
 * OnComplete undoes this and makes the crank interactable again.
 */
#include "level/ManivelaFaucetBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

void ManivelaFaucetBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!working) {
        MessagesManager::ShowMessage("water_not_working");
        return;
    }
    MyController* body = PlayersManager::Current();
    // Only the pot this faucet refers to counts. With anything else in hand, or nothing, the
    // message is shown and the water still runs.
    if (paint_pot && body && body->hasObjectOnHand && body->objectOnHand == paint_pot) {
        // The pot cannot be picked up while the water runs; OnComplete gives that back.
        paint_pot->interactuable = false;
        body->hasObjectOnHand = false;
        body->objectOnHand = nullptr;
        paint_pot->transform().SetParent(nullptr, true);
        // Kinematic, so that gravity and collisions do not move the pot from its place under the
        // faucet.
        if (paint_pot->rb) paint_pot->rb->isKinematic = true;
        if (paintPotPosition) {
            paint_pot->transform().SetPosition(paintPotPosition->transform().position());
            paint_pot->transform().SetEulerAngles(paintPotPosition->transform().eulerAngles());
        }
        paintPotSetted = true;
    } else {
        MessagesManager::ShowMessage("water_working");
    }
    OnUse();
}

void ManivelaFaucetBehaviour::OnUse() {
    isUsing = true;
    interactuable = false;
    if (manivela) {
        Transform* crank = &manivela->transform();
        Tweens::DOLocalRotate(crank, crank->localEulerAngles() + Vector3(0, 180, 0), kTurn, RotateMode::FastBeyond360);
    }
    if (waterFalling) waterFalling->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound3DAtTransform("open_faucet", transform());
        sound->PlaySound3DAtTransform("faucet_loop", transform());
    }
    // Linear over the same 2 s as the timer below, so the water reaches its full level about when
    // the faucet closes.
    if (paintPotSetted && waterInsidePot)
        Tweens::DOLocalMoveY(&waterInsidePot->transform(), kFullLevel, kRunning)->SetEase(Ease::Linear);
    Ref<ManivelaFaucetBehaviour> self = this;
    Invoke("OnComplete", kRunning, [self] {
        if (self) self->OnComplete();
    });
}

void ManivelaFaucetBehaviour::OnComplete() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // The running water's loop ends with the turn back.
        sound->StopSoundsOfTransform(transform(), "faucet_loop");
        sound->PlaySound3DAtTransform("close_faucet", transform());
    }
    isUsing = false;
    if (waterFalling) waterFalling->SetActive(false);
    if (manivela) {
        Transform* crank = &manivela->transform();
        // Takes back the 180 degrees OnUse added, so the next turn starts from the same angle.
        Tweens::DOLocalRotate(crank, crank->localEulerAngles() - Vector3(0, 180, 0), kTurn, RotateMode::FastBeyond360);
    }
    interactuable = true;
    if (paint_pot) paint_pot->interactuable = true;
}
