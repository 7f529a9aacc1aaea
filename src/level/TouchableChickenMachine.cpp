/*
 * Keeps a feeding machine's state in two flags, hasChicken and hasFood, and runs it while both are
 * set. A touch puts in the chicken or food from the hand, and CheckHasFood then starts the machine
 * or shows a message. OnFinishFood takes the food away and keeps the chicken, while QuitChicken
 * does the reverse. A game and a press of the button by hand share one clip and one motor sound,
 * and DisableMachine stops both.
 */
#include "level/TouchableChickenMachine.h"

#include "ai/ChickenBehaviour.h"
#include "level/ButtonDip.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

void TouchableChickenMachine::Initialize() {
    TouchableElement::Initialize();
    instance = this;
    // Each dip is given this resting place, so a press in the middle of another dip doesn't shift
    // the button for good.
    if (button) buttonRest_ = button->transform().localPosition;
    if (food) food->SetActive(hasFood);
}

void TouchableChickenMachine::OnDestroy() {
    // Another machine may have taken the slot since; only the registered one clears it.
    if (instance.get() == this) instance = nullptr;
}

void TouchableChickenMachine::Touched(bool, bool, ZombieBehaviour*) {
    if (hasChicken && hasFood) {
        MessagesManager::ShowMessage("minigame_chicken_message_ok");
        return;
    }
    MyController* body = PlayersManager::Current();
    TakeableObject* held = body && body->Holds() ? body->objectOnHand.get() : nullptr;
    if (held && held->id == kChicken && !hasChicken) {
        TipsManager::OnUsedItem(kChicken);
        Transform& t = held->transform();
        // The chicken leaves its parent first, so that it no longer follows the hand once it is
        // placed in the machine.
        t.SetParent(nullptr);
        if (chickenPosition) {
            t.SetPosition(chickenPosition->transform().position());
            t.SetRotation(chickenPosition->transform().rotation());
        }
        auto* chicken = held->gameObject()->GetComponent<ChickenBehaviour>();
        // If the held object has no such component itself, the registered chicken is used.
        if (!chicken) chicken = ChickenBehaviour::instance;
        currentChicken = chicken;
        held->ResetScale();
        // The hand lets the chicken go without throwing it.
        body->objectOnHand = nullptr;
        body->hasObjectOnHand = false;
        GameUIController::Show(&GameUIController::releaseButton, false);
        hasChicken = true;
        if (chicken) chicken->OnSetInMachine();
        // QuitChicken or a manual press may have left a stop pending, which would otherwise halt a
        // machine that has just got its chicken.
        CancelInvoke("DisableMachine");
    } else if (held && held->id == kFood) {
        TipsManager::OnUsedItem(kFood);
        held->OnDestroyItem();
        OnPutFood(false);
    }
    // Also reached with empty hands, so a plain touch tells the player how things stand. Food
    // without a chicken still gives the "look" message.
    CheckHasFood();
}

void TouchableChickenMachine::OnPutFood(bool withVideo) {
    foodUsed = true;
    if (withVideo) usedVideo = true;
    hasFood = true;
    if (food) food->SetActive(true);
}

void TouchableChickenMachine::CheckHasFood() {
    if (hasChicken && hasFood) {
        // The wrap mode is set at each start, because a manual press leaves the clip on Once.
        if (anim) {
            (*anim)[kClip].wrapMode = WrapMode::Loop;
            anim->Play(kClip);
        }
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound3DAtPoint("minigame_motor", transform().position(), 1.0f);
        if (currentChicken) currentChicken->EatInMachine();
    } else if (hasChicken) {
        MessagesManager::ShowMessage("minigame_chicken_message_busy");
    } else {
        MessagesManager::ShowMessage("minigame_machine_look");
    }
}

void TouchableChickenMachine::OnFinishFood() {
    hasFood = false;
    if (food) food->SetActive(false);
    DisableMachine();
    // The chicken goes back to waiting in the machine; as hasChicken is still true, the next food
    // put in starts a new game.
    if (currentChicken) currentChicken->OnSetInMachine();
}

void TouchableChickenMachine::DisableMachine() {
    if (anim) anim->Stop();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopAllOfSound("minigame_motor");
}

void TouchableChickenMachine::QuitChicken() {
    currentChicken = {};
    hasChicken = false;
    // Clip and motor run on for a second after the chicken has left.
    Invoke("DisableMachine", 1.0f, [this] { DisableMachine(); });
}

void TouchableChickenMachine::OnClickButtonManually() {
    // During a game the press is ignored: it would change the looping clip to a single run and
    // stop the motor early.
    if (hasChicken && hasFood) return;
    ChickenClickButton();
    float length = 0;
    if (anim) {
        AnimationState& run = (*anim)[kClip];
        run.wrapMode = WrapMode::Once;
        length = run.length();
        anim->Play(kClip);
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound3DAtPoint("minigame_motor", transform().position(), 1.0f);
    // The stop comes when the single run ends; without an animation the length is 0, so the delay
    // is zero as well.
    Invoke("DisableMachine", length, [this] { DisableMachine(); });
}

void TouchableChickenMachine::ChickenClickButton() {
    if (button) ButtonDip::Play(button->transform(), buttonRest_);
}
