#pragma once
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The persistent advert service of the configuration scene. So far the operations the scene flow
// calls and the country lookup: the player's country is looked up once per install from the
// IP-geolocation service and kept in the preferences; the game server gets its codes at login.
// Pacing and mediation arrive with the platform services.
class AdsManager : public Behaviour {
public:
    static inline InstanceSlot<AdsManager> instance;
    static constexpr const char* countryKey = "country";
    static constexpr const char* ipLocationKey = "iplocation";

    std::string country;      // country name from the location lookup; empty until known
    std::string countryCode;  // two-letter code of the last lookup

    // Back from the game to the main menu.
    void OnBackToMenu();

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

private:
    static std::string StoredLocationValue(std::string_view key);
};
