#pragma once
#include <string>
#include <utility>

// One row of a ranking list, as the server sent it or as the player's own score was placed.
struct RankingItemData {
    int position = 0;  // 1-based place in its list
    int id = 0;        // the player's id on the game server
    std::string playerName;
    int days = 0;      // the day of the run on which the player escaped
    std::string time;  // minutes, seconds and milliseconds, as shown
    std::string code;  // country code, lower case
    float score = 0;   // the time in seconds; lower is better

    RankingItemData() = default;
    RankingItemData(int position_, int id_, std::string code_, std::string playerName_, int days_, std::string time_,
                    float score_)
        : position(position_), id(id_), playerName(std::move(playerName_)), days(days_), time(std::move(time_)),
          code(std::move(code_)), score(score_) {}
};
