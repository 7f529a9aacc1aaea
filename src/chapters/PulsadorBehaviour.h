#pragma once
#include <optional>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

class Animation;

// The labyrinth's button, in the chapter of the labyrinth (chapter 5, completed or playing): it raises the
// labyrinth's gates for timeToClose seconds, then lets them sink again; the player who reaches the end in
// time (FinishLabyrinthTrigger) opens the final gate for good. Each gate carries a navigation cut that
// blocks the nuns' paths while it is down.
class PulsadorBehaviour : public TouchableElement {
public:
    static constexpr int kChapter = 5;
    static constexpr float kGateRise = 1.8f;        // m
    static constexpr float kOpenSeconds = 1.2f;     // a gate's rise
    static constexpr float kCloseSeconds = 5.0f;    // a gate's fall
    static constexpr float kFinalSeconds = 4.0f;    // the final gate's rise
    static constexpr float kReuseDelay = 4.0f;      // s from the closing until the button works again
    static constexpr float kLoopDelay = 0.5f;       // s from the start sound to its loop
    static constexpr float kPressedY = 0.0f, kRestY = 0.12f;  // the button's local Y, m

    // Tuning (scene data).
    Ref<Animation> anim;
    std::vector<Ref<GameObject>> verjas;          // gates that open and close
    std::vector<Ref<GameObject>> verjasOnlyOpen;  // gates that open once, on the first use, and vanish
    Ref<GameObject> verjaFinal;
    std::optional<AnimationCurve> openGate, closeGate;
    float timeToClose = 20.0f;  // s the gates stay up

    // Run-time state.
    bool verjaFinalOpened = false;
    Vector3 rect;  // the navigation cut of a closed gate (x, y)
    bool closing = false;
    bool firstUse = true;

    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void Open();
    // Also the timer "Close".
    void Close();
    // Timer "CanUseAgain".
    void CanUseAgain();
    // The player reached the labyrinth's end.
    void FinishNow();

private:
    void Press();
    void Raise(GameObject& gate);
    static void SetCut(GameObject& gate, float x, float y);
};
