#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The first-person camera: drags on the right two thirds of the screen become a desired yaw and pitch that
// the camera eases toward after every frame; the body turns with the yaw.
class SimpleSmoothMouseLook : public Behaviour {
public:
    static inline InstanceSlot<SimpleSmoothMouseLook> instance;

    static constexpr float kEase = 20.0f;  // easing rate, per second
    static constexpr float kPitchLimit = 90.0f;
    static constexpr float kDollPitchMin = 0.0f, kDollPitchMax = 30.0f;
    static constexpr const char* kSensitivityKey = "sensivityFactor";

    // Whether a drag starting at horizontal pixel `x` on a screen `width` wide turns the view; the left
    // third belongs to the stick, except in the gallery and while driving the doll.
    static bool DragStartsLook(float x, int width, bool galleryOrDoll);
    // The pitch after a vertical drag of `delta` (up positive) at `speed` (sensitivity x frame time).
    static float NextPitch(float pitch, float delta, float speed, bool invertY, bool doll);

    Ref<GameObject> itemPosition;  // held item anchor
    float sensivityValue = 10.0f;
    Ref<GameObject> player;
    Ref<GameObject> camTransform;
    float desiredX = 0.0f, desiredY = 0.0f;  // degrees
    bool canLook = true;
    bool invertY = false;
    bool draging = false;
    bool minigameMode = false;
    float minX = -60, maxX = 60, minY = -30, maxY = 30;
    int screenWidth = 1280;  // the window's width, pixels

    void OnStartOrbit(Vector2 pointer);
    void DoOrbit(float dx, float dy, bool pc);
    void OnFinishOrbit(float dx, float dy) { draging = false; }
    void ChangeCameraSensivity(float v);
    void StartCamera() { canLook = true; }
    void OnUsedDoll();
    void OnFinishUsingDoll();
    void StartLookingNun();
    void OnFallInHole();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Store(GameObject& body);
    Vector3 lastPos, playerLastDir, lastDirection;
};
