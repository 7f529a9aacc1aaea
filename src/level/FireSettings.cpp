/*
 * Builds the shared burnt material at creation if none is given and makes flames from the level's
 * template, each tied to the fire that owns it. The two level tools walk over the fires found in
 * the scene.
 */
#include "level/FireSettings.h"

#include "level/FireBehaviourBase.h"
#include "level/FireEmitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/ParticleSystem.h"

void FireSettings::Awake() {
    instance = this;
    if (!burntMaterial) {
        burntMaterial = std::make_shared<Material>("burnt");
        burntMaterial->color = burntColor;
    }
}

GameObject* FireSettings::MakeFlame(FireBehaviourBase* owner, Transform& parent, const Quaternion& localRotation) const {
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    if (!level || fireTemplate.empty()) {
        Log::Debug("FireSettings", "no flame template in this level");
        return nullptr;
    }
    GameObject* flame = level->Instantiate(fireTemplate, parent.position(), parent.rotation(), &parent);
    if (!flame) return nullptr;
    Transform& t = flame->transform();
    // The flame is placed by its parent: zeroed locally, it sits at the parent's origin and moves
    // with it.
    t.localPosition = Vector3::zero();
    t.localRotation = localRotation;
    t.localScale = Vector3::one();
    if (auto* emitter = flame->GetComponent<FireEmitter>()) emitter->fireBehaviour = owner;
    // Without an owner the template's own duration stays.
    if (auto* ps = flame->GetComponent<ParticleSystem>()) ps->main.duration = owner ? owner->burnTime : ps->main.duration;
    return flame;
}

void FireSettings::GetOriginalMeshes() {
    for (FireBehaviourBase* f : GameObject::FindObjectsOfType<FireBehaviourBase>(true)) f->UpdateMeshData();
}

void FireSettings::BurnAll() {
    // FinishBurn is virtual, so a torch met here is used up and removed.
    for (FireBehaviourBase* f : GameObject::FindObjectsOfType<FireBehaviourBase>(true)) f->FinishBurn();
}
