#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// A plainer first-person look for the scenes that place it: drags from its DraggingZone anywhere on the
// screen, pitch within -85..85, the camera kept at the eyes.
class SimpleCamController : public Behaviour {
public:
    static inline InstanceSlot<SimpleCamController> instance;
    static constexpr float kPitchLimit = 85.0f;

    float sensivityValue = 5.0f;
    Ref<GameObject> player;
    Ref<GameObject> eyesPosition;
    Ref<GameObject> camTransform;
    float desiredX = 0, desiredY = 0;  // degrees
    bool draging = false;

    void OnBeginDrag() { draging = true; }
    void OnDrag(float dx, float dy);
    void OnEndDrag() { draging = false; }

    void Awake() override { instance = this; }
    void LateUpdate() override;
};
