#pragma once
#include <functional>
#include <string>
#include <vector>

#include "meta/AchievementGroup.h"
#include "meta/AchievementSectionItem.h"
#include "meta/AchievementsData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class AchievementCompletedBanner;
class AchievementGroupItem;
class CustomCheckBoxBehaviour;
class JsonValue;

// The player's achievements, kept for the life of the process: the groups and their units, advanced
// by gameplay, the menus and the store's replay; stored whole under "achievements" at every change,
// reported to the server as queued save events, and replaced by what each login reply holds. It also
// owns the achievements window and the completed banner, which live under its object in every scene.
class AchievementsManager : public Behaviour {
public:
    static inline InstanceSlot<AchievementsManager> instance;
    static constexpr const char* achievementsKey = "achievements";
    static constexpr const char* itemsRestoredKey = "achievements_items_restored";

    // Progress, on the first group of that type and target.
    // Every unit complete; a complete group is reported again, unit by unit.
    void OnCompleteAchievementAll(AchievementType type, AchievementTarget target);
    // One step on the first unfinished unit.
    void OnCompleteAchievementStep(AchievementType type, AchievementTarget target);
    // One step on the unit that `step` names (its id or its index), while the group counts.
    void OnCompleteAchievementCustomStep(AchievementType type, AchievementTarget target, int step);
    // A new easter-egg name found (letter case aside) becomes a complete unit of its own.
    void OnDiscoverEasterEgg(const std::string& easterEggKey);

    bool isAchievementCompleted(AchievementType t);
    // With needUnlock, whether some group that unlocks t is complete; without, some group that needs it.
    bool isAchievementDiscovered(AchievementUnlockType t, bool needUnlock, bool doUnlock);
    std::vector<AchievementGroup*> GetAchievementsByType(AchievementType t);

    // A login or unlink reply's "achievements" replace the local steps; the first reply of an install
    // also grants the shop items that its complete groups unlock.
    void GetAchievementsDataFromServer(const JsonValue& reply);
    // Queues every unit's steps for the server.
    void SyncLocalAchievementsWithServer();
    void CheckAchievementForRestoreProgress(const AchievementGroup& g);

    void SaveAchievementsToDisk();
    void LoadAchievementsFromDisk();
    void SaveData();
    void ResetData();
    void OrderAchievementsByID();
    // The stored form of the whole list.
    std::string StoredText();

    // A banner, unless one is showing.
    void ShowCompletedBanner(const std::string& text);

    // The window.
    void ShowWindow();
    void CloseWindow();
    void BuildAchievementsWindow();
    void UpdateWindow();
    void OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state);
    AchievementSectionItem* GetAchievementSectionItem(int id);
    AchievementSectionItem* GetAchievementSectionItem(const CustomCheckBoxBehaviour* tab);
    GameObject* GetAchievementInstance(AchievementGroup& group);
    void OnSelectAchievement(AchievementGroupItem* item);
    AchievementGroupItem* selectedItem() const { return selected.get(); }
    const std::vector<Ref<AchievementGroupItem>>& groupItems() const { return items; }

    // Developer operations (reached only with the developer setting on).
    void TestCompleteChapter4();
    void TestShowCompleteBanner();
    void CompleteAchievementWithStep();
    void CompleteGameMode();
    void SaveAchievementsStringData();

    void Awake() override;
    void Start() override;

    // Scene data: the groups.
    std::vector<AchievementGroup> achievements = AchievementsData::Groups();
    bool enableLogs = false;
    AchievementType testAchievementType = AchievementType::CHAPTER_1;
    AchievementTarget testAchievementTarget = AchievementTarget::COMPLETE;
    int testAchievementStep = 0;
    std::string testAchievementsString;
    int completeModeTest = 0;

    // The window, built by its screen; without one the manager keeps and reports progress all the same.
    // Makes a group item under the list (its template).
    std::function<GameObject*(GameObject* parent)> achievementGroupItemTemplate;
    Ref<GameObject> achievementsScroll;  // the list's content: parent of the group items
    Ref<GameObject> unitsLayout;         // its children are the unit rows
    Ref<GameObject> window;
    std::string selectedIcon, notSelectedIcon;
    Ref<AchievementCompletedBanner> completedBanner;
    std::vector<AchievementSectionItem> sections;
    AchievementSectionItem* selectedAchievementSection = nullptr;  // in sections

private:
    AchievementGroup* Find(AchievementType type, AchievementTarget target);
    AchievementGroup* FindById(int id);
    void Report(const AchievementGroup& g, int step, int progress, const std::string& extra);
    void Trace(const std::string& line) const;  // with enableLogs

    Ref<AchievementGroupItem> selected;
    std::vector<Ref<AchievementGroupItem>> items;
    bool initialized = false;
};
