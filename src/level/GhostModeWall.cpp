/*
 * Outside ghost difficulty, shrinks the wall's navigation cut to nothing; in ghost it stays whole.
 */
#include "level/GhostModeWall.h"

#include "foundation/VariablesGlobales.h"
#include "platform/navigation/NavMeshCut.h"

void GhostModeWall::Awake() {
    if (VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST) || !nmc) return;
    nmc->SetRectangle({0, 0});
    nmc->Refresh();
}
