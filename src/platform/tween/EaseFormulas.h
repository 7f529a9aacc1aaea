#pragma once
#include "platform/tween/Ease.h"

// The easing curves, written once: the tweens and the game's easing functions both evaluate them here.
// Elastic uses amplitude 1, period 0.4 and shift 0.1; Back overshoots with s = 1.70158 (2.5949094 in
// the in-out form).
struct EaseFormulas {
    // The eased fraction at progress t; t is clamped to [0, 1], and every curve gives exactly 0 at
    // t = 0 and exactly 1 at t = 1. Between them Back and Elastic leave [0, 1].
    static float Evaluate(Ease ease, float t);
    // Bounce's out curve on t in [0, 1], the piece the other two bounce forms are built from.
    static float BounceOut(float t);
};
