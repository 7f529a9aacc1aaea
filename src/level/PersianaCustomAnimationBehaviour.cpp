/*
 * Rolls a shutter up once, in two steps: OpenPersiana marks it opened and starts the clip, and a
 * timer later has DisableCollider clear the collider and the floor cut and record the school as
 * opened.
 */
#include "level/PersianaCustomAnimationBehaviour.h"

#include "ai/NunsManager.h"
#include "foundation/ProgressManager.h"
#include "platform/animation/Animation.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/BoxCollider.h"
#include "screens/MessagesManager.h"

void PersianaCustomAnimationBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!opened) MessagesManager::ShowMessage(key_message);
}

void PersianaCustomAnimationBehaviour::OpenPersiana() {
    // Linked doors call this on every touch, so the flag keeps noise, clip and timer from
    // repeating.
    if (opened) return;
    if (doNoise) NunsManager::AddNoise(transform().position(), kNoise);
    opened = true;
    if (anim) anim->Play();
    Invoke("DisableCollider", kColliderDelay, [this] { DisableCollider(); });
}

void PersianaCustomAnimationBehaviour::DisableCollider() {
    if (ProgressManager* progress = ProgressManager::instance) progress->schoolOpened = true;
    if (col) col->SetEnabled(false);
    if (n) {
        n->SetRectangle({0, 0});
        n->Refresh();
    }
}
