/*
 * Moves a focus list with a tween that runs a linear progress from 0 to 1, while the easing is
 * applied to the position itself. A new move, a disable or an explicit Stop ends the current one
 * and gives input back.
 */
#include "foundation/EasedScrollRectMover.h"

#include "foundation/EasingFunctions.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "foundation/ScrollFocusController.h"

void EasedScrollRectMover::MoveTo(Vector2 target, std::function<void()> done) {
    Stop();
    // Without a list nothing moves and done is not called.
    if (!scrollController) return;
    moving_ = true;
    Block(true);
    Ref<EasedScrollRectMover> self = this;
    Ref<ScrollFocusController> list = scrollController;
    Vector2 from = list->normalizedPosition;
    EasingFunctions::EasingFunction ease = settings.useCustomCurve
                                               ? EasingFunctions::AnimationCurveFunction(settings.animationCurve)
                                               : EasingFunctions::Function(settings.easing);
    // Shared by the tween's getter and setter, so the progress outlives this call.
    auto t = std::make_shared<float>(0.0f);
    Tweens::To([t] { return *t; },
               [t, list, from, target, ease](float v) {
                   *t = v;
                   // With CubicOut, a progress of 0.5 puts the list 0.875 of the way to the
                   // target.
                   if (list) list->SetScrollPosition(from + (target - from) * ease(0, 1, v));
               },
               1.0f, settings.animationLength)
        ->SetEase(Ease::Linear)
        ->SetUpdate(true)
        ->SetTarget(this)
        ->OnComplete([self, done = std::move(done)] {
            if (!self) return;
            // The mover is released before done runs, so done can start another move.
            self->moving_ = false;
            self->Block(false);
            if (done) done();
        });
}

void EasedScrollRectMover::Stop() {
    Tweens::Kill(this);
    moving_ = false;
    Block(false);
}

void EasedScrollRectMover::OnDisable() { Stop(); }

void EasedScrollRectMover::Block(bool block) {
    if (blockInputDuringScroll && canvasGroup) canvasGroup->blocksRaycasts = !block;
}
