#pragma once
#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class TakeableObject;

// The hole in the secretary's roof: pushed open with the broom in a short scene, it lets the cookie box
// fall. The nun catching the child during the scene leaves the broom lying and the hole shut for good.
class RoofHoleBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<RoofHoleBehaviour> instance;
    static constexpr int kBroom = 996;

    // Scene data.
    AnimationCurve rotationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<GameObject> cookiesBox;
    Ref<TakeableObject> broom;  // with the clip "use_broom"

    bool inCinematic = false;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The nun caught the child during the scene.
    void DieDuringCinematic();

    Routine UseBroom();

    void OnDestroy() override;
};
