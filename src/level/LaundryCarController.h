#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

class Animation;
class BaulBehaviour;
class NavMeshCut;
class NunDriverController;

// The laundry van: it waits outside the grounds, drives in on its clip, parks (its navigation cut on) while
// the driver nun works, and drives out again once she sits in; the next visit is 200 s later, or at once
// when the telephone calls it. A player hidden in its trunk leaves with it: the parking escape.
class LaundryCarController : public Behaviour {
public:
    static inline Ref<LaundryCarController> instance;
    static constexpr float kWaitOutside = 200.0f;  // s between a departure and the next arrival

    // Scene data.
    Ref<Animation> anim;  // "enter", "exit", "closeSchool", "openSchool"
    Ref<NunDriverController> driver;
    Ref<NavMeshCut> nmc;                 // the parked van's cut
    Ref<NavMeshCut> carBlockingNavMesh;  // the van parked across the school passage
    Ref<GameObject> backDoorRight, backDoorLeft, driverDoor;
    std::vector<Ref<GameObject>> baskets;       // dirty baskets in the van
    std::vector<Ref<GameObject>> cleanBaskets;  // clean baskets in the van
    Ref<GameObject> lights;
    Ref<GameObject> entranceDoor;  // the grounds' gate, slid along its local z
    Ref<BaulBehaviour> baul;
    std::vector<Ref<GameObject>> carNearTriggers;
    Ref<GameObject> blockNunSightCollider;

    // Run-time state.
    bool doorOpened = false;  // the back doors stand open
    bool movingForward = false, movingBackward = false;
    bool carOnSchool = false;
    float timeToEnterCar = kWaitOutside;  // s
    Vector2 rect;  // the cut's rectangle, saved at start
    bool stopped = false;  // frozen for the rest of the level

    // The telephone: the van comes at once unless it is in the grounds.
    void CallCar();
    void OnArrive();
    void OnLeave();
    void OpenBackDoor();
    void CloseBackDoor();
    void OpenDriverDoor();
    void CloseDriverDoor();
    void StopCar();
    void SetBlockingSchool();
    void OnCloseSchool();
    void OnOpenSchool();
    // Animation events of the van's clips.
    void EnableMovingForward();
    void EnableMovingBackward();
    void DisableMoving();
    void OpenEntranceDoor();
    void CloseEntranceDoor();
    void OnOutsideSchool();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Routine CarEntering();
    Routine CarLeaving();

private:
    Transform* Body() const;  // the van's first child, which the clips drive and the motor follows
    void SetCut(bool on, bool saved);
    void DoorTween(const Ref<GameObject>& door, const Vector3& euler, const char* sound, float delay);
    void FadeMotor(float volume, float seconds);
};
