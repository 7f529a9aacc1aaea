// The garage door's buttons: a press moves the door on its "open" clip, forward to open it and backward
// to shut it; both buttons are busy while it moves and agree once it has stopped.
#include "level/GarageDoorButtonBehaviour.h"

#include "foundation/VariablesGlobales.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kPress = 0.15f;  // s each way
constexpr int kDreamDifficulty = 5;  // VariablesGlobales::difficultyMode in dream mode
}

void GarageDoorButtonBehaviour::Start() {
    TouchableElement::Start();
    // In dream mode the door stands open from the start; the buttons still take it for shut.
    if (VariablesGlobales::difficultyMode == kDreamDifficulty && doorAnimation) {
        doorAnimation->Play("open");
        if (AnimationState* s = doorAnimation->GetState("open")) s->SetNormalizedTime(1);
    }
}

void GarageDoorButtonBehaviour::SetBoth(bool isOpen, bool busy) {
    for (GarageDoorButtonBehaviour* b : {this, other.get()}) {
        if (!b) continue;
        b->opened = isOpen;
        b->inUse = busy;
    }
}

void GarageDoorButtonBehaviour::Touched(bool byPlayer, bool, ZombieBehaviour*) {
    if (inUse) {
        if (byPlayer) MessagesManager::ShowMessage("in_use_message");
        return;
    }
    SetBoth(opened, true);
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlaySound3DAtPoint("GarageDoorButton", transform().position(), 0.5f);
    if (button) {
        Transform* t = &button->transform();
        Tweens::Kill(t, true);
        Tweens::DOLocalMoveX(t, kPressedX, kPress)->SetEase(Ease::Linear);
        Tweens::DOLocalMoveX(t, kRestX, kPress)->SetEase(Ease::Linear)->SetDelay(kPress);
    }
    if (!doorAnimation) {
        SetBoth(!opened, false);
        return;
    }
    if (sound) sound->PlaySound3DAtPoint("garage_door", doorAnimation->transform().position());
    AnimationState* clip = doorAnimation->GetState("open");
    const float length = clip ? clip->length() : 0.0f;
    doorAnimation->Play("open");
    if (clip) {
        clip->speed = opened ? -1.0f : 1.0f;
        clip->SetNormalizedTime(opened ? 1.0f : 0.0f);
    }
    if (opened) Invoke("CloseFinished", length, [this] { CloseFinished(); });
    else Invoke("OpenFinished", length, [this] { OpenFinished(); });
}

void GarageDoorButtonBehaviour::OpenFinished() { SetBoth(true, false); }

void GarageDoorButtonBehaviour::CloseFinished() { SetBoth(false, false); }
