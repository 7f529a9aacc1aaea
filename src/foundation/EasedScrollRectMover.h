#pragma once
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "foundation/TweenSettings.h"

class CanvasGroup;
class ScrollFocusController;
class ScrollRect;

// Eases a focus list to a scroll position in real time (the shop also scrolls while a level is
// paused under it); with blockInputDuringScroll the list takes no presses while it moves.
class EasedScrollRectMover : public Behaviour {
public:
    Ref<ScrollFocusController> scrollController;
    Ref<ScrollRect> scrollRect;
    Ref<CanvasGroup> canvasGroup;
    bool blockInputDuringScroll = true;
    // The easing and its length; the list always eases in real time.
    TweenSettings settings{true, false, EasingTypes::CubicOut, AnimationCurve::EaseInOut(0, 0, 1, 1), 0.3f, true};

    void MoveTo(Vector2 normalisedPosition, std::function<void()> done);
    void Stop();
    bool moving() const { return moving_; }

    void OnDisable() override;

private:
    void Block(bool block);
    bool moving_ = false;
};
