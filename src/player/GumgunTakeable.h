#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/GumBallData.h"
#include "player/TakeableObject.h"

class ShootBehaviour;

// The gum gun (id 333): fires the gum balls loaded in its magazine, one ball a shot, as real projectiles
// that glue the nun, the rat or a chicken. Charged while some ball is unused; a recharge reloads them all.
// While held it offers the shoot button when charged, the shared recharge button when empty.
class GumgunTakeable : public TakeableObject {
public:
    static constexpr float kShotImpulse = 5.0f;   // along the muzzle's forward, N s
    static constexpr float kShotLife = 4.0f;      // s a projectile lives at most
    static constexpr float kShotVolume = 0.6f;

    // Scene data.
    std::string shootTemplate;  // level template of the projectile (ShootBehaviour, shape, body, box collider)
    Ref<GameObject> shootPoint;
    Ref<GameObject> shootPoint2;  // optional: every shot then fires two balls
    std::vector<GumBallData> gumBalls;
    bool dev = false;  // shots use up no balls
    Ref<GameObject> ammunitionGraphics;
    bool hasAmmunition = true;
    std::vector<Ref<GameObject>> gumBallObjects;  // the magazine's balls as the level lists them

    // The shoot button (not in gallery mode, item 333 in the hand).
    void Shoot();
    void ChargeAmmnunitionWithVideo();
    void ChargeAmmnunitionByChilds();
    // The last ball was fired.
    void WastedAmmunition();
    // The projectiles of the last shot (two with a second muzzle), while they live.
    const std::vector<Ref<ShootBehaviour>>& lastShots() const { return lastShots_; }

    void Awake() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnEnterHide() override;
    void OnExitHide() override;
    void OnReleaseItem() override;
    void Release() override;
    void ReleaseOnDied() override;

private:
    void ShootFromShootPoint();
    ShootBehaviour* Fire(const GameObject& muzzle, const GumBallData& ball);
    void Reload();
    // The shoot button when charged, else the recharge button.
    void ShowOwnButton();
    static void HideButtons();

    std::vector<Ref<ShootBehaviour>> lastShots_;
};
