/*
 * Runs a safe door as a small state machine on top of the plain opening and closing. A touch with
 * the key takes it from CLOSED_BY_KEY to CLOSED, and a further touch turns the crank, whose
 * completion swings the door. Touches are switched off while a crank or lid tween runs and are
 * allowed again by its completion, through BackToStartState or Open. The `opened` flag tells a
 * closed safe whose crank has already been turned from one that still needs it.
 */
#include "level/StrongBoxBehaviour.h"

#include "level/LockedRattle.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kCrankClick = 90.0f, kCrankRest = 60.0f, kCrankOpen = 240.0f;  // local X, degrees
}

void StrongBoxBehaviour::PlayHere(const std::string& group) const {
    if (SoundManager* sound = SoundManager::Instance(); sound && !group.empty())
        sound->PlaySound3DAtPoint(group, transform().position());
}

void StrongBoxBehaviour::TurnCrank(float angle, float seconds, bool thenOpen) {
    if (!manivela) return;
    Tweens::DOLocalRotate(&manivela->transform(), {angle, 0, 0}, seconds)
        ->OnComplete([self = Ref<StrongBoxBehaviour>(this), thenOpen] {
            // The tween can outlive the safe, so the callback holds a Ref and tests it before use.
            if (!self) return;
            if (thenOpen) self->Open();
            else self->BackToStartState();
        });
}

void StrongBoxBehaviour::Touched(bool, bool child, ZombieBehaviour* nun) {
    // Whatever the state, a touch first clicks the crank to 90 degrees; when that ends,
    // BackToStartState lets it go to 60 and allows touches again.
    TurnCrank(kCrankClick, 0.3f, false);
    interactuable = false;
    PlayHere("flick_door");
    switch (state) {
        case openState::OPENED: OpenCloseBehaviour::Touched(true, child, nun); break;
        case openState::CLOSED:
            // Open sets this flag, so once the crank has been turned a CLOSED safe goes straight
            // to the plain door behaviour.
            if (opened) {
                OpenCloseBehaviour::Touched(true, child, nun);
            } else {
                PlayHere(openSafeBox);
                // The door doesn't move yet: Open runs when this half-second turn ends, so the
                // swing follows the crank.
                TurnCrank(kCrankOpen, 0.5f, true);
                interactuable = false;
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
            }
            break;
        case openState::CLOSED_BY_KEY: {
            PlayersManager* players = PlayersManager::instance;
            if (players && players->HasObject(kKeyID)) {
                if (keyTapa)
                    Tweens::DOLocalRotate(&keyTapa->transform(), {0, 0, -90}, 0.3f)->OnComplete([self = Ref<StrongBoxBehaviour>(this)] {
                        if (self) self->BackToStartState();
                    });
                PlayHere(manivelaSound);
                // Destroying the key empties the hand too (and takes the drop button away).
                players->GetCurrentController()->objectOnHand->OnDestroyItem();
                if (key) key->SetActive(true);
                MessagesManager::ShowMessage("enter_safe_key");
                // This undoes the lock only. `opened` is still false, so the next touch takes the
                // CLOSED branch and turns the crank.
                state = openState::CLOSED;
            } else {
                LockedRattle::Shake(*this, 0.5f);
                TurnCrank(kCrankClick, 0.3f, false);
                LockedRattle::Rattle(*this, transform().position(), 1.0f);
                MessagesManager::ShowMessage("need_safe_key");
            }
            break;
        }
        default: break;
    }
}

void StrongBoxBehaviour::BackToStartState() {
    // Touches are allowed at once, while the crank needs 0.2 s of delay and 0.3 s of turning to
    // reach its rest.
    if (manivela) Tweens::DOLocalRotate(&manivela->transform(), {kCrankRest, 0, 0}, 0.3f)->SetDelay(0.2f);
    interactuable = true;
}

void StrongBoxBehaviour::Open() {
    interactuable = true;
    opened = true;
    // Names the base class on purpose: a call to this class's own Touched would start the crank
    // again instead of swinging the door.
    OpenCloseBehaviour::Touched(true, false, nullptr);
}

// Puts lid, key, crank and door straight into their final poses, without tweens, sounds or
// messages, because nobody is meant to see the safe being opened.
void StrongBoxBehaviour::SetOpened() {
    if (keyTapa) keyTapa->transform().SetLocalEulerAngles({0, 0, -90});
    if (key) key->SetActive(true);
    if (manivela) manivela->transform().SetEulerAngles({kCrankOpen, 0, 0});
    Moving().SetLocalEulerAngles({0, -140, 0});
    interactuable = false;
    state = startingState = openState::OPENED;
    // Standing open, the door is cut from the floor as an opened one is; before its initialisation, that
    // does it from the starting state.
    if (initialized) EnableNavMeshCut();
}
