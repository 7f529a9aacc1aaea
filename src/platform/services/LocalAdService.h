#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/AdPresenter.h"
#include "platform/services/MainThreadQueue.h"

// The advert service of this machine: every advert is the game's own full-screen panel, put up by
// the presenter, so one is ready whenever the service is initialised and no panel is up. Register
// it with the engine (AddSystem): each frame it moves the panel's countdown on and delivers the
// events it owes.
class LocalAdService : public AdMediationService, public EngineSystem {
public:
    // The presenter must outlive the service.
    explicit LocalAdService(AdPresenter& presenter);

    void SetUserConsent(bool consent) override { consent_ = consent; }
    void SetUnderAgeOfConsent(bool underAge) override { underAge_ = underAge; }
    void Initialize() override { initialized_ = true; }
    void SetInterstitialCallback(AdCallback callback) override { interstitial_ = std::move(callback); }
    void SetRewardedVideoCallback(AdCallback callback) override { rewarded_ = std::move(callback); }
    bool IsInterstitialReady() const override { return IsReady(); }
    bool IsRewardedVideoReady() const override { return IsReady(); }
    void ShowInterstitial() override { Show(AdPresenter::AdKind::Interstitial); }
    void ShowRewardedVideo() override { Show(AdPresenter::AdKind::RewardedVideo); }

    void OnFrameBegin(float unscaledDt) override;

    bool initialized() const { return initialized_; }
    bool consent() const { return consent_; }
    bool underAgeOfConsent() const { return underAge_; }

    // Tuning: how long each kind of advert runs before it counts as watched (s, real time).
    float interstitialSeconds = 5;
    float rewardedVideoSeconds = 15;

private:
    bool IsReady() const;
    void Show(AdPresenter::AdKind kind);
    // Delivers the event to the callback of that kind at the next frame.
    void Report(AdPresenter::AdKind kind, AdEvent event, std::string error = {});

    AdPresenter& presenter_;
    AdCallback interstitial_, rewarded_;
    MainThreadQueue queue_;
    bool initialized_ = false, consent_ = false, underAge_ = false;
    bool showing_ = false;
};
