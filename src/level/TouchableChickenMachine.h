#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

class Animation;
class ChickenBehaviour;

// The gallery's machine (id 3100): it runs while a chicken sits in it with food; the chicken pecks its button.
// Each game uses the food up.
class TouchableChickenMachine : public TouchableElement {
public:
    static inline InstanceSlot<TouchableChickenMachine> instance;
    static constexpr int kChicken = 710, kFood = 711;
    static constexpr const char* kClip = "run";

    Ref<GameObject> chickenPosition;  // where the chicken sits
    Ref<Animation> anim;
    Ref<GameObject> food;             // the food in the machine
    Ref<GameObject> button;           // the push button

    bool hasChicken = false, hasFood = false;
    bool foodUsed = false;   // food has been put in at least once
    bool usedVideo = false;  // the current food was bought
    Ref<ChickenBehaviour> currentChicken;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // Food goes in (bought: `withVideo`).
    void OnPutFood(bool withVideo);
    void CheckHasFood();
    void OnFinishFood();
    void DisableMachine();
    // The chicken left the machine.
    void QuitChicken();
    void OnClickButtonManually();
    // The chicken's peck at the button (its clip's event).
    void ChickenClickButton();

    void OnDestroy() override;

private:
    Vector3 buttonRest_;
};
