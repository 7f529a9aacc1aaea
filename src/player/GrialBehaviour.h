#pragma once
#include "player/TakeableObject.h"

// The cup. It hums while it lies in the level and is silent in the hand; it stays upright and falls
// faster than other items.
class GrialBehaviour : public TakeableObject {
public:
    static constexpr const char* kHum = "grial_sound";
    static constexpr float kExtraFall = 0.3f;  // downward force per kg of the body, N/kg
    static constexpr float kUprightTolerance = 1.0f;  // degrees

    bool setRotation = false;  // keep the cup upright; cleared while the chapter hub animates it

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnReleaseItem() override;
    void DeActivateItem() override;
    void ReleaseOnDied() override;

    // Every frame: upright unless the body sleeps.
    void Update() override;
    // Every physics step: the extra fall of a moving body.
    void FixedUpdate() override;

private:
    void Hum();
    static void Silence();
};
