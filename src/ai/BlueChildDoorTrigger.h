#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/animation/AnimationCurve.h"

// The blue child's hut window: the player coming up to it slides the pane open; with the mask on and the
// driver nun out of the way the blue child opens his hut, otherwise he coughs a warning (or says nothing to
// an unmasked player) and the pane slides shut again.
class BlueChildDoorTrigger : public Behaviour {
public:
    static constexpr float kOpenTime = 0.5f, kCloseTime = 0.25f, kHold = 0.35f;  // s

    Ref<GameObject> window;   // the sliding pane
    float openedHeight = 0;   // the pane's local height when open, m
    float closedHeight = 0;   // read from the pane at start
    AnimationCurve openCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve closeCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool checking = false;

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

    Routine CheckingPlayer();
};
