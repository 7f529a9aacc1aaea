/*
 * Wraps the item's take and release steps to switch the flame's simulation space: Local when
 * touched, World when let go. The base class does the rest of the work.
 */
#include "player/TorchTakeable.h"

#include "level/FireBehaviourTorch.h"
#include "platform/core/GameObject.h"

void TorchTakeable::FlameIn(ParticleSystem::SimulationSpace space) {
    // An unlit torch is left alone, so a torch lit later keeps its emitter's own settings until
    // the next take or release.
    if (!torchFire || !torchFire->startedBurn || !torchFire->fireEmitter) return;
    auto* flame = torchFire->fireEmitter->GetComponent<ParticleSystem>();
    if (!flame) return;
    flame->main.simulationSpace = space;
    flame->emission.rateOverTime = kFlameRate;
}

void TorchTakeable::Initialize() {
    TakeableObject::Initialize();
    if (!torchFire) torchFire = gameObject()->GetComponent<FireBehaviourTorch>();
}

void TorchTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    FlameIn(ParticleSystem::SimulationSpace::Local);
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

// The base reaches Release as well, which sets the same values again.
void TorchTakeable::OnReleaseItem() {
    FlameIn(ParticleSystem::SimulationSpace::World);
    TakeableObject::OnReleaseItem();
}

void TorchTakeable::Release() {
    FlameIn(ParticleSystem::SimulationSpace::World);
    TakeableObject::Release();
}

void TorchTakeable::ReleaseOnDied() { FlameIn(ParticleSystem::SimulationSpace::World); }
