/*
 * Gives each kind of save event a fixed number and a readable name; stored events carry the
 * number, so existing values must not be renumbered.
 */
#pragma once
#include <string>

// The kinds of save event, stored and sent as their integer value.
enum class DataEventType {
    TAKE_COIN = 0,
    BUY_ITEM = 1,
    BUY_IAP = 2,
    COMPLETE_ESCAPE = 3,
    COMPLETE_CHAPTER = 4,
    BONUS_COMPLETED = 5,
    NEW_RECORD = 6,
    GAME_OVER = 7,
    COMPLETE_ACHIEVEMENT = 8,
    SPEND_COINS = 9,
    DAILY_REWARD = 10,
    TAKE_OLLA = 11,
};

inline const char* DataEventTypeName(DataEventType t) {
    // Indexed by the enum's value: a new kind needs its name at the same position and a higher
    // bound below.
    static const char* names[] = {"TAKE_COIN",     "BUY_ITEM",   "BUY_IAP",   "COMPLETE_ESCAPE",
                                  "COMPLETE_CHAPTER", "BONUS_COMPLETED", "NEW_RECORD", "GAME_OVER",
                                  "COMPLETE_ACHIEVEMENT", "SPEND_COINS", "DAILY_REWARD", "TAKE_OLLA"};
    int i = static_cast<int>(t);
    // A number outside the enum, such as 12, gives "UNKNOWN" instead of reading past the table.
    return i >= 0 && i <= 11 ? names[i] : "UNKNOWN";
}
