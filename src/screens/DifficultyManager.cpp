/*
 * Writes the chosen mode into the global fog, sight and reach settings and into the two cameras.
 * Apply sets the common values first and then lets EXTREME override some of them, so the order of
 * the lines matters.
 */
#include "screens/DifficultyManager.h"

#include "ai/NunsManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace {
// Metres.
constexpr float kFogStart = 2.5f, kFogEnd = 5.5f, kExtremeReach = 8.0f, kReach = 40.0f;
constexpr float kSight = 15.0f, kShortSight = 5.0f, kInteractReach = 1.6f;
}  // namespace

void DifficultyManager::Start() { Apply(VariablesGlobales::difficultyMode); }

void DifficultyManager::Apply(int mode) {
    using V = VariablesGlobales;
    RenderSettings::fogStartDistance = kFogStart;
    RenderSettings::fogEndDistance = kFogEnd;
    const bool extreme = V::IsDifficulty(mode, Difficulty::EXTREME);
    // Only the player's camera gets a new reach; the cut-scene camera keeps its own.
    if (mainCamera) mainCamera->farClipPlane = extreme ? kExtremeReach : kReach;
    if (extreme) {
        // The scene's own fog setting stays; only its reach is the camera's.
        RenderSettings::fogEndDistance = kExtremeReach;
        // Whatever lies past the 8 m reach is not drawn, so both cameras clear to black there.
        for (Camera* camera : {mainCamera.get(), cinematicCamera.get()}) {
            if (!camera) continue;
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = Color(0, 0, 0, 1);
        }
    } else {
        RenderSettings::fog = false;
    }
    // HARD and EXTREME give 5 m, the other modes 15 m; dream mode leaves the distance as it was.
    if (mode != V::kDreamMode)
        NunsManager::SetDistanceToSeePlayer(V::IsDifficulty(mode, Difficulty::HARD) || extreme ? kShortSight : kSight);
    V::distanceToInteract = kInteractReach;
}
