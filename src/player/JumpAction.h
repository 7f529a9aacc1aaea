#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// A jump point: the standing child leaps from the nearer end to the farther one in an arc.
class JumpAction : public TouchableElement {
public:
    Ref<GameObject> p1, p2;
    float jumpHeight = 1.0f;    // metres above the straight path
    float jumpDuration = 1.0f;  // seconds
    bool fixHeightToPlayer = false;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The farther end from the body under control (p2 on equal distances).
    GameObject* GetNearestPoint() const;
    // The nearer end (p2 on equal distances).
    GameObject* GetCurrentPoint() const;

private:
    Routine OnJump();
};
