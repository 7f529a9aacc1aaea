#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class Animation;

// The garage lift's alarm: it rings 20 s after the driver nun lies down for her nap and wakes her 3 s
// later, unless the player has cut its cable with the cutter.
class GarageElevatorAlarmBehaviour : public TouchableElement {
public:
    static inline Ref<GarageElevatorAlarmBehaviour> instance;
    static constexpr int kCutter = 20;
    static constexpr float kRingAfter = 20.0f, kWakeAfter = 3.0f;  // s

    // Scene data.
    Ref<Animation> anim;  // "ring", whose event PlaySound sounds the bell
    Ref<GameObject> normalCable, brokenCable;

    bool broken = false;  // the cable is cut, for the rest of the level

    void Initialize() override;
    void OnDestroy() override;
    void ActivateAlarm();
    void DeactivateAlarm();
    void StopAlarm();
    void PlaySound();
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void BreakAlarm();
};
