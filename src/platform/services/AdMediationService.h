#pragma once
#include <functional>
#include <string>

// The advert-mediation service: interstitials the game shows at chosen moments and rewarded videos
// the player asks for. Callbacks come on the main thread, during a frame.
class AdMediationService {
public:
    // The service's own numbering of what happened to the advert on screen.
    enum class AdEvent { Close = 0, Finish = 1, Click = 2, ShowSuccess = 4, ShowFail = 5 };
    // The event and an error text (empty unless ShowFail).
    using AdCallback = std::function<void(AdEvent event, const std::string& error)>;

    virtual ~AdMediationService() = default;

    virtual void SetUserConsent(bool consent) = 0;
    virtual void SetUnderAgeOfConsent(bool underAge) = 0;
    virtual void Initialize() = 0;
    virtual void SetInterstitialCallback(AdCallback callback) = 0;
    virtual void SetRewardedVideoCallback(AdCallback callback) = 0;
    // Cheap: the free-coins panel asks every frame.
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // The outcome arrives through the callback of that kind: ShowSuccess then Close (or, for a
    // rewarded video watched to its end, Finish), or ShowFail alone.
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
};
