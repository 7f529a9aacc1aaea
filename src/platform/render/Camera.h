#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/render/Ray.h"

// What a camera fills the screen with before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// The part of the screen a camera draws into, as fractions of the screen from its bottom-left corner.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

// A view into the scene from its object's transform, looking along +Z. Distances in world units
// (metres), the field of view in degrees (vertical).
//
// Points on the screen are pixels from the bottom-left corner of the screen (Screen's size); points in
// the viewport are fractions of the camera's own rectangle, (0,0) bottom-left to (1,1) top-right. The z
// of a screen or viewport point is the distance in front of the camera, in metres.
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
    ViewportRect rect;
    // Leaves out, before drawing, what lies wholly behind the level's solid walls, floors and ceilings.
    bool useOcclusionCulling = true;

    // The camera's rectangle on the screen, in pixels.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    // A ray from the near plane through the point (its z ignored).
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    // Where a world point shows; z is its distance in front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point that shows at (x, y), z metres in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

private:
    // Half the view's extent at one metre in front of the camera, across and up.
    float HalfWidthAtOne() const;
    float HalfHeightAtOne() const;
};
