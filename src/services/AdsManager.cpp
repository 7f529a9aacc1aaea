/*
 * Decides when an interstitial may show, and finds and remembers the player's country. Awake and
 * Start set the pacing clock, the remove-ads state, the start-up advert and the first country
 * check going. Paced requests pass through CheckAd, which tests the clock; the start-up and
 * ghost-mode routines do not test it. These paths ask isAdReady before they call ShowAd, which
 * tests neither consent nor readiness itself. The country lookup runs as one routine inside
 * another, and once its result is in the preferences no new lookup is started from CheckCountry.
 */
#include "services/AdsManager.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/core/StaticState.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebRequest.h"
#include "platform/web/UrlPath.h"
#include "foundation/VariablesGlobales.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/GameUIController.h"
#include "screens/MenuManager.h"
#include "screens/PauseController.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "services/IAPHelperWindow.h"
#include "services/MediationManager.h"

namespace {
constexpr const char* kLog = "AdsManager";
// The keys of the lookup reply that the game keeps; the rest of the reply is not stored.
constexpr const char* kKeptKeys[] = {"country_name", "country_code2", "continent_code", "continent_name"};
// Scenes up to the play menu (logo, configuration, main menu, play menu) may show the start-up advert.
constexpr int kLastMenuScene = 3;
// The registered reset puts an empty LevelState in place of the old one, so no callback of a
// former level stays in the static field.
const bool kLevelStateReset = StaticState::Register([] { AdsManager::level = {}; });

float GameClock() { return static_cast<float>(Engine::Instance()->time()); }
// Calling an empty std::function throws, so it is tested first and an unset callback reads as
// false.
bool Reads(const std::function<bool()>& f) { return f && f(); }
}  // namespace

void AdsManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    // The presence of the key alone means bought; its value is not read.
    VariablesGlobales::SetRemoveAdsBought(PlayerPrefs::HasKey(removeAdsKey));
    VariablesGlobales::adsEnabled = !VariablesGlobales::removeAdsBought();
    // The first paced interstitial is due 60 s of game clock after this point.
    nextAdTime = GameClock() + minAdTime;
}

void AdsManager::Start() {
    CheckCountry();
    if (!VariablesGlobales::removeAdsBought()) StartCoroutine("ShowStartUpAdvertisement", ShowStartUpAdvertisement());
}

bool AdsManager::isAdReady(const std::string&) const {
    // The consent window comes first and alone: no interstitial goes over it or before its answer.
    if (!GDPRWindowController::Answered()) return false;
    MediationManager* mediation = MediationManager::instance;
    return mediation && mediation->isInterstitialReady();
}

bool AdsManager::isRewardedAdReady(const std::string&) const {
    MediationManager* mediation = MediationManager::instance;
    return mediation && mediation->isRewardedReady();
}

void AdsManager::ShowAd(const std::string& placement) {
    // Tests only that the mediation exists, so callers check readiness and pacing first.
    if (MediationManager* mediation = MediationManager::instance) mediation->ShowInterstitial(placement);
}

void AdsManager::MoveNextAdTime() {
    float now = GameClock();
    // Negative when a forced ghost-mode advert comes before the paced one was due; that counts as
    // on time. Example: due at 100 and shown at 110 gives 110 + 75 = 185, but shown at 140 it is
    // 40 s late and gives 140 + 60 = 200.
    float late = now - nextAdTime;  // how long the advert was already due
    nextAdTime = now + (late > 30.0f ? minAdTime : minAdTime + plusTime);
}

void AdsManager::CheckAd(const std::string& placement) {
    if (VariablesGlobales::removeAdsBought()) return;
    if (GameClock() < nextAdTime) return;
    // A lost run shows no interstitial: neither on its game-over screen nor on the way back to the menu.
    if (GameUIController::RunIsGameOver()) return;
    if (!isAdReady(placement)) return;
    // The clock moves only after every test has passed. An advert that was due but not ready stays
    // due, and the next call tries again.
    MoveNextAdTime();
    ShowAd(placement);
}

void AdsManager::OnBackToMenu() {
    Log::Debug(kLog, "back to menu");
    CheckCountry();
    // Stopped by the name it was started with in OnStartGhostMode; otherwise the forced adverts
    // would go on in the menu.
    StopCoroutine("GhostModeAds");
    CheckAd("backtomenu");
}

void AdsManager::OnStartGhostMode() {
    if (VariablesGlobales::removeAdsBought()) return;
    StartCoroutine("GhostModeAds", GhostModeAds());
}

void AdsManager::OnPayRemoveAds() {
    // The state is set before the screens below are told to refresh. The start-up routine is not
    // stopped here: it reads this state on its next pass and ends.
    VariablesGlobales::SetRemoveAdsBought(true);
    VariablesGlobales::adsEnabled = false;
    PlayerPrefs::SetInt(removeAdsKey, 1);
    StopCoroutine("GhostModeAds");
    // The advert box of the screen that is open follows at once.
    if (StartMenuManager::instance) {
        StartMenuManager::instance->ToggleAdsState();
    } else if (MenuManager::instance) {
        MenuManager::instance->ToggleAdsState();
        if (DifficultyMenuManager::instance) DifficultyMenuManager::instance->UpdateDifficulty();
    } else if (PauseController::instance) {
        PauseController::instance->ToggleAdsState();
    }
    if (IAPHelperWindow* popups = IAPHelperWindow::instance) popups->OnPurchaseCompleted();
}

bool AdsManager::LevelHoldsAdverts() { return Reads(level.cinematicPlaying) || Reads(level.minigameRunning); }

bool AdsManager::RunEnded() {
    GameUIController* ui = GameUIController::instance;
    // Without an in-game interface there is no run to end, so the answer is false.
    return ui && (ui->completed || ui->gameOver);
}

Routine AdsManager::ShowStartUpAdvertisement() {
    co_await WaitForSeconds(0.5f);
    for (;;) {
        if (VariablesGlobales::removeAdsBought()) co_return;
        Scene* active = Engine::Instance()->scenes().GetActiveScene();
        // Once the player has gone past the play menu the start-up advert is given up, not
        // postponed. With no active scene the loop keeps trying.
        if (active && active->buildIndex() > kLastMenuScene) co_return;
        if (isAdReady("startup")) {
            // Does not move nextAdTime, so the paced interstitials keep the time set in Awake.
            ShowAd("startup");
            co_return;
        }
        co_await WaitForSeconds(0.1f);
    }
}

Routine AdsManager::GhostModeAds() {
    // Starts as true so that the first forced advert comes after a full interval, not after the
    // short retry.
    bool adWasShown = true;
    for (;;) {
        while (RunEnded() || LevelHoldsAdverts()) co_await NextFrame();
        // The last 5 s of the interval belong to the announcement: 120 - 5 = 115 s here, then 5 s
        // below. After a skipped try the wait is 5 + 5 = 10 s.
        co_await WaitForSeconds(adWasShown ? static_cast<float>(ghostModeSecondsForAd - 5) : 5.0f);
        if (Reads(level.messageLineBusy)) {
            adWasShown = false;
            continue;
        }
        if (!LevelHoldsAdverts() && !RunEnded() && level.showMessage) level.showMessage("ghost_ad_message", 5.0f);
        co_await WaitForSeconds(5.0f);
        // Tested again because a cut-scene or the gallery can start during the announcement; the
        // advert is then skipped and the short wait follows.
        if (LevelHoldsAdverts()) {
            adWasShown = false;
        } else {
            // Forced: the pacing clock is moved but not tested. The run's end is tested again here,
            // so a match lost or won during the announcement shows nothing.
            if (!RunEnded() && isAdReady("forcedvideo_ghostmode")) {
                MoveNextAdTime();
                ShowAd("forcedvideo_ghostmode");
            }
            // Also set when no advert was ready or the run had ended, so the next try waits the
            // full interval.
            adWasShown = true;
        }
        co_await NextFrame();
    }
}

void AdsManager::CheckCountry() {
    // Three cases: nothing stored starts a lookup, a stored country with an empty field is loaded,
    // and a filled field needs nothing.
    if (!PlayerPrefs::HasKey(countryKey)) OnCountryIsNotInitialized();
    else if (country.empty()) UpdateCountry(false);
}

void AdsManager::OnCountryIsNotInitialized() {
    // Offline nothing is queued; the next CheckCountry, for example on the way back to the menu,
    // tries again.
    if (!Reachability::IsInternetReachable()) return;
    StartCoroutine("UpdateConnection", UpdateConnection());
}

Routine AdsManager::UpdateConnection() {
    // Named first: GCC 12 destroys a temporary handle in a co_await operand twice.
    RoutineHandle lookup = StartCoroutine("GetCountryCode", GetCountryCode());
    co_await lookup;
    // A failed first lookup leaves the field empty, and then the preferences are not read.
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
    // Each early return leaves the preferences untouched, so countryKey stays absent and a later
    // CheckCountry can look up again.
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
    // Writing this key is what marks the lookup as done for CheckCountry.
    PlayerPrefs::SetString(countryKey, country);
    PlayerPrefs::SetString(ipLocationKey, kept.ToString());
    countryCode = reply.GetString("country_code2");
}

std::string AdsManager::StoredLocationValue(std::string_view key) {
    // The stored text is parsed anew on each call; without a stored lookup the result is an empty
    // string.
    if (!PlayerPrefs::HasKey(ipLocationKey)) return {};
    return JsonReader::Parse(PlayerPrefs::GetString(ipLocationKey)).GetString(key);
}

std::string AdsManager::GetCountryCodeFromPrefs() { return StoredLocationValue("country_code2"); }

std::string AdsManager::GetContinentCodeFromPrefs() { return StoredLocationValue("continent_code"); }
