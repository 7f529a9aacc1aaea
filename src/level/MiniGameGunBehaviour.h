#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "player/GumBallData.h"
#include "player/TouchableElement.h"

// The shooting gallery's gun on its stand: taken, the camera rides it and the shoot button fires gum balls
// of its own, which never run out.
class MiniGameGunBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<MiniGameGunBehaviour> instance;
    static constexpr float kShotImpulse = 5.0f;  // along the muzzle's forward, N s
    static constexpr float kShotLife = 4.0f;     // s

    Ref<GameObject> camPosition;  // where the camera sits on the gun
    Ref<GameObject> shootPoint;
    std::string shootTemplate;    // level template of the gum ball
    std::vector<GumBallData> gumBalls;

    // The player takes the gun; false when the room's door is not barred and the gun stays where it is.
    bool TakeGun();
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void Shoot();
    // The player leaves the gun: his body, his view and his buttons back.
    void Finish();

    void Awake() override;
    void OnDestroy() override;
};
