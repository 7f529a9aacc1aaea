#pragma once
#include <string>
#include <vector>

enum class ShadowQuality { Disable, HardOnly, All };

// The graphics quality levels, by index, and the shadows in force. Choosing a level applies its
// shadow setting; the shadows can then be changed on their own.
struct QualitySettings {
    struct Level {
        std::string name;
        ShadowQuality shadows = ShadowQuality::HardOnly;
    };

    static int GetQualityLevel();
    // An index outside the levels is clamped to the nearest one. applyExpensiveChanges is accepted for
    // the callers' sake; every change applies at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static std::vector<std::string> names();
    static const std::vector<Level>& levels();
    // Replaces the levels (scene data); the current index is clamped into the new list. An empty list
    // is ignored.
    static void SetLevels(std::vector<Level> levels);

    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality q);

    // Back to the three default levels "Low" (no shadows), "Medium" and "High" (hard shadows), level 1.
    static void ResetToDefaults();
};
