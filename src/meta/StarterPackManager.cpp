/*
 * Decides whether the starter-pack offer is on and counts its time down. CheckAvailability is
 * where packAvailable gets set, from the stored flag, the store's two flags and the start time;
 * Start, OpenWindow and OnBought all go through it. Update refreshes the countdown while the
 * window shows and stores the end of the offer when the time runs out.
 */
#include "meta/StarterPackManager.h"

#include "meta/StarterPackButtonBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Clock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/ShopManager.h"
#include "services/IAPManager.h"

namespace {
constexpr const char* kProduct = "com.vexmoor.starterpack";
constexpr double kOfferSeconds = 72 * 3600.0;

void ShowShopButton(bool shown) {
    ShopManager* shop = ShopManager::instance;
    // Without a shop the call is dropped; the next check, or the next countdown frame with the
    // window open, sets the button again.
    if (!shop || !shop->starterPackButton) return;
    if (shown) shop->starterPackButton->EnableButton();
    else shop->starterPackButton->DisableButton();
}
}  // namespace

void StarterPackManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    if (window) window->SetActive(false);
}

void StarterPackManager::Start() { CheckAvailability(); }

void StarterPackManager::CheckAvailability() {
    // A missing key reads as 1, so a first run passes this test. A stored 0 keeps the offer off in
    // later runs too, while the two flags are not stored here.
    if (PlayerPrefs::GetInt(availableSaveName, 1) == 0 || alreadyBought || error) {
        if (timerLabel) timerLabel->gameObject()->SetActive(false);
        timerEnabled = false;
        packAvailable = false;
        ShowShopButton(false);
        CloseWindow();
        return;
    }
    // The 72 hours run from the first evaluation that finds the offer on; a start that cannot be
    // read counts as absent.
    std::string now = Clock::UtcNowIso8601();
    std::string start = now;
    // The presence of the key, not its value, marks an offer that began earlier; a value of 0 has
    // already returned above.
    if (!PlayerPrefs::HasKey(availableSaveName)) {
        PlayerPrefs::SetInt(availableSaveName, 1);
        PlayerPrefs::SetString(startedTimeSaveName, now);
    } else if (std::string stored = PlayerPrefs::GetString(startedTimeSaveName); Clock::ParseIso8601(stored)) {
        start = stored;
    } else {
        PlayerPrefs::SetString(startedTimeSaveName, now);
    }
    starterPackStartedTime = start;
    if (timerLabel) timerLabel->gameObject()->SetActive(true);
    packAvailable = true;
    ShowShopButton(true);
}

void StarterPackManager::OpenWindow() {
    CheckAvailability();
    if (packAvailable && window) window->SetActive(true);
}

void StarterPackManager::CloseWindow() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (window) window->SetActive(false);
}

void StarterPackManager::OnClickBuy() {
    IAPManager* store = IAPManager::instance;
    if (!store) return;
    store->lastItemBought = gameObject();
    store->BuyProductID(kProduct);
}

void StarterPackManager::OnBought() {
    CloseWindow();
    // The 0 has to be stored before the check, which would otherwise find the offer still on,
    // unless alreadyBought is set, and show the shop button again.
    PlayerPrefs::SetInt(availableSaveName, 0);
    CheckAvailability();
}

void StarterPackManager::UpdateRealPrices(const std::string& price, const std::string& realPrice) {
    if (iapPriceLabel) iapPriceLabel->text = price;
    if (iapPriceRealValueLabel) iapPriceRealValueLabel->text = realPrice;
}

void StarterPackManager::UpdateCoins(int coins) {
    if (coinsLabel) coinsLabel->text = std::to_string(coins);
}

double StarterPackManager::GetLeftTime() const {
    auto start = Clock::ParseIso8601(starterPackStartedTime);
    // A start that cannot be parsed gives the full 259200 seconds, so callers see an offer with
    // time left rather than one that has ended.
    if (!start) return kOfferSeconds;
    return kOfferSeconds - Clock::SecondsBetween(*start, Clock::UtcNow());
}

std::string StarterPackManager::LeftTimeText(double seconds) {
    long long left = seconds > 0 ? static_cast<long long>(seconds) : 0;
    // Each unit is cut to what the larger one leaves: 93784 seconds give 1 day, 26 % 24 = 2 hours,
    // 1563 % 60 = 3 minutes and 4 seconds, shown as "1d 2h " because minutes and seconds are
    // dropped from a day up.
    long long days = left / 86400, hours = left / 3600 % 24, minutes = left / 60 % 60, secs = left % 60;
    if (days > 0) return std::to_string(days) + "d " + std::to_string(hours) + "h ";
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(secs) + "s";
}

void StarterPackManager::Update() {
    if (!window || !window->activeInHierarchy() || !packAvailable) return;
    double left = GetLeftTime();
    if (left <= 0) {
        // Over from the next evaluation on; the window stays until it is closed.
        PlayerPrefs::SetInt(availableSaveName, 0);
        timerEnabled = false;
        if (timerLabel) timerLabel->gameObject()->SetActive(false);
        ShowShopButton(false);
        return;
    }
    timerEnabled = true;
    if (timerLabel) timerLabel->text = LeftTimeText(left);
    ShowShopButton(true);
}
