/*
 * Fills the blackboard for the current day. Awake cuts the level's two flat label lists into day
 * records; Start then chooses the player's name, switches all the labels off and calls
 * ConfigCardboard, which lights up and writes one day's lines. That order matters, since
 * ConfigCardboard needs both the records and the name. An easter egg in use replaces the greeting
 * with its own texts.
 */
#include "level/CarboardController.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "meta/EasterEggsManager.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/render/TextLabel.h"
#include "player/TakeableObject.h"

namespace {
constexpr const char* kLog = "CarboardController";

std::string Replaced(std::string text, const std::string& with) {
    // The search resumes after the inserted text, so a name that itself contains "{0}" is not
    // replaced again and cannot loop for ever.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + with.size()))
        text.replace(at, 3, with);
    return text;
}

std::string Lower(std::string s) {
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which bytes outside ASCII can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void Show(const Ref<GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}
}  // namespace

// Deals the lines out in order, one run per day. Counts {2, 1} over lines a, b, c give {a, b} and
// {c}. Counts {2, 2} over the same lines leave the second day with c alone and return false, but
// the days are still filled as far as the lines reach.
bool CarboardController::SplitByDay(const std::vector<int>& counts, const std::vector<Ref<TextLabel>>& lines,
                                    std::vector<std::vector<Ref<TextLabel>>>& days) {
    days.clear();
    size_t next = 0;
    bool whole = true;
    for (int n : counts) {
        std::vector<Ref<TextLabel>> day;
        for (int i = 0; i < n; ++i) {
            if (next < lines.size()) day.push_back(lines[next++]);
            else whole = false;
        }
        days.push_back(std::move(day));
    }
    return whole;
}

void CarboardController::Awake() {
    instance = this;
    std::vector<std::vector<Ref<TextLabel>>> centre, left;
    SplitByDay(centerCountByDay, centerLines, centre);
    SplitByDay(leftCountByDay, leftLines, left);
    // Sized by the longer list, so a day that has only centre or only left lines keeps an empty
    // vector for the other.
    labelsByDay.assign(std::max(centre.size(), left.size()), {});
    for (size_t d = 0; d < centre.size(); ++d) labelsByDay[d].centerTxts = std::move(centre[d]);
    for (size_t d = 0; d < left.size(); ++d) labelsByDay[d].leftTexts = std::move(left[d]);
}

void CarboardController::Start() {
    using V = VariablesGlobales;
    // The streamer's name wins over the player's own, and that over the random one. A flag whose
    // name is empty falls through to the next choice.
    if (V::randomYoutubeName && V::youtuberName) {
        matchPlayerName = *V::youtuberName;
        Log::Debug(kLog, "the blackboard calls the player by the streamer's name");
    } else if (V::ownName && V::playerOwnName) {
        matchPlayerName = *V::playerOwnName;
        Log::Debug(kLog, "the blackboard calls the player by the name he chose");
    } else {
        matchPlayerName = V::randomName.value_or("");
        Log::Debug(kLog, "the blackboard calls the player by the random name");
    }
    // A name the player chose, or a streamer's, may be a name egg.
    EasterEggsManager* eggs = EasterEggsManager::instance;
    const std::string lower = Lower(matchPlayerName);
    if ((V::ownName || V::randomYoutubeName) && eggs && eggs->IsEasterEgg(lower)) {
        Log::Debug(kLog, "the blackboard's name is an easter egg: " + lower);
        if (lower == "tarrick") {
            Show(cuadroBellam, true);
            Show(bigoteBellam, true);
            if (crank) crank->labelName = "tarrick_item";
        }
    }
    // Every day's labels go dark first, because ConfigCardboard only switches labels on and never
    // hides those of other days.
    for (BlackBoardLabelsByDay& day : labelsByDay) {
        for (Ref<TextLabel>& t : day.centerTxts)
            if (t) t->gameObject()->SetActive(false);
        for (Ref<TextLabel>& t : day.leftTexts)
            if (t) t->gameObject()->SetActive(false);
    }
    ConfigCardboard();
}

void CarboardController::OnDestroy() {
    // The slot is cleared only while it still points here, so a board that has already taken over
    // is left in place.
    if (instance == this) instance = nullptr;
}

void CarboardController::ConfigCardboard() {
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    // Days count from 1 and the records from 0, so with three records days 1 to 3 are valid and
    // day 3 reads index 2.
    if (day < 1 || day > static_cast<int>(labelsByDay.size())) {
        Log::Debug(kLog, "no blackboard lines for day " + std::to_string(day));
        return;
    }
    BlackBoardLabelsByDay& lines = labelsByDay[static_cast<size_t>(day - 1)];
    EasterEggsManager* eggs = EasterEggsManager::instance;
    // An egg without texts counts as no egg, so the board falls back to the greeting instead of
    // going blank.
    const EasterEggData* egg = eggs && eggs->usingEasterEgg && eggs->currentData && !eggs->currentData->texts.empty()
                                   ? eggs->currentData
                                   : nullptr;
    const std::string greeting = Replaced(Localization::GetTranslation("cardboard_center"), matchPlayerName);
    for (size_t i = 0; i < lines.centerTxts.size(); ++i) {
        TextLabel* t = lines.centerTxts[i].get();
        if (!t) continue;
        t->gameObject()->SetActive(true);
        if (egg) {
            // The egg's own words in its own hand; it may write fewer lines than the board has.
            t->text = i < egg->texts.size() ? egg->texts[i] : std::string();
            if (egg->font == "Sans") t->font = FontFace::Sans;
            else if (egg->font == "Serif") t->font = FontFace::Serif;
        } else {
            t->text = greeting;
        }
    }
    for (Ref<TextLabel>& t : lines.leftTexts)
        if (t) t->gameObject()->SetActive(true);
}

// Null for a day out of range, and also for a day with fewer than three centre lines, as
// kWrittenLine is index 2.
TextLabel* CarboardController::WritingLabel(int day) const {
    if (day < 1 || day > static_cast<int>(labelsByDay.size())) return nullptr;
    const BlackBoardLabelsByDay& lines = labelsByDay[static_cast<size_t>(day - 1)];
    return static_cast<size_t>(kWrittenLine) < lines.centerTxts.size() ? lines.centerTxts[kWrittenLine].get() : nullptr;
}
