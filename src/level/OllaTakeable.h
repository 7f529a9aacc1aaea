#pragma once
#include "player/TakeableObject.h"

class Animation;

// An exploding pot: fire sets it off at once; its detector arms a short fuse (its "start" clip and 0.5 s).
// Its glow shows while it is not in the hand.
class OllaTakeable : public TakeableObject {
public:
    static constexpr float kFuseAfterClip = 0.5f;  // s after the "start" clip

    Ref<Animation> anim;
    Ref<GameObject> particles;

    // The detector's fuse.
    void StartExplode();
    // Timer "Explode", fire, or a chain: as the dynamite's. A pot goes off once.
    void Explode();

    void OnStartFire() override;
    void OnRestoreFromFire() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void Release() override;
    void ReleaseOnDied() override;
    void OnReleaseItem() override;

private:
    bool exploded_ = false;
};
