#pragma once
#include <functional>
#include <string>
#include <vector>

#include "meta/RankingCombination.h"
#include "meta/RankingSectionItem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/device/Clock.h"

class CustomCheckBoxBehaviour;
class EscapeOptionButton;
class GameObject;
class LocalizationOptionButton;
class RankingEnterNameWindow;
class RankingItemBehaviour;
class RankingOptionButton;
class TimeOptionButton;
class Text;
class Transform;
struct CountryFlag;

// The online rankings of escape times and the timed record mode that makes them. A run with record
// mode on is timed from the moment the player first has control until the escape; the time is the
// score (seconds, lower is better), sent under the player's ranking name. The rankings window shows
// the server's best times by difficulty, escape route, period and scope; each filter's rows are
// cached for the life of the process, and the player's own last score is placed into the cached
// lists without a new download.
// Persistent manager of the configuration scene; its windows (built by RankingsScreen) live under it.
class RankingManager : public Behaviour {
public:
    enum class TimerState { None = 0, Running = 1, Paused = 2, Finished = 3 };
    using Duration = std::chrono::system_clock::duration;

    static inline InstanceSlot<RankingManager> instance;
    static constexpr int rankingLoadRateAmount = 10;  // row widgets made per batch
    static constexpr float kDailyRefreshSeconds = 60, kWeeklyRefreshSeconds = 360;

    // The window's widgets.
    Ref<GameObject> window, loadingPanel, enterNameWindow, noConnectionRefreshButton, noConnectionErrorPanel,
        ownRankingItem, noRankingAvailable, refreshRankingButton;
    std::function<GameObject*(Transform* parent)> rankingItemTemplate;  // makes one row widget
    Ref<GameObject> rankingScroll;                                       // the row widgets' parent
    std::vector<Ref<RankingItemBehaviour>> rankingItems;                // in list order
    int loadedRankingAmount = 0;
    Color localRankingHighlightColor{0.95f, 0.78f, 0.36f, 1};
    std::string checkEnabledSprite, checkDisabledSprite;
    std::vector<RankingSectionItem> sections;  // the difficulty tabs
    RankingSectionItem* selectedSection = nullptr;
    Ref<EscapeOptionButton> selectedEscButton;
    Ref<TimeOptionButton> selectedTimeButton;
    Ref<LocalizationOptionButton> selectedLocalizationButton;

    std::string rankingName;  // read from "rankingName" at creation
    bool logEnabled = false;
    int scoreDay = 1;  // the day of the escape whose time is kept for sending

    // The cache: at most one entry per filter, never removed.
    std::vector<RankingCombination> rankings;
    RankingCombination* currentCombination = nullptr;

    // The record timer.
    TimerState timerState = TimerState::None;
    Clock::TimePoint startTime, pausedStartTime;
    Duration pausedTime{}, elapsedTimeRecordMode{};

    // Loading and showing the lists.
    RankingFilter CurrentFilter() const;
    void UpdateRankingData();
    // A getscores reply (its text) for the filter its request was made with; it is kept under that
    // filter and shown only while that filter is still selected.
    void OnGetRankingsFromServer(const std::string& reply, const RankingFilter& filter);
    void OnFailedGetRankingsFromServer(const RankingFilter& filter);
    void OnGetRankings();
    bool RankingCombinationExists() const;
    RankingCombination* Find(const RankingFilter& filter);
    void AddNewRankingsCombination(Difficulty difficulty, EscapeOption escape, TimeOption time, LocalizationOption localization,
                                   std::vector<RankingItemData> rows);
    void InjectLastPlayerRecordOnCombination(RankingCombination& combination, float score);
    // The daily rows into the weekly list of the same difficulty, route and scope.
    void MergeRankings(RankingCombination& fromData, RankingCombination& toData);
    void RefreshRanking();
    void RefreshConnection();

    // The window.
    void ShowWindow();
    void HideWindow();
    void OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state);
    RankingSectionItem* GetAchievementSectionItem(int id);
    RankingSectionItem* GetAchievementSectionItem(const CustomCheckBoxBehaviour* tab);
    void OnSelectOption(RankingOptionButton* button);
    void RefreshRankingsUI();
    void GenerateRankingItems();
    GameObject* GetRankingItemInstance(int index);
    // A flag download ended (the picture is null when it failed): the rows of that country that show take it.
    void OnNewFlagAdded(const CountryFlag& flag);
    // The sprite name a downloaded flag is drawn under.
    static std::string FlagSprite(const std::string& code) { return "flags/" + code; }

    // Record mode.
    void StartRecordMode();
    void OnPauseTimer();
    void OnResumeTimer();
    void OnGameOver();
    void OnForceStopRecordMode();
    void OnFinishRecordMode();
    void OnCheckRecordForSend();
    void SendScore();
    void OnTrySendScore();
    void OnScoreSent();
    void OnScoreNotSentError();
    void ShowEnterNameWindow();
    void OnCloseEnterNameWindow();
    std::string GetLastScoreFormatedString() const;
    // The record time in seconds: its whole seconds plus its milliseconds.
    float score() const;
    // Minutes, seconds and milliseconds: "01:15.005"; hours are not shown.
    static std::string GetFormatedFloat(Duration span);
    static std::string GetFormatedFloat(float seconds);
    // The timer label's text: as above under an hour, then "hh:mm:ss" with seven fraction digits when
    // there is a fraction, and "d." in front once a day has passed.
    static std::string TimerText(Duration span);
    // Reads one reply's rows for a period; rows come fastest first.
    static std::vector<RankingItemData> ParseRows(const std::string& reply, TimeOption time,
                                                  std::vector<std::string>* codes = nullptr);

    void Awake() override;
    void Start() override;

private:
    Routine RecordModeTimer();
    Routine FlickRecord();
    Routine UpdateRankingRoutine();
    Routine WaitAndShowRefreshButton();
    void RequestCurrentFilter();
    void StartFlagDownload(const std::string& code);
    void ShowOwnRow(bool positionShown, const std::string& position, const std::string& time);
    static std::string StoredScoreKey(const RankingFilter& filter);
    Text* RecordLabel() const;
    void Trace(const std::string& line) const;
};
