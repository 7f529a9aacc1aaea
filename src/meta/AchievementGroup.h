#pragma once
#include <string>
#include <vector>

#include "meta/AchievementSection.h"
#include "meta/AchievementTarget.h"
#include "meta/AchievementType.h"
#include "meta/AchievementUnit.h"
#include "meta/AchievementUnlockType.h"

class JsonValue;

// An achievement: a title, its server id and type, and the units that make it up.
struct AchievementGroup {
    std::string achievementGroupName;  // term: the title
    std::string shortDescription;      // term: the middle of a unit's banner text
    std::string description;           // term: the line under the title in the window
    int id = 0;                        // the game server's id, also the key of the stored entry
    AchievementType type = AchievementType::ESCAPE_MAINDOOR;
    bool sendServer = true;
    bool notify = true;
    bool unitsByID = false;  // units addressed by their id, stored in ascending id order
    AchievementTarget targetType = AchievementTarget::COMPLETE;
    AchievementUnlockType doUnlockType = AchievementUnlockType::NONE;
    AchievementUnlockType needUnlockType = AchievementUnlockType::NONE;
    AchievementSection section = AchievementSection::ESCAPE;
    std::vector<AchievementUnit> units;

    int completedUnitAmount() const;
    // Every unit is complete; a group without units is.
    bool completed() const;
    // The unit with that id, or null.
    AchievementUnit* UnitWithId(int unitId);
    // The units in the order they are stored: list order, or ascending id (equal ids in list order).
    std::vector<AchievementUnit*> StoredOrder();
    // Applies a stored entry {"id", "units": [...]}.
    void FromJSON(const JsonValue& entry);
    // Adds a found easter egg: a complete unit whose name is the text shown.
    void AddFoundName(const std::string& name, int currentSteps);
    // A unit with exactly that name (letter case counts).
    bool HasUnitNamed(const std::string& name) const;
};
