/*
 * Awake copies this level's fog and ambient light into the scene-wide render settings, then Start
 * matches camera backgrounds to the fog.
 */
#include "level/LevelAtmosphere.h"

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

void LevelAtmosphere::Awake() {
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogStartDistance = fogStart;
    RenderSettings::fogEndDistance = fogEnd;
    RenderSettings::ambientLight = ambientLight;
}

void LevelAtmosphere::Start() {
    for (Camera* camera : Camera::allCameras()) {
        // Cameras that clear in another way keep their own flags and background.
        if (camera->clearFlags != CameraClearFlags::Skybox) continue;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = fogColor;
    }
}
