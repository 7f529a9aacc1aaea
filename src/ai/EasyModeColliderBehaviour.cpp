/*
 * Opens and closes a passage by changing the box collider and the cut in the walkable floor
 * together. Awake must save the cut's size before Start or a trap door can shrink it, because
 * DoEnable restores the passage from that saved size.
 */
#include "ai/EasyModeColliderBehaviour.h"

#include "ai/NunsManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/physics/BoxCollider.h"

void EasyModeColliderBehaviour::Awake() {
    if (auto* cut = gameObject()->GetComponent<NavMeshCut>()) rect = cut->rectangle();
}

void EasyModeColliderBehaviour::Start() {
    if (automatic && VariablesGlobales::difficultyMode > static_cast<int>(Difficulty::EASY)) DoDisable();
}

void EasyModeColliderBehaviour::DoDisable() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    // The nun is asked about only when she exists; with no main nun the passage opens.
    if (nun && nun->specialBehaviour == SpecialBehaviour::NO_CRAWL) return;
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (auto* cut = gameObject()->GetComponent<NavMeshCut>()) {
        cut->SetRectangle({0, 0});
        cut->Refresh();
    }
}

void EasyModeColliderBehaviour::DoEnable() {
    if (auto* box = gameObject()->GetComponent<BoxCollider>()) box->SetEnabled(true);
    if (auto* cut = gameObject()->GetComponent<NavMeshCut>()) {
        cut->SetRectangle(rect);
        cut->Refresh();
    }
}
