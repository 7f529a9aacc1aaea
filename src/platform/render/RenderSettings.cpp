/*
 * Holds the fog and ambient values as plain statics that callers read and write directly, and
 * registers a callback that puts the starting values back.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/StaticState.h"

// Defined here, not inline, so that any use links this file and its reset registration.
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Linear;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

namespace {
const bool registered = StaticState::Register([] { RenderSettings::ResetToDefaults(); });
}

// Repeats the initialisers above: change both together, or a reset gives a different look from a
// fresh start.
void RenderSettings::ResetToDefaults() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    fogDensity = 0.01f;
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
}
