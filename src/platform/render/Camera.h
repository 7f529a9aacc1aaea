#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// What a camera fills the screen with before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A view into the scene from its object's transform, looking along +Z. Distances in world units
// (metres), the field of view in degrees (vertical).
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first camera, in creation order, that is enabled on an active object and tagged "MainCamera";
    // null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, in creation order.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    float depth = 0.0f;   // cameras draw from low to high depth
    int cullingMask = -1;  // physics layers drawn, one bit per layer
};
