#pragma once
#include "ai/ChildBehaviour.h"

class RoomCodeBehaviour;
class SphereCollider;
class TextLabel;

// The special child on her toilet. She walks toward her bedroom only while the player stays close; left
// alone she stops and screams, and the nun hears it. In the bedroom she shows the code of a room lock. Once
// the escape has started she hides on a second seat and, escorted the same way, goes to the balloon.
class SpecialChildBehaviour : public ChildBehaviour {
public:
    static constexpr float kNoticeRadius = 2.0f;  // m
    static constexpr float kNoticeDelay = 2.0f;   // s before she stands up, or stops
    static constexpr float kNunHush = 30.0f;      // s of silence after the nun was last near

    static inline Ref<SpecialChildBehaviour> instance;

    Ref<SphereCollider> trigger;
    Ref<GameObject> standupVaterPosition, standupEsconditePosition;
    Ref<GameObject> manta_new, manta_old;
    Ref<GameObject> code;
    Ref<TextLabel> codeTxt;
    Ref<RoomCodeBehaviour> roomCode;
    bool canEnterBalloon = false;
    bool waitingToEnterBalloon = false;
    bool revealedCode = false;

    void PlayerNear();
    void PlayerFar();
    void Scream();
    void HideChild();
    void EnterBalloon();

    void Awake() override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

    Routine StandupFromVater();
};
