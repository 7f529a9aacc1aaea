/*
 * Caches ranking lists by filter, fills the rankings window from them, and times record mode runs
 * and sends their score. The selected tab and option buttons form the current filter; a change
 * runs UpdateRankingData, which shows cached rows or asks ServerManager. The reply arrives with
 * its filter in OnGetRankingsFromServer, is cached, and reaches the row widgets only while that
 * filter is still current. The running timer writes elapsedTimeRecordMode every frame, and score()
 * turns it into the seconds that are shown and sent. This class stops its own coroutines by name
 * before starting them again, so none runs twice.
 */
#include "meta/RankingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/VariablesGlobales.h"
#include "meta/EscapeOptionButton.h"
#include "meta/LocalizationOptionButton.h"
#include "meta/RankingEnterNameWindow.h"
#include "meta/RankingItemBehaviour.h"
#include "meta/TimeOptionButton.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/localization/Localization.h"
#include "platform/render/TextureLibrary.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/CountryFlag.h"
#include "foundation/ProgressManager.h"
#include "progress/ServerManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/GameUIController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr const char* kLog = "RankingManager";
constexpr int kStartTab = 2;
constexpr int kRowBatches = 5;            // 50 row widgets
constexpr std::size_t kWeeklyRows = 100;  // a weekly list takes appended rows only below this length

using Ms = std::chrono::milliseconds;

std::string Two(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

std::string Three(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%03lld", v);
    return buf;
}

// Reads the leading number and stops at the first other character, so "12x" gives 12. Empty text,
// text that starts with no number and a number too large for int leave 0, without an error.
int WholeNumber(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

// Gives null for a missing row or too few children, so the callers test the result before they
// write to it.
Text* ChildLabel(const Ref<GameObject>& row, int index) {
    if (!row || row->transform().childCount() <= index) return nullptr;
    return row->transform().GetChild(index)->gameObject()->GetComponent<Text>();
}

bool Contains(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

void RankingManager::Awake() {
    instance = this;
    // The object outlives scene changes, so the cached lists and a running record timer carry
    // over.
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    rankingName = PlayerPrefs::GetString(ServerManager::rankingNameKey, "");
}

void RankingManager::Start() {
    loadedRankingAmount = 0;
    // The widgets come before the first request below, because RefreshRankingsUI fills the widgets
    // it finds and makes none.
    if (rankingItemTemplate)
        for (int i = 0; i < kRowBatches; ++i) GenerateRankingItems();
    if (selectedEscButton) selectedEscButton->SelectButton();
    if (selectedTimeButton) selectedTimeButton->SelectButton();
    if (selectedLocalizationButton) selectedLocalizationButton->SelectButton();
    // With nothing cached, the start tab's rows are asked for at once, before the window opens.
    if (RankingSectionItem* tab = GetAchievementSectionItem(kStartTab)) OnSwitchSection(tab->item.get(), true);
}

void RankingManager::Trace(const std::string& line) const {
    if (logEnabled) Log::Debug(kLog, line);
}

// ---------------------------------------------------------------------------------------------------
// Loading and showing the lists

RankingFilter RankingManager::CurrentFilter() const {
    // Built afresh on every call from what is selected at that moment. A part with nothing
    // selected keeps its RankingFilter default: ghost, main door, daily or world.
    RankingFilter f;
    if (selectedSection) f.difficulty = selectedSection->section;
    if (selectedEscButton) f.escapeType = selectedEscButton->escapeType;
    if (selectedTimeButton) f.time = selectedTimeButton->timeType;
    if (selectedLocalizationButton) f.localization = selectedLocalizationButton->locType;
    return f;
}

std::string RankingManager::StoredScoreKey(const RankingFilter& filter) {
    // Period and scope are left out, so the four lists of one difficulty and route share one
    // stored score. Difficulty 2 with route 0 gives "ranking_2_0". Changing the form would cut off
    // scores that are already stored.
    return "ranking_" + std::to_string(static_cast<int>(filter.difficulty)) + "_" +
           std::to_string(static_cast<int>(filter.escapeType));
}

RankingCombination* RankingManager::Find(const RankingFilter& filter) {
    for (RankingCombination& c : rankings)
        if (c.filter() == filter) return &c;
    return nullptr;
}

// An entry without rows counts as absent, so UpdateRankingData asks the server again after a
// failed load or an empty reply.
bool RankingManager::RankingCombinationExists() const {
    const RankingFilter f = CurrentFilter();
    for (const RankingCombination& c : rankings)
        if (c.filter() == f) return !c.rankings.empty();
    return false;
}

void RankingManager::AddNewRankingsCombination(Difficulty difficulty, EscapeOption escape, TimeOption time,
                                               LocalizationOption localization, std::vector<RankingItemData> rows) {
    // Entries are looked up by filter, never held across a change of the cache.
    currentCombination = nullptr;
    // The constructor takes the period before the escape route, the reverse of this method's
    // order. Growing the vector can move all entries, which invalidates pointers that Find
    // returned earlier.
    rankings.emplace_back(difficulty, time, escape, localization, std::move(rows));
}

// The row's children 0, 1 and 2 are place, name and time. UpdateRankingData calls this with the
// stored score and no place; OnGetRankings calls it again with the place once the list holds the
// player's row.
void RankingManager::ShowOwnRow(bool positionShown, const std::string& position, const std::string& time) {
    Show(ownRankingItem, true);
    Show(noRankingAvailable, false);
    if (Text* place = ChildLabel(ownRankingItem, 0)) {
        place->gameObject()->SetActive(positionShown);
        place->text = position;
    }
    if (Text* name = ChildLabel(ownRankingItem, 1))
        name->text = PlayerPrefs::GetString(ServerManager::rankingNameKey, "NULL");
    if (Text* t = ChildLabel(ownRankingItem, 2)) t->text = time;
}

void RankingManager::UpdateRankingData() {
    const RankingFilter filter = CurrentFilter();
    const bool cached = RankingCombinationExists();
    const std::string key = StoredScoreKey(filter);
    if (PlayerPrefs::HasKey(key)) {
        ShowOwnRow(false, "", GetFormatedFloat(PlayerPrefs::GetFloat(key)));
    } else {
        Show(ownRankingItem, false);
        Show(noRankingAvailable, true);
    }
    // Cached rows are shown without a request, however old they are; UpdateRankingRoutine then
    // decides when the refresh button appears.
    if (cached) {
        Show(noConnectionErrorPanel, false);
        OnGetRankings();
        return;
    }
    RequestCurrentFilter();
}

void RankingManager::RequestCurrentFilter() {
    // Start makes a request too, possibly with the window closed, and the loading panel is then
    // left alone.
    if (window && window->activeInHierarchy()) Show(loadingPanel, true);
    if (ServerManager* server = ServerManager::instance) server->GetScores(CurrentFilter());
    else Trace("no game server client: the rankings cannot load");
}

void RankingManager::RefreshRanking() {
    // Hidden at the press, so one press makes one request. UpdateRankingRoutine shows it again
    // once the new rows have reached their own age limit.
    Show(refreshRankingButton, false);
    RequestCurrentFilter();
}

void RankingManager::RefreshConnection() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    Show(noConnectionRefreshButton, false);
    RequestCurrentFilter();
}

// Rows keep the reply's order and are numbered from 1 without gaps, because entries that are not
// objects are skipped before position advances. When codes is given, it collects each country
// once, however many rows share it.
std::vector<RankingItemData> RankingManager::ParseRows(const std::string& reply, TimeOption time,
                                                       std::vector<std::string>* codes) {
    std::vector<RankingItemData> rows;
    JsonValue json = JsonReader::Parse(reply);
    int position = 1;
    for (const JsonValue& row : json.Get(time == TimeOption::WEEKLY ? "weekly" : "daily").Elements()) {
        if (!row.IsObject()) continue;
        // "l": whole seconds, then optionally a dot and the milliseconds as a whole number.
        const std::string l = row.Get("l").IsString() ? row.GetString("l") : row.Get("l").ToString();
        const std::size_t dot = l.find('.');
        // The part after the dot is a count of milliseconds, not a decimal fraction: "75.42" is 75
        // s and 42 ms, so 75.042 s, shown as "01:15.042". Without a dot, substr takes the whole
        // text as seconds.
        const int seconds = WholeNumber(std::string_view(l).substr(0, dot));
        const int millis = dot == std::string::npos ? 0 : WholeNumber(std::string_view(l).substr(dot + 1));
        const Duration span = std::chrono::seconds(seconds) + Ms(millis);
        std::string country = Lower(row.GetString("p"));
        // A row without a country is filed under "us", so each row has a code to find a flag by.
        if (country.empty()) country = "us";
        if (codes && !Contains(*codes, country)) codes->push_back(country);
        rows.emplace_back(position++, row.GetInt("i"), country, row.GetString("n"), row.GetInt("a"), GetFormatedFloat(span),
                          std::chrono::duration<float>(span).count());
    }
    return rows;
}

void RankingManager::StartFlagDownload(const std::string& code) {
    ServerManager* server = ServerManager::instance;
    // A code listed in flags_temp or already present in flags starts no download, so many lists
    // with the same countries can call this freely.
    if (!server || Contains(server->flags_temp, code)) return;
    for (const CountryFlag& f : server->flags)
        if (f.code == code) return;
    server->StartCoroutine(server->GetFlagTexture(code));
}

void RankingManager::OnGetRankingsFromServer(const std::string& reply, const RankingFilter& filter) {
    const bool current = filter == CurrentFilter();
    if (current) Show(noConnectionErrorPanel, false);
    Trace("Rankings data = " + reply);
    std::vector<std::string> codes;
    std::vector<RankingItemData> rows = ParseRows(reply, filter.time, &codes);
    for (const std::string& code : codes) StartFlagDownload(code);
    // Rows are stored under the filter the request was made for, not the one on screen.
    // OnUpdateData leaves lastRecordUpdated as it was, so a reload does not place the player's
    // score again.
    if (RankingCombination* entry = Find(filter)) entry->OnUpdateData(std::move(rows));
    else AddNewRankingsCombination(filter.difficulty, filter.escapeType, filter.time, filter.localization, std::move(rows));
    // A late reply of a filter the player has left waits in the cache for its next visit.
    if (!current) return;
    // Runs after the store above, since it reads the rows back through Find.
    OnGetRankings();
    Show(loadingPanel, false);
}

void RankingManager::OnFailedGetRankingsFromServer(const RankingFilter& filter) {
    if (RankingCombination* entry = Find(filter)) entry->rankings.clear();  // the next visit asks again
    if (!(filter == CurrentFilter())) return;
    for (const Ref<RankingItemBehaviour>& item : rankingItems)
        if (item) item->gameObject()->SetActive(false);
    Show(loadingPanel, false);
    Show(noConnectionErrorPanel, true);
    Show(noConnectionRefreshButton, false);
    Show(refreshRankingButton, false);
    StopCoroutine("WaitAndShowRefreshButton");
    StartCoroutine("WaitAndShowRefreshButton", WaitAndShowRefreshButton());
    // The routine of the list shown before would otherwise go on and could bring up the refresh
    // button next to the connection error.
    StopCoroutine("UpdateRankingRoutine");
}

Routine RankingManager::WaitAndShowRefreshButton() {
    // Real time passes even when the game's time scale is 0, so the button still comes back in a
    // paused game.
    co_await WaitForSecondsRealtime(1.0f);
    Show(noConnectionRefreshButton, true);
}

void RankingManager::OnGetRankings() {
    const RankingFilter filter = CurrentFilter();
    currentCombination = Find(filter);
    if (!currentCombination) return;
    const std::string key = StoredScoreKey(filter);
    // The player's last sent score goes into each of its four lists once.
    if (VariablesGlobales::recordSent && PlayerPrefs::HasKey(key) &&
        static_cast<int>(filter.escapeType) == VariablesGlobales::escapeType &&
        static_cast<int>(filter.difficulty) == VariablesGlobales::lastDifficulty && !currentCombination->lastRecordUpdated) {
        // Reached only for the difficulty and route of the last run, while recordSent is set and
        // this list has not yet taken the score.
        InjectLastPlayerRecordOnCombination(*currentCombination, PlayerPrefs::GetFloat(key));
        currentCombination->lastRecordUpdated = true;
        bool all = true;
        for (TimeOption t : {TimeOption::DAILY, TimeOption::WEEKLY})
            for (LocalizationOption l : {LocalizationOption::LOCAL, LocalizationOption::WORLD}) {
                // A list that was never loaded counts as not done. With three lists filled and the
                // fourth absent, all becomes false and recordSent stays set, so the fourth takes
                // the score when it is first shown.
                const RankingCombination* c = Find({filter.difficulty, filter.escapeType, t, l});
                if (!c || !c->lastRecordUpdated) all = false;
            }
        if (all) VariablesGlobales::recordSent = false;
    }
    RefreshRankingsUI();
    if (filter.time == TimeOption::DAILY) {
        // Today's times can beat a weekly list loaded earlier, so they are merged into the weekly
        // list of the same difficulty, route and scope. If that list has no rows, it is left for
        // its own request.
        RankingCombination* weekly = Find({filter.difficulty, filter.escapeType, TimeOption::WEEKLY, filter.localization});
        if (weekly && !weekly->rankings.empty()) MergeRankings(*currentCombination, *weekly);
    }
    const int playerID = ServerManager::instance ? ServerManager::instance->playerID : -1;
    const RankingItemData* own = nullptr;
    // Name and id must both match, and the first such row wins. The pointer into the rows stays
    // valid because nothing changes them before ShowOwnRow has used it.
    for (const RankingItemData& row : currentCombination->rankings)
        if (row.playerName == rankingName && row.id == playerID) {
            own = &row;
            break;
        }
    if (own) {
        ShowOwnRow(true, std::to_string(own->position), own->time);
        if (Text* name = ChildLabel(ownRankingItem, 1)) name->text = rankingName;
    } else if (Text* place = ChildLabel(ownRankingItem, 0)) {
        place->gameObject()->SetActive(false);
    }
    StopCoroutine("UpdateRankingRoutine");
    StartCoroutine("UpdateRankingRoutine", UpdateRankingRoutine());
}

Routine RankingManager::UpdateRankingRoutine() {
    for (;;) {
        // Looked up again every frame: while the routine waits, the player can change the filter,
        // and a new cache entry can move the old ones, so a pointer kept across NextFrame could
        // dangle.
        const RankingCombination* c = Find(CurrentFilter());
        if (!c) co_return;
        const double elapsed = Clock::SecondsBetween(c->lastLoadedTime, Clock::UtcNow());
        // The whole time since the load counts, hours too.
        const double wait = c->time == TimeOption::WEEKLY ? kWeeklyRefreshSeconds : kDailyRefreshSeconds;
        if (elapsed >= wait) {
            // The routine ends here; the next OnGetRankings starts a new one.
            Show(refreshRankingButton, true);
            co_return;
        }
        co_await NextFrame();
    }
}

void RankingManager::InjectLastPlayerRecordOnCombination(RankingCombination& combination, float score) {
    const int playerID = ServerManager::instance ? ServerManager::instance->playerID : -1;
    const std::string code = Lower(AdsManager::GetCountryCodeFromPrefs());
    StartFlagDownload(code);
    RankingItemData mine(1, playerID, code, rankingName, 1, GetFormatedFloat(score), score);
    std::vector<RankingItemData>& rows = combination.rankings;
    if (rows.empty()) {
        rows.push_back(mine);
        return;
    }
    for (RankingItemData& row : rows)
        if (row.id == playerID) {
            // A player already listed gets no second row. With 20 s in the list, a score of 15 s
            // replaces it and one of 25 s changes nothing.
            if (score < row.score) {
                row.score = score;
                row.time = mine.time;
            }
            return;
        }
    // Rows beyond the number of widgets are not searched. Among 10, 20 and 30 s a score of 15 s
    // stops at index 1, gets position 2 and goes in ahead of the 20 s; an equal time goes behind
    // the row it ties with, and 40 s is not added.
    const std::size_t looked = std::min(rows.size(), rankingItems.size());
    for (std::size_t i = 0; i < looked; ++i)
        if (rows[i].score > score) {
            mine.position = static_cast<int>(i) + 1;
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), mine);
            Log::Debug(kLog, "Insertar record nuevo de local!!");
            return;
        }
}

// Folds the daily rows into the weekly list, which has to be sorted fastest first. A daily time
// goes in ahead of the first slower row; a player already listed moves only with a better time; a
// time no row is slower than is appended, if the player is new and there is room.
void RankingManager::MergeRankings(RankingCombination& fromData, RankingCombination& toData) {
    std::vector<RankingItemData>& weekly = toData.rankings;
    std::size_t remembered = weekly.size();
    int newcomers = 0;
    for (const RankingItemData& d : fromData.rankings) {
        auto slower = std::find_if(weekly.begin(), weekly.end(), [&](const RankingItemData& w) { return w.score > d.score; });
        auto same = std::find_if(weekly.begin(), weekly.end(), [&](const RankingItemData& w) { return w.id == d.id; });
        if (slower != weekly.end()) {
            // Kept as a number because erase and insert invalidate both iterators. Removing the
            // player's old row does not shift it, since that row is never ahead of this index.
            std::size_t index = static_cast<std::size_t>(slower - weekly.begin());
            if (same != weekly.end()) {
                if (same->score <= d.score) {
                    Trace("El player " + d.playerName + " con tiempo " + d.time + " NO ha mejorado su marca ");
                    continue;
                }
                Trace("El player " + d.playerName + " con tiempo " + d.time + " HA mejorado su marca ");
                // The player's own slower row lies at or after the first slower row.
                weekly.erase(same);
            } else {
                ++newcomers;
            }
            RankingItemData copy = d;
            copy.position = static_cast<int>(index) + 1;
            weekly.insert(weekly.begin() + static_cast<std::ptrdiff_t>(index), copy);
            Trace("Insertar nuevo ranking con ID" + std::to_string(d.id) + " en posicion " + std::to_string(index));
        } else if (weekly.size() < kWeeklyRows && same == weekly.end()) {
            RankingItemData copy = d;
            copy.position = static_cast<int>(weekly.size()) + 1;
            weekly.push_back(copy);
            // An append raises the length to keep, so the trim at the end does not cut this row
            // off.
            remembered = weekly.size();
        }
    }
    if (newcomers > 0) {
        Trace("Eliminar " + std::to_string(newcomers) + " records");
        // Drops at most one row per newcomer, from the slow end, and never goes below remembered.
        // With 10, 20 and 30 s and a newcomer at 15 s there are four rows and remembered is 3, so
        // the 30 s row goes.
        for (int i = 0; i < newcomers && weekly.size() > remembered; ++i) weekly.pop_back();
        std::vector<RankingItemData> list = std::move(weekly);
        // Handing the rows back through OnUpdateData also renews the load time, so the weekly
        // list's refresh wait starts over.
        toData.OnUpdateData(std::move(list));
    }
    RefreshRankingsUI();
}

// ---------------------------------------------------------------------------------------------------
// The window

void RankingManager::ShowWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "Rankings");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    // Activated before the update, because RequestCurrentFilter shows the loading panel only in an
    // active window.
    Show(window, true);
    UpdateRankingData();
}

void RankingManager::HideWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "MainMenu");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    Show(window, false);
}

RankingSectionItem* RankingManager::GetAchievementSectionItem(int id) {
    for (RankingSectionItem& s : sections)
        if (s.id == id) return &s;
    return nullptr;
}

RankingSectionItem* RankingManager::GetAchievementSectionItem(const CustomCheckBoxBehaviour* tab) {
    if (!tab) return nullptr;
    for (RankingSectionItem& s : sections)
        if (s.item.get() == tab) return &s;
    return nullptr;
}

void RankingManager::OnSwitchSection(CustomCheckBoxBehaviour* tab, bool state) {
    if (selectedSection && tab && selectedSection->item.get() == tab) return;
    for (RankingSectionItem& s : sections)
        if (s.item && !(state && s.item.get() == tab)) s.item->OnDeselect();
    // With state false, or a tab that belongs to no section, the choice falls back to the section
    // numbered VariablesGlobales::rankingsSection.
    RankingSectionItem* next = state ? GetAchievementSectionItem(tab) : nullptr;
    if (!next) next = GetAchievementSectionItem(VariablesGlobales::rankingsSection);
    if (!next) return;
    // Points into sections, so that vector must not grow or shrink while a section is selected. It
    // is set before UpdateRankingData, which reads the difficulty from it.
    selectedSection = next;
    if (next->item) next->item->OnSelect();
    UpdateRankingData();
}

void RankingManager::OnSelectOption(RankingOptionButton* button) {
    // Shared by the three kinds of option. Buttons are compared by their value, so pressing the
    // chosen option again makes no sound and no request. selected has to hold the new button
    // before UpdateRankingData, which builds the filter from it.
    auto change = [&](auto& selected, auto* pressed, auto value) {
        if (selected && value(*selected) == value(*pressed)) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
        if (selected) selected->UnselectButton();
        selected = pressed;
        pressed->SelectButton();
        UpdateRankingData();
    };
    if (auto* t = dynamic_cast<TimeOptionButton*>(button))
        change(selectedTimeButton, t, [](const TimeOptionButton& b) { return b.timeType; });
    else if (auto* e = dynamic_cast<EscapeOptionButton*>(button))
        change(selectedEscButton, e, [](const EscapeOptionButton& b) { return b.escapeType; });
    else if (auto* l = dynamic_cast<LocalizationOptionButton*>(button))
        change(selectedLocalizationButton, l, [](const LocalizationOptionButton& b) { return b.locType; });
}

void RankingManager::RefreshRankingsUI() {
    const RankingCombination* c = Find(CurrentFilter());
    for (std::size_t i = 0; i < rankingItems.size(); ++i) {
        RankingItemBehaviour* item = rankingItems[i].get();
        if (!item) continue;
        // Widgets past the last row are switched off, and rows past the last widget are not shown.
        // With no cache entry every widget goes off.
        const bool shown = c && i < c->rankings.size();
        item->gameObject()->SetActive(shown);
        if (shown) item->Configure(c->rankings[i]);
    }
}

void RankingManager::GenerateRankingItems() {
    // loadedRankingAmount moves on only after the loop, which keeps the limit fixed here and lets
    // the next batch number its widgets from where this one ended.
    for (int index = loadedRankingAmount; index < loadedRankingAmount + rankingLoadRateAmount; ++index) {
        GameObject* made = GetRankingItemInstance(index);
        if (!made) return;
        if (rankingScroll) made->transform().SetParent(&rankingScroll->transform(), false);
        made->transform().localScale = Vector3::one();
        rankingItems.push_back(made->GetComponent<RankingItemBehaviour>());
        made->SetActive(false);
    }
    loadedRankingAmount += rankingLoadRateAmount;
}

GameObject* RankingManager::GetRankingItemInstance(int index) {
    if (!rankingItemTemplate) return nullptr;
    GameObject* made = rankingItemTemplate(rankingScroll ? &rankingScroll->transform() : &transform());
    // The place number is written once, here: widget i shows row i in every list, so Configure
    // changes only the label's colour.
    if (auto* item = made ? made->GetComponent<RankingItemBehaviour>() : nullptr) item->Initialize(index);
    return made;
}

void RankingManager::OnNewFlagAdded(const CountryFlag& flag) {
    if (!flag.flag_tex) {
        Trace("flag " + flag.code + " added without a picture");
        return;
    }
    const Picture& p = *flag.flag_tex;
    // Registered first, because the rows only take the sprite's name. Active rows of this country
    // change at once; hidden ones pick the flag up when Configure next fills them.
    TextureLibrary::Register(FlagSprite(flag.code), p.width(), p.height(), p.pixels(), true);
    for (const Ref<RankingItemBehaviour>& item : rankingItems)
        if (item && item->gameObject()->activeSelf() && item->data.code == flag.code) item->UpdateFlag(FlagSprite(flag.code));
}

// ---------------------------------------------------------------------------------------------------
// Record mode

Text* RankingManager::RecordLabel() const {
    GameUIController* ui = GameUIController::instance;
    return ui ? ui->recordModeTimerTxt.get() : nullptr;
}

void RankingManager::StartRecordMode() {
    // With record mode off the state stays None, which tells OnForceStopRecordMode that there is
    // nothing to stop.
    timerState = TimerState::None;
    if (!VariablesGlobales::recordMode) return;
    pausedTime = {};
    if (Text* label = RecordLabel()) label->gameObject()->SetActive(true);
    timerState = TimerState::Running;
    startTime = Clock::UtcNow();
    StopCoroutine("RecordModeTimer");
    StartCoroutine("RecordModeTimer", RecordModeTimer());
}

Routine RankingManager::RecordModeTimer() {
    // Moves the start forward by the last pause. A run started at 0 s, paused at 10 s and resumed
    // at 25 s now counts from 15 s, so at 30 s it shows 15 s. On a fresh start pausedTime is zero.
    startTime += pausedTime;
    while (timerState != TimerState::Finished) {
        elapsedTimeRecordMode = Clock::UtcNow() - startTime;
        if (Text* label = RecordLabel()) label->text = TimerText(elapsedTimeRecordMode);
        co_await NextFrame();
    }
    Trace("Record mode was stopped");
}

void RankingManager::OnPauseTimer() {
    if (!VariablesGlobales::recordMode) return;
    timerState = TimerState::Paused;
    pausedStartTime = Clock::UtcNow();
    // elapsedTimeRecordMode keeps the value of the last frame until OnResumeTimer starts a new
    // coroutine.
    StopCoroutine("RecordModeTimer");
}

void RankingManager::OnResumeTimer() {
    if (!VariablesGlobales::recordMode) return;
    timerState = TimerState::Running;
    // Only this pause's length; earlier pauses are already part of startTime.
    pausedTime = Clock::UtcNow() - pausedStartTime;
    StopCoroutine("RecordModeTimer");
    StartCoroutine("RecordModeTimer", RecordModeTimer());
}

void RankingManager::OnGameOver() {
    if (!VariablesGlobales::recordMode) return;
    timerState = TimerState::Finished;
    StopCoroutine("RecordModeTimer");
    pausedTime = {};
    if (Text* label = RecordLabel()) label->gameObject()->SetActive(false);
}

void RankingManager::OnForceStopRecordMode() {
    // Also once record mode was switched off under a running timer (a newer game version).
    if (!VariablesGlobales::recordMode && timerState == TimerState::None) return;
    StopCoroutine("RecordModeTimer");
    // Back to None rather than Finished, so a further call with record mode off returns at once.
    timerState = TimerState::None;
    pausedTime = {};
    if (Text* label = RecordLabel()) label->gameObject()->SetActive(false);
}

void RankingManager::OnFinishRecordMode() {
    // The timer coroutine is not stopped by name here: it sees Finished on its next turn and
    // leaves before writing again, so the score read below stays fixed.
    timerState = TimerState::Finished;
    Trace("On Finish Record Mode");
    if (ProgressManager* progress = ProgressManager::instance) scoreDay = progress->day;
    const bool latest = ServerManager::instance && ServerManager::instance->isLastVersion();
    if (!VariablesGlobales::recordMode || !latest) return;
    Trace("Flick Record");
    StopCoroutine("FlickRecord");
    StartCoroutine("FlickRecord", FlickRecord());
    // Without a stored name nothing is sent yet; OnCheckRecordForSend opens the window that asks
    // for one.
    if (!PlayerPrefs::HasKey(ServerManager::rankingNameKey)) return;
    Trace("Send record " + GetFormatedFloat(elapsedTimeRecordMode));
    SendScore();
    // Set when the send starts, not when it succeeds; it keeps OnCheckRecordForSend from opening
    // the name window.
    if (GameUIController* ui = GameUIController::instance) ui->scoreWasSent = true;
}

Routine RankingManager::FlickRecord() {
    Text* label = RecordLabel();
    if (!label) co_return;
    Ref<Text> shown = label;
    shown->gameObject()->SetActive(true);
    // Ten rounds of 0.5 s hidden and 0.5 s shown take 10 s; after 2 s more the label fades out
    // over 2 s. The reference is tested after each wait, since the label may be gone by then.
    for (int i = 0; i < 10 && shown; ++i) {
        shown->gameObject()->SetActive(false);
        co_await WaitForSeconds(0.5f);
        if (!shown) co_return;
        shown->gameObject()->SetActive(true);
        co_await WaitForSeconds(0.5f);
    }
    co_await WaitForSeconds(2.0f);
    if (shown) Tweens::DOFade(shown.get(), 0.0f, 2.0f);
}

void RankingManager::OnCheckRecordForSend() {
    Trace("OnCheckRecordForSend");
    // Stopped before the label is hidden, or the next flick would show it again.
    StopCoroutine("FlickRecord");
    timerState = TimerState::Finished;
    GameUIController* ui = GameUIController::instance;
    if (Text* label = RecordLabel()) label->gameObject()->SetActive(false);
    if (ui && ui->schoolLeftTimeMessage) ui->schoolLeftTimeMessage->gameObject()->SetActive(false);
    const bool latest = ServerManager::instance && ServerManager::instance->isLastVersion();
    if (!VariablesGlobales::recordMode || !latest) return;
    if (ui && ui->schoolLeftTimeMessage) {
        ui->schoolLeftTimeMessage->text = Localization::GetTranslation("left_school_time", GetFormatedFloat(score()));
        ui->schoolLeftTimeMessage->gameObject()->SetActive(true);
    }
    if (ui && !ui->scoreWasSent) ShowEnterNameWindow();
}

float RankingManager::score() const {
    // Anything below a millisecond is dropped: 75042 ms becomes 75 + 0.042 s. While the timer
    // runs, the result changes every frame.
    const long long ms = std::chrono::duration_cast<Ms>(elapsedTimeRecordMode).count();
    return static_cast<float>(ms / 1000) + static_cast<float>(ms % 1000) / 1000.0f;
}

void RankingManager::SendScore() {
    if (ServerManager* server = ServerManager::instance) server->SendScore(score(), VariablesGlobales::escapeType);
}

void RankingManager::OnTrySendScore() { SendScore(); }

void RankingManager::OnScoreSent() {
    // Lets OnGetRankings place the score in the lists of this difficulty and route; the flag stays
    // set until all four have it.
    VariablesGlobales::recordSent = true;
    Trace("score sent");
    OnCloseEnterNameWindow();
}

void RankingManager::OnScoreNotSentError() {
    Trace("score not sent");
    // A send made without the name window open leaves only the trace line when it fails.
    if (!enterNameWindow || !enterNameWindow->activeInHierarchy()) return;
    if (auto* w = enterNameWindow->GetComponent<RankingEnterNameWindow>()) w->OnGetError();
}

void RankingManager::ShowEnterNameWindow() { Show(enterNameWindow, true); }

void RankingManager::OnCloseEnterNameWindow() { Show(enterNameWindow, false); }

std::string RankingManager::GetLastScoreFormatedString() const { return GetFormatedFloat(score()); }

std::string RankingManager::GetFormatedFloat(Duration span) {
    // Minutes wrap at 60 and hours are not shown: 75042 ms gives "01:15.042", and 1 h 2 min 3.004
    // s gives "02:03.004".
    const long long ms = std::chrono::duration_cast<Ms>(span).count();
    return Two((ms / 60000) % 60) + ":" + Two((ms / 1000) % 60) + "." + Three(ms % 1000);
}

std::string RankingManager::GetFormatedFloat(float seconds) {
    // Rounded, not cut: as a float 75.042 is slightly below that value, and cutting would show
    // 75.041.
    return GetFormatedFloat(std::chrono::duration_cast<Duration>(Ms(std::llround(static_cast<double>(seconds) * 1000.0))));
}

std::string RankingManager::TimerText(Duration span) {
    using namespace std::chrono;
    // True only below one hour, where the short minutes form is enough.
    if (duration_cast<hours>(span).count() % 24 == 0 && span < hours(24)) return GetFormatedFloat(span);
    const long long ticks = duration_cast<duration<long long, std::ratio<1, 10000000>>>(span).count();  // 100 ns
    // From one hour on the form is hours, minutes and seconds, with days and a dot in front when
    // there are any, and seven decimals unless the fraction is zero. 1 h 2 min 3.5 s gives
    // "01:02:03.5000000", and exactly 25 h gives "1.01:00:00".
    const long long totalSeconds = ticks / 10000000, fraction = ticks % 10000000;
    const long long days = totalSeconds / 86400;
    std::string text = days > 0 ? std::to_string(days) + "." : "";
    text += Two((totalSeconds / 3600) % 24) + ":" + Two((totalSeconds / 60) % 60) + ":" + Two(totalSeconds % 60);
    if (fraction != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ".%07lld", fraction);
        text += buf;
    }
    return text;
}
