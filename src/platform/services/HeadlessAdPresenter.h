#pragma once
#include "platform/services/AdPresenter.h"

// The advert panel without a picture: it counts down on the engine's real-time step and, as a
// viewer who waits for the end, closes itself when the countdown reaches 0. Tests (and a headless
// run) can press the close button or the advert earlier.
class HeadlessAdPresenter : public AdPresenter {
public:
    bool Present(const Panel& panel, Sink sink) override;
    void Tick(float unscaledDt) override;
    bool IsShowing() const override { return showing_; }

    // The close button: watched when the countdown had ended.
    void PressClose();
    // The advert itself.
    void PressAdvert();
    // Seconds of the countdown still to run; 0 when none is showing.
    float remainingSeconds() const { return showing_ ? remaining_ : 0; }

    // Off: the panel waits for PressClose() after its countdown, as a player who looks away would.
    bool closeWhenCountdownEnds = true;

private:
    void Close();

    Sink sink_;
    float remaining_ = 0;
    bool showing_ = false;
};
