#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

// The one explosion service of the level. An explosion shows its effect and sounds at once; 0.2 s later
// its blast, 0.2 m above the explosion, reaches in this order the nuns, the piñatas, the children, the
// chicken, the player and the objects around it. One in the scene.
class EffectReferences : public Behaviour {
public:
    static constexpr float kBlastDelay = 0.2f;       // s from the explosion to its blast
    static constexpr float kBlastRaise = 0.2f;       // m the blast point lies above the explosion
    static constexpr float kEffectSeconds = 4.0f;    // s the effect object lives
    static constexpr float kPlayerReach = 1.5f;      // m, straight line: the player dies
    static constexpr float kObjectsReach = 2.0f;     // m: objects fall, explode or catch fire
    static constexpr float kBurnOutReach = 1.5f;     // m to a burnable's nearest point: burnt out at once

    static inline InstanceSlot<EffectReferences> instance;

    // Scene data.
    std::string explosion;         // the level's template of the explosion effect
    int checkExplosionLayers = 0;  // what stops the blast between it and an object

    void CreateExplosion(const Vector3& position);

    void Awake() override { instance = this; }

private:
    Routine CheckExplosionEffect(Vector3 p);
    void BlastObjects(const Vector3& p) const;
};
