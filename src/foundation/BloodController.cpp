/*
 * Decides once, at start, whether the listed decals show; later setting changes are not followed.
 */
#include "foundation/BloodController.h"

#include "foundation/VariablesGlobales.h"

void BloodController::Start() {
    bool show = VariablesGlobales::bloodEnabled && VariablesGlobales::difficultyMode != VariablesGlobales::kDreamMode;
    for (auto& decal : bloodDecals)
        if (decal) decal->SetActive(show);
}
