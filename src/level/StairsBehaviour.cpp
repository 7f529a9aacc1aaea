/*
 * Answers a touch by the player with a fixed sequence: the grate swings, the clang plays, the body
 * under control moves to the set point, the view turns and the nuns are told of the noise. A
 * missing grate, sound manager, body or look only skips its own step, so the noise is reported in
 * any case, from the grate if there is one and otherwise from this object.
 */
#include "level/StairsBehaviour.h"

#include "ai/NunsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"

void StairsBehaviour::Touched(bool byPlayer, bool, ZombieBehaviour*) {
    if (!byPlayer) return;
    if (alcantarilla) {
        Transform* grate = &alcantarilla->transform();
        // Ends a swing left over from an earlier touch before the grate snaps to zAngle and eases
        // back to zero; otherwise two tweens would turn it at once.
        Tweens::Kill(grate);
        grate->SetLocalEulerAngles({0, 0, zAngle});
        Tweens::DOLocalRotate(grate, {0, 0, 0}, kSwingBack);
    }
    const Vector3 at = alcantarilla ? alcantarilla->transform().position() : transform().position();
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlaySound3DAtPoint(alcantarillaOpened ? "sewer_grate_open_1" : "sewer_grate_close_1", at);
    if (MyController* body = PlayersManager::Current()) {
        body->UpdateStandUp(true);
        if (tpPosition) body->transform().SetPosition(tpPosition->transform().position());
    }
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        // desiredX is the yaw and desiredY the pitch, which is why they change places in the Euler
        // angles below.
        look->desiredX = desiredX;
        look->desiredY = desiredY;
        if (look->camTransform) look->camTransform->transform().SetEulerAngles({desiredY, desiredX, 0});
    }
    NunsManager::OnDidNoiseWithObject(at, kLoudness);
}
