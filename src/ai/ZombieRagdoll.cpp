// The nun thrown down by a blast or the laundry van, lying as a ragdoll and rising again; and the cosmetic
// chosen for her in the shop.
#include <cmath>

#include "ai/CruzBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "progress/ShopManager.h"
#include "screens/MessagesManager.h"

namespace {

// Turns her from an animated walker into loose bones and back, and dresses her with the chosen
// shop item. Both ways down save her animation, stop routines and timers, call BlockNun, set DEAD
// and start FinishRagDoll, which lifts her where the body lies and hands over to RecoverNun. Until
// then DEAD makes ChangeState refuse. RecoverFromRagDollNow does the physical part at once without
// touching state. UpdateWeapon can add a weapon's body to ragdollJoints, so it is thrown with her
// bones.
constexpr int kRagdollLayer = 15, kKeptApartLayer = 29;  // her bones and what they pass through while she walks
constexpr float kBlastForce = 20.0f, kBoneBlastRadius = 5.0f, kGlassesBlastRadius = 2.0f, kBlastLift = 3.0f;
constexpr float kEffectBelowBody = 0.1f, kDogRiseAbove = 0.5f;  // m
constexpr float kSameFloor = 1.5f;

}  // namespace

// Unlike the van, a blast also counts while she lies: the running FinishRagDoll is stopped and its
// wait starts anew.
void ZombieBehaviour::StartRagDoll(const Vector3& blast) {
    if (AchievementsManager* a = AchievementsManager::instance)
        a->OnCompleteAchievementStep(AchievementType::EXPLODENUN, AchievementTarget::REPETITION);
    if (state == NunState::ON_GUM_FEET) RemoveFeetGum();
    if (Dizzy()) StopCoroutine("DoingDizzy");
    StopAllHerSounds();
    // FinishRagDoll reads this to raise her crawling if she was crawling when hit.
    beforeExplodeANim = animState;
    Tweens::Kill(&transform());
    canMove = false;
    StopAllCoroutines();
    CancelInvoke();
    BlockNun();
    // Must follow BlockNun, which saves the current state in beforePlayerDiedState and then sets
    // NONE.
    state = NunState::DEAD;
    if (anim) anim->Stop();
    DropGlasses(&blast);
    LieDown();
    RagDollElement::SetKinematic(ragdollJoints, false);
    RagDollElement::Explode(ragdollJoints, kBlastForce, blast, kBoneBlastRadius, kBlastLift);
    MessagesManager::ShowMessage("nun_exploded", "90", 5.0f);
    // Started last, since StopAllCoroutines here and in BlockNun would end it.
    StartCoroutine("FinishRagDoll", FinishRagDoll());
}

// The van: she collapses where she stands, without a blast; a second hit while she lies is ignored.
void ZombieBehaviour::StartRagDollByCar() {
    if (state == NunState::DEAD) return;
    StopAllHerSounds();
    beforeExplodeANim = animState;
    Hide(gumFeet);
    RemoveFeetGum();
    canMove = false;
    StopAllCoroutines();
    CancelInvoke();
    BlockNun();
    state = NunState::DEAD;
    RagDollElement::SetKinematic(ragdollJoints, false);
    if (anim) anim->Stop();
    DropGlasses(nullptr);
    LieDown();
    StartCoroutine("FinishRagDoll", FinishRagDoll());
}

// Her glasses fall off once; the player can pick them up.
void ZombieBehaviour::DropGlasses(const Vector3* blast) {
    if (!wearingGlasses || !glasses) return;
    wearingGlasses = false;
    // Detached with their world pose kept, they no longer follow her when she gets up and walks
    // off.
    glasses->transform().SetParent(nullptr, true);
    if (glasses->rb) glasses->rb->isKinematic = false;
    glasses->interactuable = true;
    if (glasses->col) glasses->col->SetEnabled(true);
    if (blast && glasses->rb)
        glasses->rb->AddExplosionForce(kBlastForce, *blast, kGlassesBlastRadius, kBlastLift, ForceMode::Impulse);
}

// Her bones may now hit what they pass while she walks; her capsule gives way to them.
void ZombieBehaviour::LieDown() {
    // RecoverNun switches this back with the same layer numbers written out, so change both
    // together.
    Physics::IgnoreLayerCollision(kRagdollLayer, kKeptApartLayer, false);
    if (controller) controller->SetEnabled(false);
}

// After kRagdollSeconds the effect and sound come; 2 s later she is raised, 1 s after that
// RecoverNun gives her a state again, and 1 s later the effect goes.
Routine ZombieBehaviour::FinishRagDoll() {
    co_await WaitForSeconds(kRagdollSeconds);
    const auto bodyJoint = [this] {
        // The bones move apart from her root, so this joint tells where she lies; if it is
        // missing, her own position serves.
        const size_t i = kBodyJoint;
        return i < ragdollJoints.size() && ragdollJoints[i].rb ? ragdollJoints[i].rb->transform().position()
                                                               : transform().position();
    };
    if (recoverNunEffect) {
        recoverNunEffect->transform().SetPosition(bodyJoint() - Vector3::up() * kEffectBelowBody);
        recoverNunEffect->SetActive(true);
    }
    MyController* player = PlayersManager::Current();
    // A player 1.2 m above her gets the sound, one 3 m above does not.
    if (SoundManager* sound = SoundManager::Instance();
        sound && player && std::fabs(player->transform().position().y - transform().position().y) <= kSameFloor)
        sound->PlaySound3DAtPoint("nun_resurect", transform().position());
    co_await WaitForSeconds(2.0f);

    const bool dog = specialBehaviour == SpecialBehaviour::DOG;
    // Read again, as the body can have moved during the 2 s, and before she is placed, since the
    // model then moves along with her.
    const Vector3 body = bodyJoint();
    if (nunModel) nunModel->transform().SetParent(&transform(), true);
    if (controller) controller->SetEnabled(true);
    Hide(gumBody);
    Hide(gumFeet);
    Hide(gumHead);
    Hide(fireBody);
    // On her feet where her body lies; the dog rises a little above it.
    if (dog) PlaceAt(body + Vector3::up() * kDogRiseAbove);
    else PlaceFeetAt(body);
    RagDollElement::RestoreAll(ragdollJoints);
    if (dog) {
        // Forced, because animState has kept its value from before the fall, and an equal or
        // crawling one would drop the request.
        SetAnimation(ZombieAnimation::IDLE_CRAWL, "", true);
    } else if (beforeExplodeANim == ZombieAnimation::CRAWL) {
        SetAnimation(ZombieAnimation::CRAWL, "", true);
    } else {
        if (anim) anim->Play("idle1");
        SetAnimation(ZombieAnimation::IDLE, "idle1", true);
    }
    co_await WaitForSeconds(1.0f);
    // She is DEAD up to here. RecoverNun stops DoingDizzy alone, so this routine lives on to hide
    // the effect.
    RecoverNun();
    co_await WaitForSeconds(1.0f);
    Hide(recoverNunEffect);
}

void ZombieBehaviour::RecoverFromRagDollNow() {
    if (nunModel) nunModel->transform().SetParent(&transform(), true);
    if (controller) controller->SetEnabled(true);
    RagDollElement::RestoreAll(ragdollJoints);
    // Reparenting keeps the world pose, so the model would otherwise keep a height offset from the
    // fall.
    if (nunModel) nunModel->transform().localPosition.y = kModelStanding;
}

void ZombieBehaviour::UpdateRagDollInfo() { RagDollElement::StoreAll(ragdollJoints); }

void ZombieBehaviour::UpdateWeapon() {
    const int selected = ShopManager::instance ? ShopManager::instance->selectedWeapon : 0;
    specialBehaviour = SpecialBehaviour::NONE;
    currentWeapon.reset();
    // The first entry with the selected id wins; with no match she keeps SpecialBehaviour::NONE
    // and the graphics stay as they are.
    for (const NunWeaponGraphic& w : weapons)
        if (w.shopID == selected) {
            currentWeapon = w;
            break;
        }
    if (!currentWeapon) return;
    const NunWeaponGraphic& worn = *currentWeapon;
    specialBehaviour = worn.behaviour;
    if (worn.graphic) worn.graphic->SetActive(true);
    switch (specialBehaviour) {
        case SpecialBehaviour::NO_CRAWL:
            for (const Ref<GameObject>& o : noCrawlColliders) Hide(o);
            break;
        case SpecialBehaviour::BLOOD_STEPS:
            if (bloodSteps) bloodSteps->gameObject()->SetActive(true);
            break;
        case SpecialBehaviour::DROP_COINS:
            if (worn.graphic)
                if (auto* cross = worn.graphic->GetComponent<CruzBehaviour>()) cross->StartBehaviour();
            break;
        case SpecialBehaviour::ATTACK_VERY_NEAR: distanceToAttackPlayer = 0.8f; break;
        default: break;
    }
    const NunWeaponGraphic* plain = nullptr;
    for (const NunWeaponGraphic& w : weapons)
        if (w.shopID == 0) {
            plain = &w;
            break;
        }
    // An item that is no weapon is worn along with the plain graphic of shop id 0. A weapon
    // replaces that graphic, unless it is id 0 itself, just switched on above.
    if (!worn.isWeapon) {
        if (plain && plain->graphic) plain->graphic->SetActive(true);
        return;
    }
    if (worn.shopID != 0 && plain && plain->graphic) plain->graphic->SetActive(false);
    if (worn.graphic)
        if (auto* body = worn.graphic->GetComponent<Rigidbody>()) {
            // Growing to kWeaponJoint + 1 makes the index valid and keeps the bones already
            // listed.
            if (ragdollJoints.size() <= static_cast<size_t>(kWeaponJoint)) ragdollJoints.resize(kWeaponJoint + 1);
            ragdollJoints[kWeaponJoint].rb = body;
        }
}
