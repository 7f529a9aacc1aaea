#pragma once
#include <string>

class JsonValue;

// One counted part of an achievement group.
struct AchievementUnit {
    std::string achievementName;  // a localisation term when isKey, else the text shown (a found easter egg)
    bool isKey = true;
    bool autoManagedName = false;  // made at run time; its name is stored with its steps
    int steps = 1;                 // steps needed
    int currentSteps = 0;          // steps done; may grow past steps
    int id = 0;                    // used by groups whose units are addressed by id

    AchievementUnit() = default;
    AchievementUnit(bool isKey_, bool autoManagedName_, int steps_)
        : isKey(isKey_), autoManagedName(autoManagedName_), steps(steps_) {}

    bool completed() const { return currentSteps >= steps; }
    // A stored entry: "p" is the steps done, "n" (when there) the name.
    void FromJSON(const JsonValue& entry);
};
