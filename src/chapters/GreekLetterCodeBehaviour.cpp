/*
 * Turns a letter wheel one step per touch and tells the drawer once the turn is over. `canRotate`
 * drops touches made during a turn, so each tween starts from a settled rotation.
 */
#include "chapters/GreekLetterCodeBehaviour.h"

#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/TombsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void GreekLetterCodeBehaviour::SetRandomId() {
    currentID = Random::Range(0, TombsManager::kCodeLetters);
    // Added to the wheel's placed rotation: id 3 turns it 135 degrees on.
    transform().Rotate({currentID * kStepDegrees, 0, 0});
}

void GreekLetterCodeBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (canRotate) RotateLetter();
}

void GreekLetterCodeBehaviour::RotateLetter() {
    canRotate = false;
    // Wraps from 7 to 0, matching the full circle of eight steps.
    currentID = (currentID + 1) % kLetters;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("greek_padlock", transform().position());
    const Quaternion end = transform().localRotation * Quaternion::Euler({kStepDegrees, 0, 0});
    Tweens::DOLocalRotateQuaternion(&transform(), end, smoothTime)->SetEase(Ease::Linear)->OnComplete([this] { OnFinishRotation(); });
}

void GreekLetterCodeBehaviour::OnFinishRotation() {
    if (drawer) drawer->OnChangeGreekLetter();
    canRotate = true;
}
