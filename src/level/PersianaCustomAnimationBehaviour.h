#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class Animation;
class BoxCollider;
class NavMeshCut;

// A shutter that rolls up by its own clip when the door it belongs to is touched; touched itself it
// only says how to open it.
class PersianaCustomAnimationBehaviour : public TouchableElement {
public:
    static constexpr float kNoise = 60.0f;          // loudness of the opening
    static constexpr float kColliderDelay = 2.0f;  // s

    Ref<Animation> anim;
    bool opened = false;
    Ref<BoxCollider> col;
    Ref<NavMeshCut> n;
    std::string key_message;
    bool doNoise = false;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    // Once: rolls the shutter up; two seconds later the way through is free.
    void OpenPersiana();
    void DisableCollider();
};
