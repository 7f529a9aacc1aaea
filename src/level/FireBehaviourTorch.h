#pragma once
#include "level/FireBehaviourBase.h"
#include "platform/core/Vector3.h"

class Animation;

// A torch's fire: lit once by touching flames, it burns burnTime (10 s) with one small flame and is then
// used up (destroyed, also out of the player's hand). It does not darken. In the hand its flame does not
// touch the holder; thrown, it can again once the torch has hit something.
class FireBehaviourTorch : public FireBehaviourBase {
public:
    static constexpr float kFlameSize = 0.2f;      // m
    static constexpr float kFlameRate = 8.0f;      // particles a second
    static constexpr float kFlameBoxScale = 0.05f;  // m

    // Scene data.
    Vector3 startLocalPosition, finishLocalPosition;  // markers for the level's editor only
    Ref<GameObject> fireEmitter;                       // its one flame, while lit
    Ref<GameObject> parent;                            // what the flame hangs from
    Ref<Animation> anim;

    void StartBurn() override;
    // Timer "FinishBurn", burnTime after lighting: used up. The base burn-out is not run.
    void FinishBurn() override;
    void OnRestored() override;

    // The hand: a held torch's flame misses the player, a thrown one's hits him again.
    void EnableCollisionPlayer();
    void DisableCollisionPlayer();

private:
    // The torch's item is what the body under control holds.
    bool InTheHand() const;
    void MakeFlame();
    void SetFlameMask(int mask);
};
