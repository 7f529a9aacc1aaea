/*
 * Shows one advert at a time through the presenter and turns what happens to its panel into events
 * for the callback of that advert kind. Show refuses while a panel is up, otherwise hands the
 * presenter a sink whose functions queue events. OnFrameBegin ticks the panel before it empties
 * the queue, so an event raised by the tick need not wait another frame.
 */
#include "platform/services/LocalAdService.h"

#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "LocalAdService";
}

LocalAdService::LocalAdService(AdPresenter& presenter) : presenter_(presenter) {}

bool LocalAdService::IsReady() const { return initialized_ && !showing_ && !presenter_.IsShowing(); }

void LocalAdService::Show(AdPresenter::AdKind kind) {
    if (!initialized_) return Report(kind, AdEvent::ShowFail, "the advert service is not initialised");
    if (showing_ || presenter_.IsShowing()) return Report(kind, AdEvent::ShowFail, "an advert is already on screen");
    AdPresenter::Panel panel;
    panel.kind = kind;
    panel.countdownSeconds = kind == AdPresenter::AdKind::RewardedVideo ? rewardedVideoSeconds : interstitialSeconds;
    AdPresenter::Sink sink;
    sink.shown = [this, kind] { Report(kind, AdEvent::ShowSuccess); };
    sink.clicked = [this, kind] { Report(kind, AdEvent::Click); };
    sink.closed = [this, kind](bool watched) {
        showing_ = false;
        // Only a rewarded video watched to its end pays; an interstitial simply closes.
        bool finished = watched && kind == AdPresenter::AdKind::RewardedVideo;
        Report(kind, finished ? AdEvent::Finish : AdEvent::Close);
    };
    // Raised before Present, so a close that arrives from inside that call leaves the flag lowered
    // instead of having it raised again afterwards.
    showing_ = true;
    if (!presenter_.Present(panel, std::move(sink))) {
        showing_ = false;
        Report(kind, AdEvent::ShowFail, "no advert panel can be shown now");
    }
}

void LocalAdService::Report(AdPresenter::AdKind kind, AdEvent event, std::string error) {
    if (event == AdEvent::ShowFail) Log::Debug(kLog, "show failed: " + error);
    // The callback is chosen when the task runs, so one registered after the event was raised
    // still receives it.
    queue_.Post([this, kind, event, error = std::move(error)] {
        const AdCallback& callback = kind == AdPresenter::AdKind::RewardedVideo ? rewarded_ : interstitial_;
        if (callback) callback(event, error);
    });
}

void LocalAdService::OnFrameBegin(float unscaledDt) {
    presenter_.Tick(unscaledDt);
    queue_.RunPending();
}
