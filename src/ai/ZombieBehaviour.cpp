#include "ai/ZombieBehaviour.h"

#include "ai/NunsManager.h"

void ZombieBehaviour::Awake() { NunsManager::Register(this); }

void ZombieBehaviour::OnDestroy() { NunsManager::Unregister(this); }
