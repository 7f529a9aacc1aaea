#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class Animation;
class CartelCasetaRotation;
class NavMeshCut;
class OpenCloseBehaviour;
class SewPositionBehaviour;
class Transform;
class WaitingToSewPositionBehaviour;

// The rescue balloon in its hut on the grounds. The blue child lays it out, the children sew its four cloths
// as they come (each finished cloth opens more sewing spots), it inflates, the player fits two gas bottles and
// lights the burner, and six seconds later it takes the children aboard; once the player and the last two
// children are in, the hut closes and the escape begins.
class BalloonBehaviour : public Behaviour {
public:
    static inline InstanceSlot<BalloonBehaviour> instance;

    static constexpr int kChildrenWhoSew = 11;
    static constexpr int kSeatedBeforePlayer = 12;  // children aboard before the player may climb in
    static constexpr int kAboard = 14;              // with the crafter and the blue child: the escape
    static constexpr float kBoardingDelay = 6.0f;   // s from the burner lit to the boarding
    static constexpr int kBottleId = 88888;
    static constexpr float kSignTurn = 10.0f;       // degrees a second of the hut's sign

    // References (scene data).
    Ref<Animation> anim;  // "start", "prepare_1", "prepare_5", "prepare_6", "prepare_7", "idle_fly", "final_cinematic_OK"
    Ref<GameObject> insideBluePosition, insideCrafterPosition;
    std::vector<Ref<GameObject>> insideBalloonPositions;  // the other children's seats, handed out in order
    Ref<NavMeshCut> ballonStartNavMeshCut, ballonPreparingMeshCut, balloonOnFloorNavMeshCut;
    Ref<GameObject> balloonReadyToGoNavMeshCut;
    Ref<GameObject> triggerInsideBalloon;
    Ref<GameObject> globo, bombonas, bombonas2, cuerdas, lights, fire, objetosInterior;
    std::vector<Ref<GameObject>> finishedCloths, sewingCloths;
    Ref<OpenCloseBehaviour> casetaDoor;
    Ref<CartelCasetaRotation> cartel;
    std::vector<Ref<WaitingToSewPositionBehaviour>> waitingPositions;
    std::vector<Ref<SewPositionBehaviour>> sewPositions;
    Ref<GameObject> fireBalloon;
    Ref<GameObject> creditsScrollView;
    Ref<GameObject> parking_startPoint, parking_endPoint, pinkroom_startPoint, pinkroom_endPoint, pinkroom_bedPoint;

    // Run-time state.
    int childsSewed = 0;
    int childsInside = 0;
    int bombonasParts = 0;
    int childInsideCount = 0;
    bool fireEnabled = false;
    bool canSew = false;
    bool startedEnteringChilds = false;
    bool playerInside = false;
    bool balloonReadyToSetFire = false;
    bool balloonInflated = false;

    // The blue child drove the van across the school passage: the hut is cleared and the balloon laid out.
    void PrepareCaseta();
    // The children's requests. A spot handed out is reserved; none when every spot is taken.
    SewPositionBehaviour* GetAvailablePositionToSew();
    WaitingToSewPositionBehaviour* GetAvailablePositionForWaitingToSew();
    void OnPreparedToSew(SewPositionBehaviour* spot);
    void OnCompleteSewing(SewPositionBehaviour* spot);
    void OnArriveChildToSew(SewPositionBehaviour* spot);
    GameObject* GetInsidePosition();
    void OnChildInside();
    // Where a seated child sits: the first child of the basket (the balloon's first child).
    Transform* PassengerAnchor();
    // From the bottle holder.
    void SetBombonas();
    void SetFire();
    // From the boarding trigger.
    void OnPlayerEnter();
    // The balloon's own fire shows its flames, or hides them again.
    virtual void StartBurn();
    virtual void StopBurn();

    // Timers armed by name.
    void OnFinishSewingAllCloths();
    void SetInflated();
    void OnReadyToMount();

    // Events of the escape clip.
    void ShowCredits();
    void NunAppearInParking();
    void NunAppearNearPinkRoom();
    void NunAppearInPPinkRoomBed();

    void Awake() override;
    void Start() override;

private:
    void Unlock(std::initializer_list<size_t> spots);
    void FinishCloth(size_t cloth);
    static void Cut(NavMeshCut* cut, bool on);
};
