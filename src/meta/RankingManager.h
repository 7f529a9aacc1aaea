#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

struct CountryFlag;

// The persistent rankings manager. So far only what the game server client calls and sets; the
// record mode, the ranking lists and their window arrive with the meta-game.
class RankingManager : public Behaviour {
public:
    static inline InstanceSlot<RankingManager> instance;

    std::string rankingName;  // the player's ranking name
    int scoreDay = 1;         // the day of the escape whose time is kept for sending

    // A "getscores" reply arrived (its text), or the request failed.
    void OnGetRankingsFromServer(const std::string& reply);
    void OnFailedGetRankingsFromServer();
    // A flag download ended (the picture is null when it failed).
    void OnNewFlagAdded(const CountryFlag& flag);
    void OnScoreSent();
    void OnScoreNotSentError();
    // Stops a running record-mode timer; nothing without record mode.
    void OnForceStopRecordMode();
    // An escape ends the timed record run.
    void OnFinishRecordMode();
    // The main menu's rankings button. The window is not built yet: only a log line.
    void ShowWindow();

    void Awake() override;
};
