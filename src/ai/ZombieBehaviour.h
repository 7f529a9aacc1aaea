#pragma once
#include "ai/NunCosmeticEffect.h"
#include "platform/core/Behaviour.h"

class LadderBehaviour;
class Transform;

// The hunting nun. Only what the player's code reads of her so far: her state, what she sees of the
// player, the attack lock and the ladder and chase-music hooks; her state machine, senses and
// movement fill this in.
class ZombieBehaviour : public Behaviour {
public:
    enum class NunState {
        NONE = 0, IDLE = 1, LOOKING_AROUND = 2, SEEN_PLAYER = 3, FOLLOWING_PLAYER = 4, GO_TO_HIDE = 5,
        GO_TO_PRAY = 6, PRAYING = 7, FOLLOWING_LAST_SEEN_POSITION = 8, FOLLOWING_LAST_HEARD_POSITION = 9,
        RANDOM_WAY = 10, ATTACK = 11, HEAR_NOISE = 12, DEAD = 13, LOOKING_DOLL = 14, ON_DIZZY = 15,
        ON_GUM_FEET = 16, OPEN_GARAGE = 17,
    };

    NunState state = NunState::NONE;
    SpecialBehaviour specialBehaviour = SpecialBehaviour::NONE;
    bool cantAttack = false;
    // Her senses' latest answers about the player (written by her decision tick).
    bool canSeePlayer = false;
    bool inPlayersFov = false;
    float lastTimeSeenPlayer = -1000.0f;  // game time, seconds

    // Ends the chase music if it plays.
    void FinishPersecutionMusic() {}
    void OnEnterLadder(LadderBehaviour* ladder) {}
    void OnEndLadder(LadderBehaviour* ladder) {}

    void Awake() override;
    void OnDestroy() override;
};
