/*
 * Turns events of the game into named reports with parameters and hands them to the analytics
 * service. Start asks the service whether its dependencies are available and opens a gate when
 * they are. The report methods build their parameters with small helpers and pass them to
 * LogEvent, which drops them while analytics is not enabled. OnStartGame stores the start time
 * from which later reports take their duration, so it has to come before them. Lifetime counts are
 * kept in the preferences and reported as ranges. OnCompleteGame does more than report: it also
 * updates the ranking, the achievements and the last-run globals.
 */
#include "services/AnalyticsController.h"

#include <cctype>
#include <cmath>

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "meta/RankingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/CustomEventService.h"
#include "platform/services/ServicePorts.h"
#include "platform/services/StoreProduct.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "progress/ShopItemData.h"

namespace {
constexpr const char* kLog = "AnalyticsController";
using P = AnalyticsParameter;

// Enumerations are reported by member name; a value without one by its number.
std::string EscapeName(AchievementType t) {
    switch (t) {
    case AchievementType::ESCAPE_MAINDOOR: return "ESCAPE_MAINDOOR";
    case AchievementType::ESCAPE_PARKING: return "ESCAPE_PARKING";
    case AchievementType::ESCAPE_RESCUE: return "ESCAPE_RESCUE";
    default: return std::to_string(static_cast<int>(t));
    }
}

std::string SpendName(CurrencySpendType t) {
    // Indexed by the enumerator's value, so the names must keep the order of CurrencySpendType. A
    // new spend type needs its name here and a higher limit below; until then it is reported by
    // its number.
    static const char* names[] = {"RECHARGE_GUN",  "RECHARGE_DOLL", "RECHARGE_MINIGAME", "TAKE_DYNAMITE",
                                  "EXTRA_LIFE",    "EXTRA_TIME",    "DRINK_MACHINE",     "RECHARGE_BOOTS",
                                  "RECHARGE_MASK", "TAKE_OLLA"};
    int i = static_cast<int>(t);
    return i >= 0 && i < 10 ? names[i] : std::to_string(i);
}

const char* TutorialStepName(int step) {
    switch (step) {
    case 0: return "Camera";
    case 1: return "Movement";
    case 2: return "Crouch";
    case 3: return "Interaction";
    default: return "";
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Creation and readiness

void AnalyticsController::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    // Must be read before the next line writes the key, or no player would ever count as new.
    isNewUser = !PlayerPrefs::HasKey(existingUserKey);
    PlayerPrefs::SetInt(existingUserKey, 1);
}

void AnalyticsController::Start() {
    // Only a new player's counter is set to 0; for an existing one this would wipe the number of
    // completed games.
    if (isNewUser) OnInitializeCompleteGameTimes();
    AnalyticsService* service = ServicePorts::Current().analytics;
    if (!service) {
        Log::Debug(kLog, "no analytics service; its reports are dropped this run");
        // Without a service the gate is not opened in this run.
        return;
    }
    // The answer may come on a worker thread: it only opens the gate.
    service->CheckAndFixDependencies([gate = gate_](AnalyticsService::DependencyStatus status) {
        if (status == AnalyticsService::DependencyStatus::Available) {
            // The callback works on its own copy of the gate pointer and does not touch the
            // controller, which matters when it runs on another thread.
            gate->store(true);
            Log::Debug(kLog, "analytics ready");
        } else {
            Log::Error(kLog, std::string("Could not resolve all analytics dependencies: ") +
                                 AnalyticsService::StatusName(status));
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// Derived values

int AnalyticsController::duration() const {
    // Rounded to the nearest whole second, so 90.6 s gives 91. Only meaningful after OnStartGame
    // has set startTime.
    return static_cast<int>(std::lround(Clock::SecondsBetween(startTime, Clock::UtcNow())));
}

std::string AnalyticsController::GameModeString() {
    switch (VariablesGlobales::difficultyMode) {
    case 0: return "easy";
    case 1: return "normal";
    case 2: return "hard";
    case 3: return "ghost";
    case 4: return "extreme";
    default: return "";
    }
}

// Accepts digits with at most one decimal point and returns "0" for other text. "1.99" gives 1 *
// 100 + 99 = 199, "3" gives 300, ".5" gives 50 and "4.999" gives 499. A currency sign, a space or
// a decimal comma, as in "1,99", gives "0".
std::string AnalyticsController::PriceInCents(std::string_view text) {
    // Whole units and the first two decimals, digit by digit: no binary fraction ever rounds 1.99 to 198.
    size_t i = 0;
    long long units = 0;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        units = units * 10 + (text[i++] - '0');
        digits = true;
        // Tested after each digit, so units stays far below the limit of long long however long
        // the text is, and the multiplication by 100 at the end cannot overflow.
        if (units > 1'000'000'000LL) return "0";
    }
    int cents = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (int place = 0; place < 2; ++place) {
            // A missing decimal counts as 0 but still takes its place: "2.5" gives 5, then 5 * 10
            // + 0 = 50 cents.
            int d = 0;
            if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
                d = text[i++] - '0';
                digits = true;
            }
            cents = cents * 10 + d;
        }
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;  // truncated
    }
    // Both conditions are needed: a lone "." is read to its end but holds no digit, and "1.99 X"
    // has digits but leaves text unread.
    if (!digits || i != text.size()) return "0";
    return std::to_string(units * 100 + cents);
}

std::string AnalyticsController::TimesBucket(int n) {
    // Counts up to 5 are reported exactly; above that the label is the lower edge of the range. So
    // 5 gives "5", 6 to 10 give "5-", 11 gives "10-", and everything above 30 gives "30-".
    if (n <= 5) return std::to_string(n);
    if (n <= 10) return "5-";
    if (n <= 20) return "10-";
    if (n <= 30) return "20-";
    return "30-";
}

std::optional<std::string> AnalyticsController::AdLevelBucket(int n) {
    // The counts 3, 10, 20, 50, 100 and 300 lie between the bands and give nullopt. OnCompleteAd
    // then leaves the property as it is, so a player at 9 adverts stays "Beginner" at 10 and
    // becomes "Intermediate" at 11.
    if (n < 3) return "Starter";
    if (n >= 4 && n <= 9) return "Beginner";
    if (n >= 11 && n <= 19) return "Intermediate";
    if (n >= 21 && n <= 49) return "Professional";
    if (n >= 51 && n <= 99) return "Dolphin";
    if (n >= 101 && n <= 299) return "Whale";
    if (n > 300) return "Pro Whale";
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------
// Delivery

void AnalyticsController::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    // A report made before analytics is enabled is dropped, not queued for later.
    if (!analyticsEnabled()) return;
    if (AnalyticsService* service = ServicePorts::Current().analytics) service->LogEvent(name, parameters);
}

void AnalyticsController::SetUserProperty(const std::string& name, const std::string& value) {
    if (!analyticsEnabled()) return;
    if (AnalyticsService* service = ServicePorts::Current().analytics) service->SetUserProperty(name, value);
}

void AnalyticsController::SetAnalyticsScreen(const std::string& screenName, const std::string& screenClass) {
    if (!analyticsEnabled()) return;
    if (AnalyticsService* service = ServicePorts::Current().analytics) service->SetCurrentScreen(screenName, screenClass);
}

void AnalyticsController::SendCustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data) {
    // Goes to a separate service and does not ask analyticsEnabled, so these events can go out
    // while LogEvent drops its own.
    if (CustomEventService* service = ServicePorts::Current().customEvents) service->CustomEvent(name, data);
}

AnalyticsParameter AnalyticsController::Mode() { return P::Text("Mode", GameModeString()); }
AnalyticsParameter AnalyticsController::Flag(std::string name, bool value) {
    // Flags travel as the texts "True" and "False", not as numbers.
    return P::Text(std::move(name), value ? "True" : "False");
}
AnalyticsParameter AnalyticsController::TutorialFlag() { return Flag("Tutorial", VariablesGlobales::tutorialEnabled); }
// The presence of the key is enough to silence the three tutorial reports; its value is not read.
bool AnalyticsController::TutorialSilenced() { return PlayerPrefs::HasKey(tutorialKey); }

int AnalyticsController::AddToCounter(const char* key) {
    // A missing key counts as 0, so the first call stores and returns 1. The count is written
    // whether or not the report that uses it is delivered.
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
    return PlayerPrefs::GetInt(key, 0);
}

// ---------------------------------------------------------------------------------------------------
// Reports

void AnalyticsController::OnInitializeCompleteGameTimes() { PlayerPrefs::SetInt(completedTimesKey, 0); }

void AnalyticsController::OnStartGame() {
    // The reference point for duration() in the game-over, leave and complete reports; each new
    // start replaces it.
    startTime = Clock::UtcNow();
    // The count includes the match that starts now, so the first one is reported as "1".
    int n = AddToCounter(matchStartTimesKey);
    LogEvent("StartGame", {Mode(), TutorialFlag(), Flag("Blood", VariablesGlobales::bloodEnabled),
                           P::Text("StartTimes", TimesBucket(n))});
}

void AnalyticsController::OnStartTutorial() {
    if (TutorialSilenced()) return;
    LogEvent("Tutorial", {Mode(), P::Text("Step", "Start")});
    // The lowest value of the same "Level" property that OnCompleteGame raises after an escape.
    SetUserProperty("Level", "Starter");
}

void AnalyticsController::OnCompleteTutorialStep(int step) {
    if (TutorialSilenced()) return;
    // The step is sent twice, by number and by name: step 0 gives "Step-0" and "Step-Camera". A
    // step outside 0 to 3 has an empty name and gives just "Step-".
    LogEvent("Tutorial", {Mode(), P::Text("Step", "Step-" + std::to_string(step)),
                          P::Text("StepName", std::string("Step-") + TutorialStepName(step))});
}

void AnalyticsController::OnCompleteAllTutorial() {
    if (TutorialSilenced()) return;
    LogEvent("Tutorial", {Mode(), P::Text("Step", "Step-Complete"), P::Text("StepName", "Step-Complete")});
}

void AnalyticsController::OnDied() { LogEvent("DayOver", {Mode(), TutorialFlag()}); }

void AnalyticsController::OnGameOver() { LogEvent("GameOver", {Mode(), P::Int("Duration", duration()), TutorialFlag()}); }

void AnalyticsController::OnGameClose(int day) {
    LogEvent("LeaveGame", {Mode(), P::Int("Day", day), P::Int("Duration", duration()), TutorialFlag()});
}

void AnalyticsController::OnCompleteGame(int days, AchievementType escape) {
    const int e = static_cast<int>(escape);
    // Only the values 0 to 2 are taken over; for another achievement escapeType keeps what it held
    // before.
    if (e >= 0 && e <= 2) VariablesGlobales::escapeType = e;
    VariablesGlobales::lastDifficulty = VariablesGlobales::difficultyMode;
    if (RankingManager* ranking = RankingManager::instance) ranking->OnFinishRecordMode();
    // May be null, as the ranking may be; the event is still reported without either of them.
    AchievementsManager* achievements = AchievementsManager::instance;
    if (achievements)
        achievements->OnCompleteAchievementCustomStep(escape, AchievementTarget::COMPLETE, VariablesGlobales::difficultyMode);
    // An escape without hiding, or without being seen, counts too; in ghost mode she never hunts, so neither does.
    MyController* body = PlayersManager::Current();
    if (achievements && body && VariablesGlobales::difficultyMode != static_cast<int>(Difficulty::GHOST)) {
        // Both counters are read from the current player, so this has to run while that player
        // still holds the figures of the finished run. One run can earn both achievements.
        if (body->hiddenTimes == 0)
            achievements->OnCompleteAchievementCustomStep(AchievementType::ESCAPE_NO_HIDING, AchievementTarget::COMPLETE,
                                                          VariablesGlobales::difficultyMode);
        if (body->seenByNunTimes == 0)
            achievements->OnCompleteAchievementCustomStep(AchievementType::ESCAPE_NO_SEEN, AchievementTarget::COMPLETE,
                                                          VariablesGlobales::difficultyMode);
    }
    // Raised before the report, so the completed game counts itself: the first completion is sent
    // as "1".
    int n = AddToCounter(completedTimesKey);
    // Days and duration go out as text here, while OnGameClose sends them as integers.
    LogEvent("CompleteGame", {Mode(), P::Text("Type", EscapeName(escape)), P::Text("Days", std::to_string(days)),
                              P::Text("Duration", std::to_string(duration())), TutorialFlag(),
                              P::Text("CompleteTimes", TimesBucket(n))});
    // Stays null when the property should be left alone. The main door gives its level only while
    // the parking escape is not completed, and parking only while the rescue is not, so repeating
    // the easier escape does not overwrite the next level. The rescue sets its level each time.
    // With no achievements manager nothing is known to be completed, and the level is set.
    const char* level = nullptr;
    if (escape == AchievementType::ESCAPE_MAINDOOR) {
        if (!achievements || !achievements->isAchievementCompleted(AchievementType::ESCAPE_PARKING)) level = "Beginner";
    } else if (escape == AchievementType::ESCAPE_PARKING) {
        if (!achievements || !achievements->isAchievementCompleted(AchievementType::ESCAPE_RESCUE)) level = "Intermediate";
    } else if (escape == AchievementType::ESCAPE_RESCUE) {
        level = "Proffesional";
    }
    if (level) SetUserProperty("Level", level);
    // The same completion for the custom event service, with its own lower-case keys and days as
    // an integer.
    SendCustomEvent("CompleteGame", {P::Int("days", days), P::Text("escapetype", EscapeName(escape)),
                                     P::Text("gamemode", GameModeString())});
}

void AnalyticsController::OnStartChapter(int chapter) { LogEvent("StartChapter", {Mode(), P::Int("Chapter", chapter)}); }

void AnalyticsController::OnCompleteChapter(int chapter) {
    // Chapters count from 1 and are mapped by offset: chapter 3 becomes CHAPTER_1 + 2. This needs
    // the six chapter achievements to be consecutive in the enumeration. A number outside 1 to 6
    // earns nothing but is still reported.
    if (chapter >= 1 && chapter <= 6)
        if (AchievementsManager* achievements = AchievementsManager::instance)
            achievements->OnCompleteAchievementAll(
                static_cast<AchievementType>(static_cast<int>(AchievementType::CHAPTER_1) + chapter - 1),
                AchievementTarget::COMPLETE);
    LogEvent("CompleteChapter", {Mode(), P::Int("Chapter", chapter)});
}

void AnalyticsController::OnSolvePuzzle(const std::string& puzzleName, int step) {
    // Only step 0 of a puzzle is reported; calls for later steps end here without an event.
    if (step != 0) return;
    LogEvent("SolvePuzzle", {Mode(), P::Text("PuzzleName", puzzleName), P::Int("Step", 0)});
}

void AnalyticsController::OnTakeItem(const std::string& itemName) {
    LogEvent("TakeItem", {Mode(), P::Text("ItemName", itemName)});
}

void AnalyticsController::OnPlayMinigame(bool usedVideo) { LogEvent("PlayMinigame", {Mode(), Flag("Ad", usedVideo)}); }

void AnalyticsController::OnWinMinigameReward(const std::string& rewardName) {
    LogEvent("MinigameReward", {Mode(), P::Text("Reward", rewardName)});
}

void AnalyticsController::OnActivateEasterEgg(const std::string& easterEgg) {
    LogEvent("ActivateEasterEgg", {Mode(), P::Text("EasterEgg", easterEgg)});
}

void AnalyticsController::OnUnlockNewPicture(int pictureAmount) {
    LogEvent("UnlockPicture", {Mode(), P::Int("PictureAmount", pictureAmount)});
}

void AnalyticsController::OnBuyShopItem(const ShopItemData& item) {
    // Carries no game mode, unlike the purchase report below.
    LogEvent("BuyShopItem", {P::Int("ItemID", item.id), P::Text("ItemName", item.name)});
}

void AnalyticsController::SpendCurrencyInGame(CurrencySpendType spendType, int amount) {
    // The amount is sent as given; the type goes through SpendName, so an unnamed type arrives as
    // its number.
    LogEvent("SpendCurrencyInGame", {P::Text("SpendItemName", SpendName(spendType)), P::Int("CurrencyAmount", amount)});
}

void AnalyticsController::OnPurchase(const std::string& placement, const std::string& sku, const std::string& price,
                                     const std::string& currency) {
    // The price is passed on as text without conversion. OnRemoveAds converts it to cents first,
    // and another caller has to bring it in the form it wants reported.
    LogEvent("Purchase", {Mode(), P::Text("Placement", placement), P::Text("ItemName", sku), P::Text("Price", price),
                          P::Text("Currency", currency)});
    SetUserProperty("Premmium", "True");
}

void AnalyticsController::OnRemoveAds(const StoreProduct& product) {
    std::string placement;
    // The placement is taken from the scene that is open when the purchase arrives. In another
    // scene, or with none active, it stays empty and the purchase is still reported.
    if (Scene* active = Engine::Instance()->scenes().GetActiveScene()) {
        switch (active->buildIndex()) {
        case 2: placement = "MainMenu"; break;
        case 3: placement = "PlayMenu"; break;
        case 5: placement = "Pause"; break;
        default: break;
        }
    }
    // A localized price that PriceInCents cannot read, such as one with a currency sign, is
    // reported as "0"; the currency code goes separately.
    OnPurchase(placement, product.id, PriceInCents(product.localizedPrice), product.isoCurrencyCode);
}

void AnalyticsController::OnCompleteAd(const std::string& type, const std::string& placement) {
    // Only completed adverts are counted, not started or clicked ones. The total is kept across
    // runs and picks the "AdLevel" band below.
    int n = AddToCounter(adAmountKey);
    // The advert type is the parameter's name and the placement its value, so each type appears as
    // a parameter of its own. The start and click reports are built the same way.
    LogEvent("ShowAd", {P::Text(type, placement)});
    if (auto level = AdLevelBucket(n)) SetUserProperty("AdLevel", *level);
}

void AnalyticsController::OnStartAd(const std::string& type, const std::string& placement) {
    LogEvent("StartAd", {P::Text(type, placement)});
}

void AnalyticsController::OnClickAd(const std::string& type, const std::string& placement) {
    LogEvent("ClickAd", {P::Text(type, placement)});
}

// The button reports share one event name and differ in their parameter: its name tells which
// button it was, its value gives the detail.
void AnalyticsController::OnClickRateGame(const std::string& type) { LogEvent("GameButton", {P::Text("RateGame", type)}); }

void AnalyticsController::OnClickTolbrandsAccount() { LogEvent("GameButton", {P::Text("TolbrandsGames", "MainMenu")}); }

void AnalyticsController::OnClickDunmarsh() { LogEvent("GameButton", {P::Text("Dunmarsh", "MainMenu")}); }

void AnalyticsController::OnSocialNetworkClicked(const std::string& network) {
    // The network's name is the value, so a new network needs no new event or parameter.
    LogEvent("GameButton", {P::Text("Social", network)});
}
