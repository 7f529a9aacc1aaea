#pragma once
#include <string>
#include <vector>

#include "platform/services/AdMediationService.h"

// The advert service for tests: readiness is set by the test, shows are recorded, and the test
// sends the events the service would (Emit), at the moment it chooses.
class ScriptedAdService : public AdMediationService {
public:
    enum class Kind { Interstitial, RewardedVideo };

    void SetUserConsent(bool consent) override { calls.push_back(consent ? "consent:true" : "consent:false"); }
    void SetUnderAgeOfConsent(bool underAge) override { calls.push_back(underAge ? "underage:true" : "underage:false"); }
    void Initialize() override { calls.push_back("initialize"); }
    void SetInterstitialCallback(AdCallback callback) override {
        calls.push_back("interstitial callback");
        interstitial = std::move(callback);
    }
    void SetRewardedVideoCallback(AdCallback callback) override {
        calls.push_back("rewarded callback");
        rewarded = std::move(callback);
    }
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    void ShowInterstitial() override { shows.push_back(Kind::Interstitial); }
    void ShowRewardedVideo() override { shows.push_back(Kind::RewardedVideo); }

    // Delivers an event to the callback of that kind, as the service would on the main thread.
    void Emit(Kind kind, AdEvent event, const std::string& error = {}) {
        const AdCallback& callback = kind == Kind::RewardedVideo ? rewarded : interstitial;
        if (callback) callback(event, error);
    }

    bool interstitialReady = true;
    bool rewardedReady = true;
    std::vector<std::string> calls;  // set-up calls in order
    std::vector<Kind> shows;
    AdCallback interstitial, rewarded;
};
