#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent advert pacing of the configuration scene: when an interstitial may show (a pacing
// clock on the game's scaled time, the start-up advert, the forced adverts of ghost mode), the
// remove-ads state, and the player's country, looked up once per install from the IP-geolocation
// service and kept in the preferences (the game server gets its codes at login).
class AdsManager : public Behaviour {
public:
    static inline InstanceSlot<AdsManager> instance;
    static constexpr const char* countryKey = "country";
    static constexpr const char* ipLocationKey = "iplocation";
    static constexpr const char* removeAdsKey = "remove_ads";
    static constexpr int minAdTime = 60;  // s of game clock between paced interstitials
    static constexpr int plusTime = 15;   // s added after an advert shown on time

    // What the ghost-mode cycle reads of the level's screens; each is set by its component when
    // it exists, and an empty one reads "no".
    struct LevelState {
        std::function<bool()> cinematicPlaying;  // a cut-scene holds the player
        std::function<bool()> minigameRunning;   // the player holds the gallery gun
        std::function<bool()> messageLineBusy;   // the message box is showing something
        std::function<void(const std::string& term, float seconds)> showMessage;
    };
    static inline LevelState level;

    float nextAdTime = 0;            // s of game clock: the earliest a paced interstitial may show
    int ghostModeSecondsForAd = 120;  // s between forced ghost-mode adverts
    std::string country;      // country name from the location lookup; empty until known
    std::string countryCode;  // two-letter code of the last lookup

    // An interstitial can be shown: the consent question is answered and the service holds one.
    bool isAdReady(const std::string& id) const;
    bool isRewardedAdReady(const std::string& id) const;
    // A paced interstitial: shown only when due, ready, and the run is not lost.
    void CheckAd(const std::string& placement);
    void ShowAd(const std::string& placement);
    // Back from the game to the main menu.
    void OnBackToMenu();
    // The nun starts a ghost-mode match.
    void OnStartGhostMode();
    // The remove-ads purchase was granted.
    void OnPayRemoveAds();
    // The in-game interface asks before the day text; adverts need no preparing here.
    void FetchAd() {}

    // No stored country: look it up; a stored one not yet loaded: load it.
    void CheckCountry();
    // Starts the lookup ("UpdateConnection") when the internet can be reached.
    void OnCountryIsNotInitialized();
    // Copies the stored country into the fields.
    void UpdateCountry(bool isNew);
    // "country_code2" and "continent_code" of the stored lookup; empty when none is stored.
    static std::string GetCountryCodeFromPrefs();
    static std::string GetContinentCodeFromPrefs();

    void Awake() override;
    void Start() override;

    // The lookup, then the fields; started by name.
    Routine UpdateConnection();
    // One lookup, started by name "GetCountryCode" (also by the game server client before a login).
    // Ends without storing anything when it fails; no retry inside.
    Routine GetCountryCode();
    // Tries every 0.1 s while a menu scene is active, until one start-up advert is shown.
    Routine ShowStartUpAdvertisement();
    // The forced adverts of a ghost-mode match, about every ghostModeSecondsForAd.
    Routine GhostModeAds();

private:
    static std::string StoredLocationValue(std::string_view key);
    // Moves the pacing clock past an advert shown now.
    void MoveNextAdTime();
    // A cut-scene plays or the gallery runs.
    static bool LevelHoldsAdverts();
    static bool RunEnded();
};
