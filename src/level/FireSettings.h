#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Quaternion.h"
#include "platform/render/Material.h"

class FireBehaviourBase;
class GameObject;
class ParticleSystem;
class Transform;

// What every fire of the level shares: the burnt look, the flame every burning mesh gets and the torch
// flame's two collision masks. One in the scene.
class FireSettings : public Behaviour {
public:
    static inline InstanceSlot<FireSettings> instance;

    // Scene data.
    std::shared_ptr<Material> burntMaterial;  // made at creation from burntColor when the level gives none
    Color burntColor = Color(0.05f, 0.045f, 0.04f);
    std::string fireTemplate;  // the level's template of a flame: particles and a FireEmitter
    std::string shaderForTransition = "Legacy Shaders/Diffuse";
    int collisionPlayer = ~0;    // a torch flame's particle collisions, with the player's layer
    int noCollisionPlayer = ~0;  // and without it

    // A new flame of `owner` under `parent` (local position 0, scale 1, the given local rotation), lasting
    // owner's burnTime; not yet playing. Null when the level has no flame template.
    GameObject* MakeFlame(FireBehaviourBase* owner, Transform& parent, const Quaternion& localRotation) const;
    // Level tools without callers in the game: every fire's records rebuilt, or every fire burnt out.
    static void GetOriginalMeshes();
    static void BurnAll();

    void Awake() override;
};
