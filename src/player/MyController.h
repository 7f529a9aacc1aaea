#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerRagDollBehaviour.h"

class HiddenElement;
class OpenCloseBehaviour;
class PlayerMovement;
class TakeableObject;
class Text;
class TouchableElement;

// A body the player drives: the child or the remote-driven doll. It holds what the rest of the game reads
// about the player (the element in front, the held item, posture, hidden, blocked, dead) and runs the
// player's logic tick, DoUpdate every 0.05 s from 0.05 s after the body starts.
class MyController : public Behaviour {
public:
    static constexpr float kTickSeconds = 0.05f;
    static constexpr float kHeartbeatGap = 60.0f;  // seconds between two heartbeat cues

    // References (scene data).
    Ref<PlayerMovement> movement;
    int touchableLayer = 0;  // layer mask of the interaction ray
    Ref<Text> touchingItemNameTxt;
    Ref<Text> actionNameTxt;
    Ref<GameObject> eyesTrans;
    Ref<GameObject> objectPosition;  // hand anchor
    Ref<GameObject> feetPosition;
    Ref<GameObject> cam;             // camera holder
    Ref<CharacterController> controller;
    Ref<GameObject> playerStartPosition;
    Ref<OpenCloseBehaviour> startRoomDoor;
    std::string normal = "normal", hidden = "hidden";  // mixer snapshots
    int techo = 0;          // ceiling layers: stand-up test, release free-space test, low-ceiling throw
    int elevatorLayer = 0;  // the lift cage, for throws into it

    // Run-time state.
    Ref<TouchableElement> current;  // stays set after the element leaves the view
    Ref<TakeableObject> objectOnHand;
    bool hasTouchableInFront = false;
    bool hasObjectOnHand = false;
    bool canCheckAction = true;
    bool standup = true;
    bool isHidden = false;
    Ref<HiddenElement> currentHide;
    float lastVelocity = 0.0f;  // capsule speed at the last tick, m/s
    bool dead = false;
    int hiddenTimes = 0;
    float lastTimeSeenBetween = -1000.0f;
    bool jumpActionEnabled = false;
    float fireCOllisionAmount = 0.0f;
    int seenByNunTimes = 0;
    bool blocked = false;

    virtual void Initialize() {}
    virtual void StopRoutines() {}
    virtual void OnTouchFire() {}
    virtual void OnLeaveFire() {}
    virtual void BackToControlling() {}
    virtual void StartControlling() {}
    virtual void StopControlling() {}
    // The logic tick; here the heartbeat cue.
    virtual void DoUpdate();
    virtual void UpdateStandUp() {}
    virtual void UpdateStandUp(bool set) {}
    virtual void BlockPlayer() {}

    // Makes the body hidden (the hiding places set currentHide).
    void IsHidden();
    // The common part of leaving a hiding place; the caller clears isHidden and currentHide.
    void LeaveHide();
    void TakeItem(TakeableObject* obj);
    // Nothing above blocks standing up.
    bool CanStandup() const;
    void OnStartWalking();
    void IsWalking();
    void OnStopWalking();
    // Armed by name 0.5 s after the action button was pressed; on the gallery gun the check stays off.
    void CanCheckAction();
    // Dies by fire (flames or a blast): the camera bob and the look stop, the body is frozen and the
    // death is played.
    void DieInFire();
    // Dies the same way by what `how` names (the tube, the van).
    void DieBy(PlayerRagDollBehaviour::DieType how);
    void StartMessage();
    // The capsule's speed now, m/s.
    float CapsuleSpeed() const;
    bool Holds() const;

    void Awake() override;
    void Start() override;

protected:
    // The held item's presentation: its rotation or forward axis from the view.
    void AimHeldItem(TakeableObject& item) const;
    // The held item follows the view (every frame, the child only).
    void FollowView(TakeableObject& item) const;
    // While hidden: a breath every 1.5 to 2 s.
    Routine Breathing();

private:
    Routine DoingUpdate();
};
