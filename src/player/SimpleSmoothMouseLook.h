#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

// The first-person camera: drags on the right two thirds of the screen become a desired yaw and pitch that
// the camera eases toward after every frame; the body turns with the yaw.
class Animation;
class FastHide;
class MiniGameGunBehaviour;

class SimpleSmoothMouseLook : public Behaviour {
public:
    static inline InstanceSlot<SimpleSmoothMouseLook> instance;

    static constexpr float kEase = 20.0f;  // easing rate, per second
    static constexpr float kPitchLimit = 90.0f;
    static constexpr float kDollPitchMin = 0.0f, kDollPitchMax = 30.0f;
    static constexpr const char* kSensitivityKey = "sensivityFactor";
    // A mouse turns by its motion: each pixel as much as a drag's pixel in a frame of this length, seconds.
    static constexpr float kMouseFrame = 1.0f / 60.0f;

    // Whether a drag starting at horizontal pixel `x` on a screen `width` wide turns the view; the left
    // third belongs to the stick, except in the gallery and while driving the doll.
    static bool DragStartsLook(float x, int width, bool galleryOrDoll);
    // The pitch after a vertical drag of `delta` (up positive) at `speed` (sensitivity x frame time).
    static float NextPitch(float pitch, float delta, float speed, bool invertY, bool doll);

    Ref<GameObject> itemPosition;  // held item anchor
    Ref<Animation> gameOverAnim;   // the game-over rig's clip player, on the rig
    Vector3 offset;                // camera position inside the game-over rig
    float sensivityValue = 10.0f;
    float bumperDistanceCheck = 2.5f;  // metres behind the doll's eyes
    Ref<GameObject> minZoomPosition;
    Vector3 bumperRayOffset;           // in the doll eyes' local space
    float zoomSpeed = 10.0f;           // per second
    Ref<MiniGameGunBehaviour> minigameGunController;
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
    // A drag turns by its pixels times the sensitivity times the frame time; a mouse (`pc`) by its pixels
    // alone, whatever the frame rate.
    void DoOrbit(float dx, float dy, bool pc);
    void OnFinishOrbit(float dx, float dy) { draging = false; }
    void ChangeCameraSensivity(float v);
    void StartCamera() { canLook = true; }
    void HideIn(FastHide* hide);
    void HideOut(FastHide* hide);
    void OnOpenWindow(const Vector3& pos);
    void OnHideWindow();
    void OnUsedDoll();
    void OnFinishUsingDoll();
    void OnStartShotMinigame();
    void OnFinishShotMinigame();
    void StartGameOverAnimation();
    void StartLookingNun();
    void OnFallInHole();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Store(GameObject& body);
    void DollCamera(GameObject& doll, float dt);
    // The camera at the body's eyes, looking along `forward`.
    void BackToEyes(GameObject* eyes, const Vector3& forward);
    Vector3 lastPos, playerLastDir, lastDirection;
    float lastXEuler = 0, lastYEuler = 0;
};
