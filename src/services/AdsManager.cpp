#include "services/AdsManager.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebRequest.h"
#include "platform/web/UrlPath.h"

namespace {
constexpr const char* kLog = "AdsManager";
// The keys of the lookup reply that the game keeps; the rest of the reply is not stored.
constexpr const char* kKeptKeys[] = {"country_name", "country_code2", "continent_code", "continent_name"};
}  // namespace

void AdsManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() { CheckCountry(); }

void AdsManager::OnBackToMenu() {
    Log::Debug(kLog, "back to menu");
    CheckCountry();
}

void AdsManager::CheckCountry() {
    if (!PlayerPrefs::HasKey(countryKey)) OnCountryIsNotInitialized();
    else if (country.empty()) UpdateCountry(false);
}

void AdsManager::OnCountryIsNotInitialized() {
    if (!Reachability::IsInternetReachable()) return;
    StartCoroutine("UpdateConnection", UpdateConnection());
}

Routine AdsManager::UpdateConnection() {
    // Named first: GCC 12 destroys a temporary handle in a co_await operand twice.
    RoutineHandle lookup = StartCoroutine("GetCountryCode", GetCountryCode());
    co_await lookup;
    if (!country.empty()) UpdateCountry(true);
}

void AdsManager::UpdateCountry(bool) {
    country = PlayerPrefs::GetString(countryKey);
    countryCode = GetCountryCodeFromPrefs();
}

Routine AdsManager::GetCountryCode() {
    const HostSettings& settings = HostSettings::Current();
    if (settings.geoUrl.empty()) {
        Log::Debug(kLog, "no country-lookup service is set; no lookup");
        co_return;
    }
    auto request = WebRequest::Get(settings.geoUrl + "/ipgeo?apiKey=" + UrlPath::Segment(settings.geoKey));
    // The key is a secret: the log shows the address without it.
    request->SetLogPath(settings.geoUrl + "/ipgeo?apiKey=***");
    request->Send();
    co_await request;
    if (!request->error().empty()) {
        Log::Debug(kLog, "country lookup failed: " + request->error());
        co_return;
    }
    JsonValue reply = JsonReader::Parse(request->text());
    if (!reply.IsObject()) {
        Log::Debug(kLog, "country lookup reply is not a JSON object; nothing stored");
        co_return;
    }
    JsonWriter kept;
    kept.BeginObject();
    for (const char* key : kKeptKeys)
        if (reply.Has(key)) kept.Key(key).String(reply.GetString(key));
    kept.EndObject();
    country = reply.GetString("country_name");
    PlayerPrefs::SetString(countryKey, country);
    PlayerPrefs::SetString(ipLocationKey, kept.ToString());
    countryCode = reply.GetString("country_code2");
}

std::string AdsManager::StoredLocationValue(std::string_view key) {
    if (!PlayerPrefs::HasKey(ipLocationKey)) return {};
    return JsonReader::Parse(PlayerPrefs::GetString(ipLocationKey)).GetString(key);
}

std::string AdsManager::GetCountryCodeFromPrefs() { return StoredLocationValue("country_code2"); }

std::string AdsManager::GetContinentCodeFromPrefs() { return StoredLocationValue("continent_code"); }
