#pragma once
#include <functional>

// Puts a full-screen advert panel up for the local advert service: a countdown and a close button.
// The screens implement it with a drawn panel; HeadlessAdPresenter runs the same panel without a
// picture. The presenter reports back through the Sink it was given, on the main thread.
class AdPresenter {
public:
    enum class AdKind { Interstitial, RewardedVideo };

    struct Panel {
        AdKind kind = AdKind::Interstitial;
        float countdownSeconds = 5;  // s of real time until the advert counts as watched
    };

    struct Sink {
        std::function<void()> shown;    // the panel is on screen
        std::function<void()> clicked;  // the player pressed the advert itself
        // The panel has gone; watched is true when the countdown had reached 0.
        std::function<void(bool watched)> closed;
    };

    virtual ~AdPresenter() = default;
    // False when no panel can be shown now (nothing reported then). Otherwise the sink hears shown,
    // and later closed exactly once.
    virtual bool Present(const Panel& panel, Sink sink) = 0;
    // Every frame, with the real (unscaled) step: the game's time stands still while an advert is up.
    virtual void Tick(float unscaledDt) {}
    virtual bool IsShowing() const = 0;
};
