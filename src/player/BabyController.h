#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "player/MyController.h"

class ExplosiveDollTakeable;

// The remote-driven explosive doll, the second body the player drives. Put down from a hiding place, it
// walks ahead by itself at the speed the interface's countdown gives it, turns with the look and ends by
// its explosion, by a fall of more than 2 m or by the laundry car; control goes back to the hidden child
// 1.5 s later. With the dynamite upgrade it drops a live stick every 5 s, which go off with it.
class BabyController : public MyController {
public:
    static constexpr float kFallSpeed = 8.0f;        // m/s, the doll's only gravity
    static constexpr float kBreakingFall = 2.0f;     // m between two grounded contacts
    static constexpr float kStickEvery = 5.0f;       // s between two dropped sticks
    static constexpr float kTableGrace = 2.0f;       // s the dropped doll passes through the table
    static constexpr float kStartPitch = 20.0f;      // degrees down at the start of a drive
    static constexpr float kStickAbove = 0.5f;       // m above the body, where a dropped stick appears
    static constexpr int kUpgradeItem = 202;         // shop item: the doll drops dynamite

    // Tuning, m/s.
    float dollSpeed = 1.0f;     // the countdown writes it every frame
    float maxDollSpeed = 1.0f;  // at the start of a drive

    // References (scene data).
    Ref<ExplosiveDollTakeable> doll;  // the item the child carried; it lies where the drive ends
    Ref<GameObject> rope;        // optional
    Ref<GameObject> dynamite;    // optional: the stick tied to the ordinary doll
    Ref<Collider> tablePinatas;  // the dropped doll passes through it for a moment
    Ref<GameObject> doll_pro, doll_normal;  // the two looks

    // Run-time state.
    std::vector<Ref<GameObject>> dynamites;  // dropped during this drive

    void OnTouchFire() override;
    void StartControlling() override;
    void StopControlling() override;
    void BlockPlayer() override;

    void Explode();
    // A fall, or the laundry car.
    void OnFallDoll();
    // The interface's countdown reached zero: the music stops and the doll stands, still to be set off.
    void OnCountDownFinished();
    void DismountDoll(bool exploded);
    void EnableCollisionWithTable();
    void DisableCollisionWithTable();

    // Every frame while driven: ahead at dollSpeed and down at the constant fall speed.
    void Update() override;
    // The fall test at every grounded contact.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

    // Whether a height change between two grounded contacts breaks the doll (metres).
    static bool BreaksAt(float change) { return change > kBreakingFall; }

private:
    Routine PutDynamites();
    // A live stick from the dynamite box's template, behind the walking doll.
    void DropStick();
    // The doll item, emptied at the end of a drive.
    void EmptyDollItem();
    void ArmTableCollision();
    float lastHeight = 0.0f;
};
