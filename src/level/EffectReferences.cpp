/*
 * CreateExplosion shows the effect and plays the sound, then starts a coroutine that deals the
 * blast after a delay. The coroutine passes one raised point to each group in turn and ends with
 * BlastObjects, which finds props, sticks and burnables by a sphere query. A stick in reach is
 * told to explode too, so one blast can set off another.
 */
#include "level/EffectReferences.h"

#include "ai/ChickenBehaviour.h"
#include "ai/ChildsManager.h"
#include "ai/NoiseBehaviour.h"
#include "ai/NunsManager.h"
#include "chapters/PinatasController.h"
#include "level/DynamiteTakeable.h"
#include "level/FireBehaviourBase.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void EffectReferences::CreateExplosion(const Vector3& position) {
    if (LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>(); level && !explosion.empty()) {
        if (GameObject* effect = level->Instantiate(explosion, position)) {
            if (auto* ps = effect->GetComponent<ParticleSystem>()) ps->Play(true);
            Object::Destroy(effect, kEffectSeconds);
        }
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("explosion", position, 1.0f);
    StartCoroutine(CheckExplosionEffect(position + Vector3::up() * kBlastRaise));
}

// The point is taken by value because the coroutine outlives the call, whose argument is a
// temporary.
Routine EffectReferences::CheckExplosionEffect(Vector3 p) {
    co_await WaitForSeconds(kBlastDelay);
    NunsManager::TryExplodeNuns(p);
    if (PinatasController* pinatas = PinatasController::instance) pinatas->CheckExplosion(p);
    if (ChildsManager* children = ChildsManager::instance) children->TryExplodeChilds(p);
    if (ChickenBehaviour* chicken = ChickenBehaviour::instance) chicken->TryExplodeChicken(p);
    // The player's distance is a plain straight line with no wall test, unlike the objects below;
    // a hidden or blocked player is spared.
    if (MyController* body = PlayersManager::Current())
        if (Vector3::Distance(body->transform().position(), p) < kPlayerReach && !body->isHidden && !body->blocked)
            body->DieInFire();
    BlastObjects(p);
}

void EffectReferences::BlastObjects(const Vector3& p) const {
    for (Collider* col : Physics::OverlapSphere(p, kObjectsReach)) {
        if (!col) continue;
        GameObject* go = col->gameObject();
        // Reach and shielding go by the collider's nearest point, so a large object counts from
        // its near side and not from its centre.
        const Vector3 c = Physics::ClosestPoint(p, col);
        // The blast is stopped at its own height: a wall in between shields what lies behind it.
        if (Physics::Linecast(p, {c.x, p.y, c.z}, checkExplosionLayers)) continue;
        if (auto* prop = go->GetComponent<NoiseBehaviour>()) prop->Fall();
        // A stick explodes and is not set alight as well, even if it also carries a fire
        // component.
        if (auto* stick = go->GetComponent<DynamiteTakeable>()) {
            stick->Explode();
        } else if (auto* fire = go->GetComponent<FireBehaviourBase>()) {
            // A burnable 1.2 m away burns out at once and one 1.8 m away only catches fire, while
            // a metallic one burns out anywhere within the 2 m sphere.
            if (fire->metallicBehaviour || Vector3::Distance(p, c) < kBurnOutReach)
                fire->BurnInmediate();
            else
                fire->StartBurnByExplosion();
        }
    }
}
