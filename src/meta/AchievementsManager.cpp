/*
 * Advances the achievement groups, keeps their steps as JSON text in PlayerPrefs, reports them to
 * ServerManager and presents them in a banner and a window. Awake zeroes the steps and Start loads
 * the stored ones before building the window, because which items show depends on which groups are
 * complete. A progress call changes units in memory, may raise a banner, and saves; a server reply
 * overwrites steps, then goes through the same save and load. The window items hold pointers into
 * the achievements list, so adding, removing or moving groups once items exist breaks them unless
 * they are pointed again.
 */
#include "meta/AchievementsManager.h"

#include <algorithm>
#include <cctype>

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementCompletedBanner.h"
#include "meta/AchievementGroupItem.h"
#include "meta/AchievementUnitBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/localization/Localization.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "AchievementsManager";

// JsonWriter adds the quotes and escapes the content, so a found name containing a quote or
// backslash cannot break the text that StoredText joins by hand.
std::string Quoted(const std::string& text) {
    JsonWriter w;
    w.String(text);
    return w.ToString();
}

// Works byte by byte. The cast to unsigned char is required because toupper is undefined for
// negative values, which plain char can hold for non-ASCII bytes.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }

std::string T(const std::string& term) { return Localization::GetTranslation(term); }

// The shop item that completing a group of that unlock type grants again after a reinstall; 0 for none.
int ItemUnlockedBy(AchievementUnlockType t) {
    // The item ids do not follow the chapter order (chapter 1 gives 104, chapter 2 gives 103), so
    // each pair is spelled out instead of computed.
    switch (t) {
    // The same id as BuyBunkerButton::kBunkerItem.
    case AchievementUnlockType::BUNKER: return 100;
    case AchievementUnlockType::CHAPTER_1: return 104;
    case AchievementUnlockType::CHAPTER_2: return 103;
    case AchievementUnlockType::CHAPTER_3: return 106;
    case AchievementUnlockType::CHAPTER_4: return 102;
    case AchievementUnlockType::CHAPTER_5: return 101;
    case AchievementUnlockType::CHAPTER_6: return 105;
    case AchievementUnlockType::RESCUE: return 107;
    default: return 0;
    }
}

// Takes n from 1 and relies on the chapter values being consecutive in the enum: n = 3 gives
// CHAPTER_1 + 2.
AchievementType ChapterGroup(int n) { return static_cast<AchievementType>(static_cast<int>(AchievementType::CHAPTER_1) + n - 1); }
}  // namespace

// ---------------------------------------------------------------------------------------------------
// Life

void AchievementsManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    selected = nullptr;
    ResetData();  // the steps come from the stored state, never from the list as it was made
}

// Runs after Awake has zeroed the steps, so what is loaded or completed here is the whole starting
// state.
void AchievementsManager::Start() {
    if (PlayerPrefs::HasKey(achievementsKey)) {
        Trace("Achievements DATA= " + PlayerPrefs::GetString(achievementsKey));
        LoadAchievementsFromDisk();
        // The loop in the other branch stops at chapter 4, so a chapter_5 key is honoured here,
        // and only while its group is still incomplete.
        if (PlayerPrefs::HasKey("chapter_5") && !isAchievementCompleted(AchievementType::CHAPTER_5))
            OnCompleteAchievementAll(AchievementType::CHAPTER_5, AchievementTarget::COMPLETE);
    } else {
        // An install of the old version kept its chapters under keys of their own; the bunker came first.
        bool bunker = false;
        // With only chapter_2 stored, this completes BUNKER and then CHAPTER_2. Each completion
        // that finds its group saves, which creates the achievements key, so the next start takes
        // the branch above.
        for (int n = 1; n <= 4; ++n) {
            if (!PlayerPrefs::HasKey("chapter_" + std::to_string(n))) continue;
            if (!bunker) OnCompleteAchievementAll(AchievementType::BUNKER, AchievementTarget::DISCOVER);
            bunker = true;
            OnCompleteAchievementAll(ChapterGroup(n), AchievementTarget::COMPLETE);
        }
    }
    items.clear();
    // With no section selected yet, the items are made but stay hidden; the OnSwitchSection call
    // below selects the tab and builds again to show its groups.
    BuildAchievementsWindow();
    // A stored section of -1 means none was chosen, and the tab with id 0 opens.
    const int start = VariablesGlobales::achievementsSection == -1 ? 0 : VariablesGlobales::achievementsSection;
    if (AchievementSectionItem* tab = GetAchievementSectionItem(start)) OnSwitchSection(tab->item.get(), true);
}

// ---------------------------------------------------------------------------------------------------
// Progress

AchievementGroup* AchievementsManager::Find(AchievementType type, AchievementTarget target) {
    for (AchievementGroup& g : achievements)
        if (g.type == type && g.targetType == target) return &g;
    Trace("no achievement of type " + std::to_string(static_cast<int>(type)) + " and target " +
        std::to_string(static_cast<int>(target)));
    return nullptr;
}

// Ids read from outside default to -1 when absent, which ends here as null unless a group has that
// id.
AchievementGroup* AchievementsManager::FindById(int id) {
    for (AchievementGroup& g : achievements)
        if (g.id == id) return &g;
    return nullptr;
}

// Without a ServerManager the report is dropped, not queued here; the progress itself is still
// saved by the callers.
void AchievementsManager::Report(const AchievementGroup& g, int step, int progress, const std::string& extra) {
    if (ServerManager* server = ServerManager::instance) server->SendAchievement(g.id, step, progress, extra);
}

void AchievementsManager::OnCompleteAchievementAll(AchievementType type, AchievementTarget target) {
    AchievementGroup* g = Find(type, target);
    if (!g) return;
    // Taken before the units change, so that completing an already complete group again sends its
    // reports but raises no second banner.
    const bool wasComplete = g->completed();
    for (size_t i = 0; i < g->units.size(); ++i) {
        g->units[i].currentSteps = g->units[i].steps;
        if (g->sendServer) Report(*g, static_cast<int>(i), 100, "");
    }
    if (!wasComplete && g->completed() && g->notify) ShowCompletedBanner(T(g->achievementGroupName));
    SaveData();
}

void AchievementsManager::OnCompleteAchievementStep(AchievementType type, AchievementTarget target) {
    AchievementGroup* g = Find(type, target);
    if (!g) return;
    const bool wasComplete = g->completed();
    // Units fill in list order: a later unit gets no step from here until those before it are
    // full. When all are full, the call ends without saving or reporting.
    auto unit = std::find_if(g->units.begin(), g->units.end(), [](const AchievementUnit& u) { return u.currentSteps < u.steps; });
    if (unit == g->units.end()) return;
    ++unit->currentSteps;
    if (g->completed() && !wasComplete && g->notify) ShowCompletedBanner(T(g->achievementGroupName));
    SaveData();
    // A finished unit is reported as 100, whatever its step count. With steps = 3, going from 1 to
    // 2 sends 2, and going from 2 to 3 sends 100.
    if (g->sendServer)
        Report(*g, static_cast<int>(unit - g->units.begin()), unit->currentSteps < unit->steps ? unit->currentSteps : 100, "");
}

void AchievementsManager::OnCompleteAchievementCustomStep(AchievementType type, AchievementTarget target, int step) {
    AchievementGroup* g = Find(type, target);
    // The step is ignored unless some group whose doUnlockType equals this group's needUnlockType
    // is complete.
    if (!g || !isAchievementDiscovered(g->needUnlockType, true, false)) return;
    AchievementUnit* unit = nullptr;
    // In a unitsByID group step is a unit's id; otherwise it is an index from 0 and is checked
    // against the range, so an unknown step changes nothing.
    if (g->unitsByID) unit = g->UnitWithId(step);
    else if (step >= 0 && step < static_cast<int>(g->units.size())) unit = &g->units[static_cast<size_t>(step)];
    if (!unit) return;
    const bool wasBelow = unit->currentSteps < unit->steps;
    // The count is not capped and can pass steps. wasBelow therefore limits the banner to the one
    // call that crosses the line.
    ++unit->currentSteps;
    if (wasBelow && unit->completed() && g->notify) {
        // A key name is a localization term to translate; other names are shown as they are, so
        // their markup is escaped to keep it from being read as formatting.
        const std::string name = unit->isKey ? T(unit->achievementName) : Text::EscapeMarkup(unit->achievementName);
        ShowCompletedBanner(type == AchievementType::HISTORY
                                ? name
                                : T(g->achievementGroupName) + " + " + T(g->shortDescription) + " + " + name);
    }
    SaveData();
    if (g->sendServer) Report(*g, step, unit->currentSteps < unit->steps ? unit->currentSteps : 100, "");
}

void AchievementsManager::OnDiscoverEasterEgg(const std::string& easterEggKey) {
    // Takes the first easter-egg group whatever its target, so Find, which needs both type and
    // target, is not used.
    auto egg = std::find_if(achievements.begin(), achievements.end(),
                            [](const AchievementGroup& g) { return g.type == AchievementType::EASTEREGG; });
    if (egg == achievements.end()) return;
    for (const AchievementUnit& u : egg->units)
        if (SameIgnoringCase(u.achievementName, easterEggKey)) {
            Trace("Easter Egg already discovered");
            return;
        }
    // The name is kept with the letter case it was given; only the comparison above and the banner
    // use capitals.
    egg->AddFoundName(easterEggKey, 1);
    SaveData();
    if (egg->notify) ShowCompletedBanner("EASTER EGG : " + Text::EscapeMarkup(Upper(easterEggKey)));
    // The step is 0 for every egg, so the name in extra is what tells one from another. This
    // report does not depend on sendServer.
    Report(*egg, 0, 100, easterEggKey);
}

// Only the first group of the type decides, whatever its target; later groups of the same type are
// not looked at.
bool AchievementsManager::isAchievementCompleted(AchievementType t) {
    for (const AchievementGroup& g : achievements)
        if (g.type == t) return g.completed();
    return false;
}

// One complete match is enough. The last parameter is ignored, and the trace appears only when no
// group matches at all, not when the matches are incomplete.
bool AchievementsManager::isAchievementDiscovered(AchievementUnlockType t, bool needUnlock, bool) {
    bool found = false;
    for (const AchievementGroup& g : achievements) {
        if ((needUnlock ? g.doUnlockType : g.needUnlockType) != t) continue;
        found = true;
        if (g.completed()) return true;
    }
    if (!found) Trace("Achievement of type " + std::to_string(static_cast<int>(t)) + " has not found");
    return false;
}

// The pointers lead into the achievements list. Do not keep them across OrderAchievementsByID,
// which moves the groups, or across a change of the list's size.
std::vector<AchievementGroup*> AchievementsManager::GetAchievementsByType(AchievementType t) {
    std::vector<AchievementGroup*> out;
    for (AchievementGroup& g : achievements)
        if (g.type == t) out.push_back(&g);
    if (out.empty()) Trace("Achievements of type " + std::to_string(static_cast<int>(t)) + " has not found");
    return out;
}

// ---------------------------------------------------------------------------------------------------
// The server

void AchievementsManager::GetAchievementsDataFromServer(const JsonValue& reply) {
    // A reply without the list leaves the local steps untouched and does not use up the one-time
    // item restore below.
    if (!reply.Has("achievements")) {
        Log::Error(kLog, "ACHIEVEMENTS - Get achievements error!");
        return;
    }
    for (const JsonValue& entry : reply.Get("achievements").Elements()) {
        AchievementGroup* g = FindById(entry.GetInt("id", -1));
        if (!g) continue;
        const int s = entry.GetInt("s", -1), p = entry.GetInt("p");
        // Easter eggs are matched by name instead of step. Names the group lacks are added and
        // local ones are kept, so this part merges where the rest overwrites.
        if (g->type == AchievementType::EASTEREGG) {
            const std::string name = entry.GetString("extra");
            if (!name.empty() && !g->HasUnitNamed(name)) g->AddFoundName(name, 1);
            continue;
        }
        AchievementUnit* unit = nullptr;
        // The id s is tried first, and s + 1 only when the group has no unit s. If the ids start
        // at 1, s = 0 reaches unit 1.
        if (g->unitsByID) {
            unit = g->UnitWithId(s);
            if (!unit) unit = g->UnitWithId(s + 1);
        } else if (s >= 0 && s < static_cast<int>(g->units.size())) {
            unit = &g->units[static_cast<size_t>(s)];
        }
        if (unit) unit->currentSteps = p;  // the server's word, also when it is lower
    }
    // The save must come before the load: loading first would bring back the old stored steps over
    // those just received.
    SaveData();
    LoadAchievementsFromDisk();
    UpdateWindow();
    // The stored flag makes this pass run once. It comes after the server's steps are applied, so
    // groups completed before a reinstall count as complete here.
    if (!PlayerPrefs::HasKey(itemsRestoredKey)) {
        Trace("Comprobar logros del server para desbloquear items");
        for (const AchievementGroup& g : achievements)
            if (g.completed()) CheckAchievementForRestoreProgress(g);
        PlayerPrefs::SetInt(itemsRestoredKey, 1);
    }
}

// Covers every group, with or without sendServer, and sends the raw step counts. Easter-egg units
// add their name, as OnDiscoverEasterEgg does.
void AchievementsManager::SyncLocalAchievementsWithServer() {
    for (const AchievementGroup& g : achievements)
        for (size_t i = 0; i < g.units.size(); ++i)
            Report(g, static_cast<int>(i), g.units[i].currentSteps,
                   g.type == AchievementType::EASTEREGG ? g.units[i].achievementName : "");
}

// Does nothing for groups that unlock no item, for items the shop does not know and for items
// already bought, so calling it again does not buy an owned item twice.
void AchievementsManager::CheckAchievementForRestoreProgress(const AchievementGroup& g) {
    const int item = ItemUnlockedBy(g.doUnlockType);
    ShopManager* shop = ShopManager::instance;
    if (item == 0 || !shop) return;
    if (shop->GetShopItemDataByID(item) && !ShopManager::IsItemBought(item)) shop->BuyItemByID(item, true);
}

// ---------------------------------------------------------------------------------------------------
// The stored state

std::string AchievementsManager::StoredText() {
    // For one group with id 7 and one unit at 2 steps the result is {"groups":[ {"id":"7",
    // "units":[ {"p":"2"} ]} ]}. Numbers are written as strings.
    std::string out = "{\"groups\":[ ";
    for (size_t gi = 0; gi < achievements.size(); ++gi) {
        AchievementGroup& g = achievements[gi];
        if (gi > 0) out += ", ";
        out += "{\"id\":" + Quoted(std::to_string(g.id)) + ", \"units\":[ ";
        bool first = true;
        // No unit id is written, so the position in StoredOrder is all that identifies a unit
        // without a name. Changing that order would make existing stored text land on other units.
        for (const AchievementUnit* u : g.StoredOrder()) {
            if (!first) out += ", ";
            first = false;
            out += "{\"p\":" + Quoted(std::to_string(u->currentSteps));
            // Only units with autoManagedName carry their name; for the others the position has to
            // do.
            if (u->autoManagedName) out += ", \"n\":" + Quoted(u->achievementName);
            out += "}";
        }
        out += " ]}";
    }
    out += " ]}";
    return out;
}

void AchievementsManager::SaveAchievementsToDisk() {
    const std::string text = StoredText();
    PlayerPrefs::SetString(achievementsKey, text);
    Trace("Achievements saved correctly = " + text);
}

void AchievementsManager::LoadAchievementsFromDisk() {
    const JsonValue stored = JsonReader::Parse(PlayerPrefs::GetString(achievementsKey));
    if (!stored.Get("groups").IsArray()) {
        // Nothing of it can be trusted; the next login reply brings the server's copy.
        Log::Debug(kLog, "the stored achievements cannot be read; they start again from the server's copy");
        return;
    }
    // Groups are matched by id, so their order in the text does not matter. Stored ids that no
    // longer exist are skipped, and groups absent from the text keep their current steps.
    for (const JsonValue& entry : stored.Get("groups").Elements())
        if (AchievementGroup* g = FindById(entry.GetInt("id", -1))) g->FromJSON(entry);
    Trace("Achievements loaded correctly");
}

void AchievementsManager::SaveData() {
    SaveAchievementsToDisk();
    Trace("Achievements saved correctly");
}

// Changes memory only: the stored text stays until the next save, and found easter-egg units
// remain in the list with 0 steps.
void AchievementsManager::ResetData() {
    for (AchievementGroup& g : achievements)
        for (AchievementUnit& u : g.units) u.currentSteps = 0;
}

void AchievementsManager::OrderAchievementsByID() {
    // The window's items point into the list: each finds its group again by id.
    std::vector<int> ids;
    // One id is kept per item, -1 for an item without a group, so that ids and items stay aligned
    // by index.
    for (const Ref<AchievementGroupItem>& item : items) ids.push_back(item && item->groupData ? item->groupData->id : -1);
    std::stable_sort(achievements.begin(), achievements.end(),
                     [](const AchievementGroup& a, const AchievementGroup& b) { return a.id < b.id; });
    // Sorting moves the groups while the addresses stay. With ids 3 and 1, the item for 3 pointed
    // at slot 0, which now holds 1, so each pointer is looked up again.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) items[i]->groupData = FindById(ids[i]);
}

void AchievementsManager::Trace(const std::string& line) const {
    if (enableLogs) Log::Debug(kLog, line);
}

// ---------------------------------------------------------------------------------------------------
// Developer operations

void AchievementsManager::TestCompleteChapter4() { OnCompleteAchievementAll(AchievementType::CHAPTER_4, AchievementTarget::COMPLETE); }
void AchievementsManager::TestShowCompleteBanner() { ShowCompletedBanner("TEST ACHIEVEMENT"); }
void AchievementsManager::CompleteAchievementWithStep() {
    OnCompleteAchievementCustomStep(testAchievementType, testAchievementTarget, testAchievementStep);
}
void AchievementsManager::CompleteGameMode() {
    OnCompleteAchievementCustomStep(AchievementType::ESCAPE_NO_HIDING, AchievementTarget::COMPLETE, completeModeTest);
}
// Replaces only the stored text. The list in memory is unchanged, and the next SaveData overwrites
// this text unless LoadAchievementsFromDisk runs first.
void AchievementsManager::SaveAchievementsStringData() { PlayerPrefs::SetString(achievementsKey, testAchievementsString); }

// ---------------------------------------------------------------------------------------------------
// The banner and the window

void AchievementsManager::ShowCompletedBanner(const std::string& text) {
    if (!completedBanner) {
        Trace("banner: " + text);
        return;
    }
    GameObject* banner = completedBanner->gameObject();
    if (banner->activeSelf()) return;  // one at a time: a completion during a banner gets none
    banner->SetActive(true);
    completedBanner->Show(text);
}

void AchievementsManager::ShowWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "Achievements");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    // Rebuilt at each opening, because groups completed since the last build may have unlocked
    // others that must now appear.
    BuildAchievementsWindow();
    UpdateWindow();
    if (window) window->SetActive(true);
}

void AchievementsManager::CloseWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "MainMenu");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (window) window->SetActive(false);
}

// The item keeps a pointer to the group, so pass an element of the achievements list, never a
// copy. The pointer is set before UpdateData so that the item has its group by then.
GameObject* AchievementsManager::GetAchievementInstance(AchievementGroup& group) {
    GameObject* made = achievementGroupItemTemplate(achievementsScroll ? achievementsScroll.get() : gameObject());
    if (auto* item = made->GetComponent<AchievementGroupItem>()) {
        item->groupData = &group;
        item->UpdateData();
        item->OnDeselectAchievement();
    }
    return made;
}

void AchievementsManager::BuildAchievementsWindow() {
    // Returning before initialized is set means that a later call, once the window exists, still
    // makes the items.
    if (!achievementGroupItemTemplate || !achievementsScroll) return;  // no window in this assembly
    for (size_t i = 0; i < achievements.size(); ++i) {
        AchievementGroup& g = achievements[i];
        AchievementGroupItem* item = nullptr;
        // The first full pass makes one item per group; later passes find each item again by its
        // group's address and only change whether it shows.
        if (!initialized) {
            GameObject* made = GetAchievementInstance(g);
            made->transform().SetParent(&achievementsScroll->transform(), false);
            made->transform().localScale = Vector3(1, 1, 1);
            item = made->GetComponent<AchievementGroupItem>();
            items.push_back(item);
        } else {
            for (const Ref<AchievementGroupItem>& it : items)
                if (it && it->groupData == &g) item = it.get();
        }
        if (!item) continue;
        // A group shows in its own section if it is a DISCOVER group, needs no unlock, or its
        // unlock has been earned. Locked COMPLETE groups stay hidden.
        const bool shown = selectedAchievementSection && g.section == selectedAchievementSection->section &&
                           (g.targetType == AchievementTarget::DISCOVER || g.needUnlockType == AchievementUnlockType::NONE ||
                            isAchievementDiscovered(g.needUnlockType, true, false));
        item->gameObject()->SetActive(shown);
    }
    // Set after the loop, not inside it: otherwise the second group would search for an item that
    // was never made.
    initialized = true;
    AchievementGroupItem* first = nullptr;
    for (const Ref<AchievementGroupItem>& it : items)
        if (it && it->gameObject()->activeSelf()) {
            first = it.get();
            break;
        }
    // The first visible item becomes the selection, replacing one from another section. With
    // nothing visible the selection is cleared, so the unit rows empty too.
    if (first) {
        OnSelectAchievement(first);
    } else {
        if (selected) selected->OnDeselectAchievement();
        selected = nullptr;
    }
    // Needed even after OnSelectAchievement, which returns without a refresh when the item was
    // already selected.
    UpdateWindow();
}

void AchievementsManager::UpdateWindow() {
    for (const Ref<AchievementGroupItem>& it : items)
        if (it) it->UpdateData();
    if (!unitsLayout) return;
    const AchievementGroup* group = selected ? selected->groupData : nullptr;
    Transform& layout = unitsLayout->transform();
    // The rows are the children already present and none are added: a group with 8 units and 6
    // rows shows its first 6. Without a selected group, every row is hidden.
    const int rows = layout.childCount();
    const int units = group ? static_cast<int>(group->units.size()) : 0;
    for (int i = 0; i < rows; ++i) {
        GameObject* row = layout.GetChild(i)->gameObject();
        if (i >= units) {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        const AchievementUnit& u = group->units[static_cast<size_t>(i)];
        // The server keeps 100 for a complete unit: shown as one of one.
        const int done = u.currentSteps == 100 ? 1 : u.currentSteps;
        // The minimum hides counts that ran past the target: with steps = 3, 2 shows as 2/3 and 5
        // as 3/3.
        const std::string count = std::to_string(std::min(done, u.steps)) + "/" + std::to_string(u.steps);
        if (auto* view = row->GetComponent<AchievementUnitBehaviour>()) view->Configure(u.achievementName, count, u.isKey, u.completed());
    }
}

void AchievementsManager::OnSelectAchievement(AchievementGroupItem* item) {
    if (!item || item == selected.get()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (selected) selected->OnDeselectAchievement();
    // Set before UpdateWindow, which reads selected to decide whose units fill the rows.
    selected = item;
    item->OnSelectAchievement();
    UpdateWindow();
}

// Returns a pointer into sections, which selectedAchievementSection keeps, so sections must not be
// resized after a tab is selected.
AchievementSectionItem* AchievementsManager::GetAchievementSectionItem(int id) {
    for (AchievementSectionItem& s : sections)
        if (s.id == id) return &s;
    return nullptr;
}

AchievementSectionItem* AchievementsManager::GetAchievementSectionItem(const CustomCheckBoxBehaviour* tab) {
    // The test for a null tab matters: without it, a null tab would match a section that has no
    // item.
    for (AchievementSectionItem& s : sections)
        if (tab && s.item.get() == tab) return &s;
    return nullptr;
}

void AchievementsManager::OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state) {
    if (selectedAchievementSection && tab && selectedAchievementSection->item.get() == tab) return;
    // Every tab is switched off except the one being turned on, so at most one stays lit.
    for (AchievementSectionItem& s : sections)
        if (s.item && !(state && s.item.get() == tab)) s.item->OnDeselect();
    // When a tab is switched off or is unknown, the section in VariablesGlobales is used instead;
    // if that does not exist either, the previous section stays selected.
    AchievementSectionItem* next = state ? GetAchievementSectionItem(tab) : nullptr;
    if (!next) next = GetAchievementSectionItem(VariablesGlobales::achievementsSection);
    if (!next) return;
    // Set before BuildAchievementsWindow, which compares each group's section with it.
    selectedAchievementSection = next;
    if (next->item) next->item->OnSelect();
    BuildAchievementsWindow();
}
