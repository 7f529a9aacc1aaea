/*
 * Runs one advert panel at a time as a countdown, from Present through Tick to Close, reporting
 * each step to the sink.
 */
#include "platform/services/HeadlessAdPresenter.h"

bool HeadlessAdPresenter::Present(const Panel& panel, Sink sink) {
    if (showing_) return false;
    sink_ = std::move(sink);
    // A negative countdown becomes 0, which already counts as watched.
    remaining_ = panel.countdownSeconds > 0 ? panel.countdownSeconds : 0;
    showing_ = true;
    if (sink_.shown) sink_.shown();
    return true;
}

void HeadlessAdPresenter::Tick(float unscaledDt) {
    if (!showing_) return;
    if (remaining_ > 0) remaining_ = remaining_ > unscaledDt ? remaining_ - unscaledDt : 0;
    if (remaining_ <= 0 && closeWhenCountdownEnds) Close();
}

void HeadlessAdPresenter::PressClose() {
    if (showing_) Close();
}

void HeadlessAdPresenter::PressAdvert() {
    if (showing_ && sink_.clicked) sink_.clicked();
}

void HeadlessAdPresenter::Close() {
    bool watched = remaining_ <= 0;
    showing_ = false;
    remaining_ = 0;
    // The state is cleared and the sink moved out first, so the closed callback can call Present
    // again.
    Sink sink = std::move(sink_);
    sink_ = {};
    if (sink.closed) sink.closed(watched);
}
