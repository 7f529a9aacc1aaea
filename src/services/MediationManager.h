#pragma once
#include <functional>
#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/services/AdMediationService.h"

// The one component that speaks to the advert-mediation service: it sets the service up with the
// player's stored consent, shows interstitials and rewarded videos, holds the game still while one
// is on screen, reports each finished advert to analytics and pays a finished rewarded video to the
// handler of its placement. Persistent; without an advert service it shows nothing.
class MediationManager : public Behaviour {
public:
    static inline InstanceSlot<MediationManager> instance;
    static constexpr const char* consentKey = "gdpr_consent";

    std::string lastPlacement;  // the placement of the last advert asked for, of either kind

    bool isInterstitialReady() const;
    bool isRewardedReady() const;
    void ShowInterstitial(const std::string& placement);
    void ShowRewardedVideo(const std::string& placement);
    // The consent window's answer, passed on as soon as it is given.
    void SetUserConsent(bool consent);

    // Who is paid when a rewarded video of that placement is watched to its end ("hint" by the
    // hints, "freecoins" by the free-coins panel); a placement without a handler pays nothing.
    void SetRewardHandler(const std::string& placement, std::function<void()> handler);

    // On ShowSuccess: the game's time and sound stand still while the advert is up.
    void OnAdStarted();
    // On Close or Finish: the time scale and sound pause in force before the advert come back.
    void OnAdClosed();
    void OnRewardedVideoResult();

    void Awake() override;
    void Start() override;

private:
    static AdMediationService* Service();
    static void CentreStick();
    void OnInterstitialEvent(AdMediationService::AdEvent event, const std::string& error);
    void OnRewardedEvent(AdMediationService::AdEvent event, const std::string& error);

    // What each kind's report names: an interstitial's close reports its own placement even when a
    // rewarded video was asked for meanwhile, and the other way round.
    std::string interstitialPlacement_, rewardedPlacement_;
    std::map<std::string, std::function<void()>> rewardHandlers_;
    bool heldForAd_ = false;
    float timeScaleBefore_ = 1;
    bool soundPausedBefore_ = false;
};
