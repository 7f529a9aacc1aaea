#pragma once
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"
#include "player/TakeableObject.h"

class FireBehaviourTorch;

// A torch from the torch box: lit by touching flames, it burns for a while and is used up. In the hand its
// flame moves with it; let go, the flame stays where it burns in the world.
class TorchTakeable : public TakeableObject {
public:
    static constexpr float kFlameRate = 8.0f;  // particles a second, in the hand and out of it

    Ref<FireBehaviourTorch> torchFire;  // scene data

    // The torch's own fire when the level names none.
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnReleaseItem() override;
    void Release() override;
    void ReleaseOnDied() override;

private:
    // The lit torch's flame, simulated in `space`; nothing while the torch is unlit.
    void FlameIn(ParticleSystem::SimulationSpace space);
};
