#pragma once
#include <vector>

#include "ai/RagDollElement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The child's death: every cause goes through OnDie, which swaps the first-person view for a ragdoll of the
// child collapsing in front of the camera and, after the cause's delay, hands over to the in-game interface
// (a new day or the extra life). One rig in the scene, kept by the camera holder.
class PlayerRagDollBehaviour : public Behaviour {
public:
    enum class DieType { CAR = 0, TUBE = 1, NUN = 2, FIRE = 3, HEIGHT = 4, EXPLOSION = 5 };

    // Scene data.
    std::vector<RagDollElement> ragdollJoints;
    Ref<GameObject> eyes;     // the camera sits here during a death
    Ref<GameObject> ragdoll;  // the visible ragdoll, hidden except during a death
    std::vector<Ref<GameObject>> legs;  // shown only when the child died standing
    // Degrees the figure leans forward about its head when the child died crawling, so that it lies behind
    // his eyes over the floor instead of hanging through it; the eyes turn back as much, so the view holds.
    float crawlingLean = 0.0f;
    // Run-time state.
    bool inUse = false;  // a death is being played, until the interface is told
    int deaths = 0;      // deaths handled in this scene
    DieType lastDeath = DieType::NUN;

    // Seconds from the death to the interface's reset, by cause.
    static float DelayOf(DieType type);

    // The only way the player dies; the caller has frozen the player. A death is handled once: a second call
    // before the next day's restore does nothing.
    void OnDie(DieType type);
    // Timer armed by OnDie.
    void AfterDie();
    // The new day: the rig back at rest and hidden.
    void RestoreRagDoll();
    void GetInfo();

    void Start() override;

private:
    void Lean(float degrees);
    bool dying_ = false;  // from OnDie until RestoreRagDoll
};
