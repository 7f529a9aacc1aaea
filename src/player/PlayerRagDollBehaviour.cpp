/*
 * Plays a death from its cause to the interface's reset. OnDie first ends what the child was doing
 * (boots, held item, mask, routines), then places the rig at the camera, hangs the camera on the
 * rig's eyes and lets the joints fall. A timer runs AfterDie, which tells the interface;
 * RestoreRagDoll later puts the rig back. Two flags track this: inUse ends with AfterDie, while
 * dying_ lasts until the restore and blocks a second death in between.
 */
#include "player/PlayerRagDollBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "meta/EasterEggsManager.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableBootsOfHaste.h"
#include "screens/GameUIController.h"

namespace {

constexpr float kNunBlowForce = 2.0f, kNunBlowAhead = 0.5f, kNunBlowRadius = 5.0f, kNunBlowLift = 3.0f;

// Prefers the child even while the doll is driven, since it is the child who dies; the body under
// control is the fallback when there is no child.
MyController* DyingChild() {
    if (PlayersManager::instance)
        if (PlayerController* child = PlayersManager::instance->GetChild()) return child;
    return PlayersManager::Current();
}

}  // namespace

float PlayerRagDollBehaviour::DelayOf(DieType type) {
    switch (type) {
        case DieType::CAR: return 4.0f;
        case DieType::TUBE: return 3.0f;
        case DieType::NUN: return 4.0f;
        case DieType::FIRE: return 3.0f;
        case DieType::HEIGHT: return 0.0f;
        case DieType::EXPLOSION: return 4.0f;
    }
    return 0.0f;
}

void PlayerRagDollBehaviour::Start() { GetInfo(); }

void PlayerRagDollBehaviour::GetInfo() { RagDollElement::StoreAll(ragdollJoints); }

void PlayerRagDollBehaviour::OnDie(DieType type) {
    if (dying_) {
        Log::Debug("PlayerRagDollBehaviour", "a second death while one is played: ignored");
        return;
    }
    dying_ = true;
    ++deaths;
    lastDeath = type;
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->FinishPersecutionMusic();
    Log::Debug("PlayerRagDollBehaviour", "On die");

    MyController* child = DyingChild();
    auto* controller = dynamic_cast<PlayerController*>(child);
    // Boots in use are made active again before their release, and the controller is told that
    // their effect is over.
    if (PlayerMovement* movement = PlayerMovement::instance; movement && movement->usingBoots) {
        if (TakeableBootsOfHaste* boots = TakeableBootsOfHaste::instance) {
            boots->gameObject()->SetActive(true);
            boots->Release();
        }
        if (controller) controller->OnBootsFinished();
    }
    if (child && child->hasObjectOnHand && child->objectOnHand) {
        child->objectOnHand->Release();
        child->hasObjectOnHand = false;
    }
    if (controller && controller->usingMask)
        if (MaskPowerBehaviour* mask = MaskPowerBehaviour::instance) mask->OnDied();
    if (child) child->StopRoutines();
    if (GameUIController* ui = GameUIController::instance) ui->SetBloodInCamera(true);
    if (EasterEggsManager* eggs = EasterEggsManager::instance) eggs->ReleaseItemOnDead();

    // The rig falls where the child's view was, upright or, for a crawling child, lying down; the camera
    // rides on its eyes.
    const bool standing = !child || child->standup;
    Lean(standing ? 0.0f : crawlingLean);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        Transform& camera = look->transform();
        // The rig must copy the camera's position while the camera is still free. Once parented to
        // the eyes, the camera takes their pose and the child's viewpoint is lost.
        transform().SetPosition(camera.position());
        if (child) transform().SetEulerAngles(child->transform().eulerAngles());
        if (eyes) {
            camera.SetParent(&eyes->transform(), false);
            camera.localPosition = Vector3::zero();
            camera.localRotation = Quaternion::identity();
        }
    }
    if (ragdoll) ragdoll->SetActive(true);
    for (const Ref<GameObject>& leg : legs)
        if (leg) leg->SetActive(standing);

    // The joints are freed after the rig is placed, leaned and shown, so the fall starts from the
    // child's own pose.
    RagDollElement::SetKinematic(ragdollJoints, false);
    // The blow is centred half a metre in front of the eyes, on the side the child was facing.
    if (type == DieType::NUN && eyes) {
        const Transform& e = eyes->transform();
        RagDollElement::Explode(ragdollJoints, kNunBlowForce, e.position() + e.forward() * kNunBlowAhead,
                                kNunBlowRadius, kNunBlowLift);
    }
    inUse = true;
    Invoke("AfterDie", DelayOf(type), [this] { AfterDie(); });
}

// The two turns are opposite: a lean of 80 gives the ragdoll 80 and the eyes -80. Zero puts both
// back to rest.
void PlayerRagDollBehaviour::Lean(float degrees) {
    if (ragdoll) ragdoll->transform().localRotation = Quaternion::Euler(degrees, 0, 0);
    if (eyes) eyes->transform().localRotation = Quaternion::Euler(-degrees, 0, 0);
}

void PlayerRagDollBehaviour::AfterDie() {
    if (GameUIController* ui = GameUIController::instance) ui->OnResetGame();
    // Cleared after the call, so inUse still reads true while the interface resets.
    inUse = false;
}

void PlayerRagDollBehaviour::RestoreRagDoll() {
    transform().SetPosition(Vector3::zero());
    Lean(0);
    RagDollElement::RestoreAll(ragdollJoints);
    if (ragdoll) ragdoll->SetActive(false);
    dying_ = false;
}
