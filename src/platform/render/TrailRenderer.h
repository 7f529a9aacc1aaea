#pragma once
#include "platform/render/Renderer.h"

// A fading ribbon behind a moving object.
class TrailRenderer : public Renderer {
public:
    float time = 5.0f;  // seconds a point of the trail lasts
    bool emitting = true;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
};
