/*
 * Turns the advert service's events into game state. Start gives the service its consent flags,
 * initializes it and registers one callback for each advert kind. The Show methods record a
 * placement before asking for an advert, and later events of that kind report or pay by that name.
 * ShowSuccess freezes time and sound through OnAdStarted, and Close or Finish releases them
 * through OnAdClosed, with heldForAd_ pairing the two. The service is looked up again on each
 * call, and without one a request does nothing.
 */
#include "services/MediationManager.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ServicePorts.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "MediationManager";
using AdEvent = AdMediationService::AdEvent;
}  // namespace

AdMediationService* MediationManager::Service() { return ServicePorts::Current().ads; }

void MediationManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void MediationManager::Start() {
    AdMediationService* ads = Service();
    if (!ads) {
        Log::Debug(kLog, "no advert service; no adverts this run");
        return;
    }
    // No stored answer is no consent; the consent window passes a new answer on when it is given.
    ads->SetUserConsent(PlayerPrefs::GetInt(consentKey, 0) == 1);
    // Both privacy flags are given before Initialize, so the service has them from its start.
    ads->SetUnderAgeOfConsent(false);
    ads->Initialize();
    // The callbacks capture a Ref and test it on each event, so an event that arrives when the Ref
    // no longer resolves is dropped.
    Ref<MediationManager> self = this;
    ads->SetInterstitialCallback([self](AdEvent e, const std::string& error) {
        if (self) self->OnInterstitialEvent(e, error);
    });
    ads->SetRewardedVideoCallback([self](AdEvent e, const std::string& error) {
        if (self) self->OnRewardedEvent(e, error);
    });
}

void MediationManager::SetUserConsent(bool consent) {
    if (AdMediationService* ads = Service()) ads->SetUserConsent(consent);
}

bool MediationManager::isInterstitialReady() const {
    AdMediationService* ads = Service();
    return ads && ads->IsInterstitialReady();
}

bool MediationManager::isRewardedReady() const {
    AdMediationService* ads = Service();
    return ads && ads->IsRewardedVideoReady();
}

void MediationManager::ShowInterstitial(const std::string& placement) {
    // Noted before the service call because the events carry no placement of their own: the close
    // report looks it up here.
    lastPlacement = interstitialPlacement_ = placement;
    if (AdMediationService* ads = Service()) ads->ShowInterstitial();
}

void MediationManager::ShowRewardedVideo(const std::string& placement) {
    lastPlacement = rewardedPlacement_ = placement;
    if (AdMediationService* ads = Service()) ads->ShowRewardedVideo();
}

void MediationManager::SetRewardHandler(const std::string& placement, std::function<void()> handler) {
    // Setting a placement again replaces its earlier handler, and an empty function makes the
    // placement pay nothing.
    rewardHandlers_[placement] = std::move(handler);
}

// The stick's finger is lost under an advert: the knob goes back to its centre when one starts and closes.
void MediationManager::CentreStick() {
    if (GameUIController* ui = GameUIController::instance; ui && ui->j) ui->j->Reset();
}

void MediationManager::OnAdStarted() {
    CentreStick();
    Engine* engine = Engine::Instance();
    // Values are saved only by the first start of a hold. A second ShowSuccess before a close
    // would otherwise save the frozen state, scale 0 and sound paused, and closing would leave the
    // game stopped.
    if (!heldForAd_) {
        heldForAd_ = true;
        timeScaleBefore_ = engine->timeScale();
        soundPausedBefore_ = engine->facilities().sound && engine->facilities().sound->listenerPaused();
    }
    if (SoundManager* sound = engine->facilities().sound) sound->SetListenerPaused(true);
    engine->SetTimeScale(0);
}

void MediationManager::OnAdClosed() {
    CentreStick();
    // A paused game stays paused: what was in force before the advert comes back, not 1.
    if (!heldForAd_) return;
    // If both Finish and Close arrive, the first ends the hold and the second returns above. With
    // a scale of 1 before the advert, the start saves 1 and sets 0, Finish brings back 1, and
    // Close then leaves the scale alone.
    heldForAd_ = false;
    Engine* engine = Engine::Instance();
    if (SoundManager* sound = engine->facilities().sound) sound->SetListenerPaused(soundPausedBefore_);
    engine->SetTimeScale(timeScaleBefore_);
}

void MediationManager::OnInterstitialEvent(AdEvent event, const std::string& error) {
    Log::Debug(kLog, "InterstitialAdDelegate:" + std::to_string(static_cast<int>(event)) + "\n" + error);
    switch (event) {
    case AdEvent::Close:
        OnAdClosed();
        if (AnalyticsController* analytics = AnalyticsController::instance)
            analytics->OnCompleteAd("Interstitial", interstitialPlacement_);
        Log::Debug(kLog, "Interstital advertising has been closed.");
        break;
    case AdEvent::Click: Log::Debug(kLog, "Interstital advertising has been clicked."); break;
    case AdEvent::ShowSuccess: OnAdStarted(); break;
    // A failed show takes no hold, so there is none to release.
    case AdEvent::ShowFail: Log::Debug(kLog, "Interstital advertising show failed, the error message:" + error); break;
    default: break;
    }
}

void MediationManager::OnRewardedEvent(AdEvent event, const std::string& error) {
    switch (event) {
    case AdEvent::Close:
        OnAdClosed();
        Log::Debug(kLog, "Reward video advertising has been closed.");
        break;
    // Finish alone pays; a video that is only closed gives no reward. The hold is released before
    // the reward handler runs, so a time scale the handler sets is not overwritten by a later
    // Close.
    case AdEvent::Finish:
        OnAdClosed();
        Log::Debug(kLog, "Reward video advertising has been played finish, give rewards to the player.");
        OnRewardedVideoResult();
        break;
    case AdEvent::Click: Log::Debug(kLog, "Reward video advertising has been clicked."); break;
    case AdEvent::ShowSuccess:
        OnAdStarted();
        Log::Debug(kLog, "Reward video advertising has shown successful.");
        break;
    case AdEvent::ShowFail: Log::Debug(kLog, "Reward video advertising show failed, the error message:" + error); break;
    default: break;
    }
}

void MediationManager::OnRewardedVideoResult() {
    if (AnalyticsController* analytics = AnalyticsController::instance)
        analytics->OnCompleteAd("RewardedVideo", rewardedPlacement_);
    // find adds no entry for a placement nobody registered, and the second test keeps an empty
    // std::function from being called, which would throw.
    auto it = rewardHandlers_.find(rewardedPlacement_);
    if (it != rewardHandlers_.end() && it->second) it->second();
}
