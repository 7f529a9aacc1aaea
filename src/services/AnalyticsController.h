#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/AchievementType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/device/Clock.h"
#include "platform/services/AnalyticsParameter.h"
#include "services/CurrencySpendType.h"

struct ShopItemData;
struct StoreProduct;

// The one place where the game reports what players do, to two services: the first takes named
// events, user properties and the current screen, and only once it has confirmed at start that it
// can run (reports before that are dropped); the second takes custom events at once. It also keeps
// the play counters, and at an escape records the run's escape and difficulty, ends record mode and
// advances the escape achievements. Persistent; a missing service is a service that hears nothing.
class AnalyticsController : public Behaviour {
public:
    static inline InstanceSlot<AnalyticsController> instance;

    static constexpr const char* existingUserKey = "existingUser";
    static constexpr const char* completedTimesKey = "completedTimes";
    static constexpr const char* matchStartTimesKey = "matchStartTimes";
    static constexpr const char* adAmountKey = "adAmount";
    static constexpr const char* tutorialKey = "tutorial";

    Clock::TimePoint startTime{};  // UTC, start of the current match
    bool isNewUser = false;
    // The first service has confirmed it can run; until then its reports are dropped.
    bool analyticsEnabled() const { return gate_->load(); }

    // Whole seconds since the match started, rounded.
    int duration() const;
    // The run's difficulty as reported: "easy" ... "extreme"; empty for dream mode.
    static std::string GameModeString();
    // A price with a dot ("1.99") in whole cents ("199"), by decimal arithmetic; "0" when unreadable.
    static std::string PriceInCents(std::string_view decimalPrice);
    // The play-count buckets of StartTimes and CompleteTimes: "1".."5", then "5-", "10-", "20-", "30-".
    static std::string TimesBucket(int n);
    // The "AdLevel" property for n finished adverts; none at the bucket edges 3, 10, 20, 50, 100, 300.
    static std::optional<std::string> AdLevelBucket(int n);

    void SetAnalyticsScreen(const std::string& screenName, const std::string& screenClass);
    void OnStartGame();
    void OnStartTutorial();
    void OnCompleteTutorialStep(int step);
    void OnCompleteAllTutorial();
    void OnDied();
    void OnGameOver();
    void OnGameClose(int day);
    void OnCompleteGame(int days, AchievementType escape);
    void OnStartChapter(int chapter);
    void OnCompleteChapter(int chapter);
    void OnSolvePuzzle(const std::string& puzzleName, int step);
    void OnTakeItem(const std::string& itemName);
    void OnPlayMinigame(bool usedVideo);
    void OnWinMinigameReward(const std::string& rewardName);
    void OnActivateEasterEgg(const std::string& easterEgg);
    void OnUnlockNewPicture(int pictureAmount);
    void OnBuyShopItem(const ShopItemData& item);
    void SpendCurrencyInGame(CurrencySpendType spendType, int amount);
    void OnPurchase(const std::string& placement, const std::string& sku, const std::string& price,
                    const std::string& currency);
    void OnRemoveAds(const StoreProduct& product);
    void OnCompleteAd(const std::string& type, const std::string& placement);
    void OnStartAd(const std::string& type, const std::string& placement);
    void OnClickAd(const std::string& type, const std::string& placement);
    void OnClickRateGame(const std::string& type);
    void OnClickTolbrandsAccount();
    void OnClickDunmarsh();
    void OnSocialNetworkClicked(const std::string& network);
    void OnInitializeCompleteGameTimes();
    // The second service's custom event, sent at once.
    void SendCustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& data = {});

    // Hooks that record nothing.
    static void OnShowMainMenu() {}
    static void OnShowMatchMenu() {}
    void OnLeaveFirstRoom() {}
    void OnOpenMuseumDoor() {}
    void OnFinishGDPR(int) {}
    void OnChangeQuality(int) {}
    void OnLanguageSelection(bool) {}
    void OnOpenGameFromNotification(const std::string&, const std::string&, int) {}

    void Awake() override;
    void Start() override;

private:
    // A report to the first service, dropped while its gate is closed.
    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);
    void SetUserProperty(const std::string& name, const std::string& value);
    static AnalyticsParameter Mode();
    static AnalyticsParameter Flag(std::string name, bool value);
    static AnalyticsParameter TutorialFlag();
    static bool TutorialSilenced();
    static int AddToCounter(const char* key);

    // Opened once, possibly from a worker thread of the service, which may answer after this
    // component is gone: the answer holds the flag, not the component.
    std::shared_ptr<std::atomic<bool>> gate_ = std::make_shared<std::atomic<bool>>(false);
};
