#pragma once
#include <string>
#include <vector>

#include "ai/RagDollElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavAgent.h"

class Animation;
class BaulBehaviour;
class CharacterController;
class GarageDoorButtonBehaviour;
class LaundryCarController;
class OpenCloseBehaviour;
struct ControllerColliderHit;

// The driver nun: she comes with the laundry van, carries its dirty baskets to the garage lift, naps on her
// chair until the lift's alarm wakes her, brings the clean baskets back and drives away. She never hunts:
// when she sees the player she runs back to the van and leaves sounding the horn. Fire sends her running
// for the parking, where she dies; a blast throws her as a ragdoll. Her life with the van and her senses
// are in NunDriverController.cpp, her work at each of her spots in NunDriverWork.cpp.
class NunDriverController : public NavAgent {
public:
    enum class NunDriverState { NONE = 0, IDLE = 1, RUNNING = 2, CHANGE_TARGET = 3, GUM = 4, DEAD = 5 };

    static inline Ref<NunDriverController> instance;

    static constexpr float kWalkSpeed = 1.4f, kRunSpeed = 2.2f;  // m/s
    static constexpr float kFloorPenalty = 2.0f;  // her floor-aware distances, m
    static constexpr float kAtHome = 0.5f;        // closer than this she works at her destination, m
    static constexpr float kOpenDriverDoor = 1.2f;  // the van's driver door opens for her closer than this, m
    static constexpr float kBlastReach = 2.0f;    // m
    static constexpr float kDieAfterFire = 5.0f;  // s
    // The lift door's local height, open and shut (m), and its moves (s).
    static constexpr float kLiftOpen = -1.385f, kLiftShut = -0.16f;

    // Scene data.
    Ref<Animation> anim;
    int layersToCheckWay = 0;
    int layersToCheckSeePlayer = 0;
    int layersToCheckDoors = 0;
    Ref<GameObject> laundryPosition, carDoorPosition, carBackPosition, sleepPosition, carParent, parkingPosition;
    Ref<LaundryCarController> car;
    Ref<BaulBehaviour> baul;
    Ref<GameObject> cesta;  // the basket in her hands
    Ref<GarageDoorButtonBehaviour> gdoorBehaviourExterior, gdoorBehaviourInterior;
    Ref<GameObject> elevatorDoor;  // the lift's door, moved along its local height
    Ref<GameObject> dirtyClothWearing, cleanClothWearing, nunClothWearing;  // her basket's load
    Ref<GameObject> fireBody;  // flames on her body
    std::vector<RagDollElement> ragdollJoints;

    // Run-time state.
    NunDriverState state = NunDriverState::NONE;
    int dirtyBaskets = 3;  // dirty baskets (or clothes packs on the clothes trip) still to carry up
    int cleanBaskets = 3;  // clean baskets still waiting at the lift
    Ref<GameObject> currentHome;  // her destination: one of her spots or a garage door button
    Ref<GameObject> lastHome;     // where to go back to after a garage button
    bool isWayHome = false;       // the background way check found a way to currentHome
    bool burning = false;
    bool elevatorOpened = true;
    bool takingDirtyClothes = false;  // the trip with the trunk's nun clothes
    bool wearingBasket = false;
    bool seePlayer = false;  // she saw the player (or burns) since the van last came
    Ref<OpenCloseBehaviour> lastDoor;
    bool openingDoor = false;
    bool sleeping = false;

    // Called by the van, the fire, the blasts and the lift's alarm.
    void OnArrive();
    void OnExplode(const Vector3& point);
    // Flames touched her (the fire model's emitter): she runs for the parking, screams and dies 5 s later.
    virtual void OnBurnt();
    void WakeUp();
    void OnHearNoise();
    bool inCar() const { return inCar_; }
    // Seconds the alarm waits before it wakes her: the timer the alarm arms on her by name.
    static constexpr const char* kWakeUpTimer = "WakeUp";

    // Her own operations.
    void TryToSetTargetPosition(const Vector3& point);
    bool IsWay(const Vector3& from, const Vector3& to) const;
    bool IsWayInDirection(const NavPath& path) const;
    float GetDistanceBetween(const Vector3& from, const Vector3& to) const;
    void CheckCanSeePlayer();
    bool IsInFOV() const;
    void OnSeenPlayer();
    void CheckDoorInNextNodes();
    void TakeCar();
    void StartRagDoll(const Vector3& point);
    void DieByFire();
    void QuitFire();
    void UpdateRagDollInfo();
    void OnPathToHomeComplete(const NavPath& path);
    std::string GetWalkWithBasketAnimation() const { return takingDirtyClothes ? "walk_dirty" : "walk_basket"; }
    std::string GetIdleWithBasketAnimation() const { return takingDirtyClothes ? "idle_dirty" : "idle_basket"; }
    // Her feet: the bottom of her capsule.
    Vector3 Feet() const { return feetPosition(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    // Routines, each started by its name.
    Routine ExitFromCar();
    Routine EnterToCar();
    Routine DoingIA();
    Routine IA();
    Routine CheckPathToHome();
    Routine OpeningDoor();

protected:
    void OnPathComplete(const NavPath& path) override;
    void OnTargetReached() override;

private:
    // Her clips: plain idle, random idle, basket idle and walk (cross-faded unless already playing).
    void CrossFadeUnlessPlaying(const std::string& clip, float fade = 0.3f);
    void PlainIdle();
    void RandomIdle();
    void BasketIdle();
    void BasketWalk();
    void Show(const Ref<GameObject>& o, bool on) const;
    void HideLoad();
    bool OnPlayersFloor() const;
    void Scream();
    void ParentToSeat();
    void StopAllHerRoutines();
    void MoveLiftDoor(float localY, float seconds);
    void SendHome(const Ref<GameObject>& spot);
    // The work at the destination she stands at, by destination.
    Routine WorkAtLaundry();
    Routine WorkAtChair();
    Routine WorkAtCarBack(bool* passEnds);
    Routine TurnTo(const Ref<GameObject>& spot, float seconds);

    bool inCar_ = false;
    bool pathToHomePending_ = false;
    Ref<CharacterController> controller_;
};
