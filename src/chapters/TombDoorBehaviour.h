#pragma once
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"
#include "player/TouchableElement.h"

class TombBehaviour;

// A coffin lid: once its tomb is dug out it is lifted and thrown off; every hard knock of it is heard.
class TombDoorBehaviour : public TouchableElement {
public:
    static constexpr float kLift = 0.35f;         // m, straight up
    static constexpr float kLiftSeconds = 0.12f;
    static constexpr float kKnockImpulse = 0.3f;  // impulses at most this loud are silent
    static constexpr float kKnockNoise = 5.0f;

    bool used = false;
    Vector3 originalPosition, euler;
    Vector3 forceVector;
    Ref<TombBehaviour> tomb;
    Ease openAnimType = Ease::OutQuad;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) override;
    // Plays the puzzle's chime when this is the tomb of the ground stone.
    void CheckPuzzleTomb();
    void OnCollisionEnter(const Collision& c) override;
    // Puts the lid back as it was at set-up.
    void Reset();

private:
    void OpenTomb();
};
