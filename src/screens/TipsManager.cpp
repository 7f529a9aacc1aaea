/*
 * Keeps a record of the player's progress through the puzzles and picks one hint term from it. The
 * static On... reports append to the logs and set flags on matching items, steps or puzzles;
 * UpdateTip then chooses a puzzle, walks its decision tree and stores the result in `lastTip`,
 * which ShowLastTip displays. UpdateTip also adds the chosen term to the puzzle's own list, and
 * the trees ask which terms were given, so an evaluation changes what the next one returns. Trees
 * address items by position but compare drawn items by id, so the order of the scene's item lists
 * matters as much as the ids.
 */
#include "screens/TipsManager.h"

#include <algorithm>

#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "screens/MessagesManager.h"

namespace {
constexpr const char* kLog = "TipsManager";

// Goes through every puzzle in the list without stopping at the first match, so an item shared by
// two puzzles is marked in both. The bunker puzzle is held apart from the list and is not touched.
template <class F>
void ForItems(int id, F mark) {
    TipsManager* tips = TipsManager::instance;
    if (!tips) return;
    for (Puzzle& p : tips->puzzles)
        for (PuzzleItem& i : p.items)
            if (i.id == id) mark(i);
}

// Item n and step n of a tree; positions the scene does not give read as not done.
const PuzzleItem* Item(const Puzzle& p, size_t n) { return n < p.items.size() ? &p.items[n] : nullptr; }
// `n` is a position in the puzzle's item list, not an item id.
bool Seen(const Puzzle& p, size_t n) { return Item(p, n) && Item(p, n)->hasSeen; }
bool Taken(const Puzzle& p, size_t n) { return Item(p, n) && Item(p, n)->hasTaken; }
bool Used(const Puzzle& p, size_t n) { return Item(p, n) && Item(p, n)->hasUsed; }
// A step the scene does not give is not open, so the trees pass over it: with two steps,
// StepOpen(p, 2) is false.
bool StepOpen(const Puzzle& p, size_t n) { return n < p.steps.size() && !p.steps[n].completed; }

// The items not yet seen, and one of them drawn uniformly.
std::vector<const PuzzleItem*> Unseen(const Puzzle& p, int leaveOut = -1) {
    // The pointers lead into `p.items` and hold only while that vector is unchanged.
    std::vector<const PuzzleItem*> u;
    for (const PuzzleItem& i : p.items)
        if (!i.hasSeen && i.id != leaveOut) u.push_back(&i);
    return u;
}
// Returns the drawn item's id, not its index. 0 stands for an empty list, which the trees test for
// before they draw.
int Draw(const std::vector<const PuzzleItem*>& u) { return u.empty() ? 0 : u[Random::Range(0, static_cast<int>(u.size()))]->id; }
bool Holds(const std::vector<const PuzzleItem*>& u, int id) {
    return std::any_of(u.begin(), u.end(), [id](const PuzzleItem* i) { return i->id == id; });
}
}  // namespace

void TipsManager::Awake() {
    instance = this;
    // Puzzles already present win over the parallel lists. Building comes before the reset below,
    // so that new puzzles are reset as well.
    if (puzzles.empty() && !puzzleTypes.empty())
        SetPuzzles(puzzleTypes, puzzleChapterIDs, puzzleItemCounts, puzzleItemIDs, puzzleStepCounts);
    // Hints paid for with a video last until the level wakes again.
    unlockedTips.clear();
    for (Puzzle& p : puzzles) p.Reset();
}

void TipsManager::SetPuzzles(const std::vector<int>& types, const std::vector<int>& chapterIDs,
                             const std::vector<int>& itemCounts, const std::vector<int>& itemIDs,
                             const std::vector<int>& stepCounts) {
    puzzles.clear();
    // Runs on across the puzzles, since their item ids lie in one list. With counts {2, 3} and ids
    // {11, 10, 12, 500, 501}, the first puzzle takes 11 and 10 and the second 12, 500 and 501.
    // Lists that are too short give chapter 0, no steps or fewer items, not a read past the end.
    size_t next = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        Puzzle p;
        p.type = static_cast<PuzzleType>(types[i]);
        p.chapterID = i < chapterIDs.size() ? chapterIDs[i] : 0;
        const int items = i < itemCounts.size() ? itemCounts[i] : 0;
        for (int n = 0; n < items && next < itemIDs.size(); ++n) p.items.push_back({itemIDs[next++], "", false, false, false});
        const int steps = i < stepCounts.size() ? stepCounts[i] : 0;
        // Step ids restart at 0 in each puzzle and so equal their positions. OnCompleteStep
        // matches by id while StepOpen looks up by position, and the two agree only because of
        // this.
        for (int s = 0; s < steps; ++s) p.steps.push_back({s, false});
        puzzles.push_back(std::move(p));
    }
}

void TipsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// A repeated report adds another entry to the log, while the item's flag just stays set. The same
// holds for taking and using.
void TipsManager::OnSeenItem(int id) {
    if (instance) instance->seen.push_back(id);
    ForItems(id, [](PuzzleItem& i) { i.hasSeen = true; });
}

void TipsManager::OnTakeItem(int id) {
    if (instance) instance->taken.push_back(id);
    ForItems(id, [](PuzzleItem& i) { i.hasTaken = true; });
}

void TipsManager::OnUsedItem(int id) {
    if (instance) instance->used.push_back(id);
    ForItems(id, [](PuzzleItem& i) { i.hasUsed = true; });
}

// Closes neither the earlier steps nor the puzzle itself, which needs its own OnCompletePuzzle
// report.
void TipsManager::OnCompleteStep(PuzzleType type, int step) {
    if (!instance) return;
    instance->completedSteps.push_back({type, step});
    for (Puzzle& p : instance->puzzles)
        if (p.type == type)
            for (PuzzleStep& s : p.steps)
                if (s.id == step) s.completed = true;
}

void TipsManager::OnCompletePuzzle(PuzzleType type) {
    if (!instance) return;
    for (Puzzle& p : instance->puzzles)
        if (p.type == type) p.isCompleted = true;
}

bool TipsManager::IsUnlocked(const PuzzleTip& tip) const {
    return std::find(unlockedTips.begin(), unlockedTips.end(), tip) != unlockedTips.end();
}

// Not a plain query: two calls in the same state can differ. With the first step open and item 0
// unseen, the first call gives "tips_firststeps_1" and records it, so the second gives
// "tips_firststeps_2", which then repeats.
void TipsManager::UpdateTip() {
    tipName.clear();
    Puzzle* source = nullptr;
    TvBehaviour* tv = TvBehaviour::instance;
    if (tv && tv->playingChapter && tv->currentChapter) {
        const int id = tv->currentChapter->chapterID;
        // The first puzzle with this chapter id is used. If there is none, the current hint is
        // cleared; a playing chapter does not fall back to the first steps or the bunker.
        auto it = std::find_if(puzzles.begin(), puzzles.end(), [id](const Puzzle& p) { return p.chapterID == id; });
        if (it != puzzles.end()) {
            source = &*it;
            tipName = Tree(*source);
        }
    } else if (!puzzles.empty() && !puzzles[0].isCompleted) {
        // Entry 0 keeps its turn until the puzzle is reported complete. With its steps all closed
        // but no such report, its tree gives no hint and the bunker still waits.
        source = &puzzles[0];
        tipName = FirstSteps(*source);
    } else {
        source = &bunkerPuzzle;
        MuseumBehaviour* museum = MuseumBehaviour::instance;
        // A missing museum counts as lights off. In the dark the bunker hint repeats on each
        // evaluation; with the lights on it is given only if the museum has not been entered and
        // the hint was not given before.
        const bool lightsOn = museum && museum->turnedOnLights != 0;
        if (!lightsOn) tipName = "tips_bunker_1";
        else if (!museum->entered && !bunkerPuzzle.Given("tips_bunker_1")) tipName = "tips_bunker_1";
    }
    if (!tipName.empty() && source) {
        source->tips.push_back(tipName);
        lastTip = PuzzleTip{source->type, tipName};
    } else {
        // Drops the previous hint, so that ShowLastTip cannot show one that no longer fits the
        // state.
        lastTip.reset();
    }
}

std::string TipsManager::Tree(const Puzzle& p) const {
    switch (p.type) {
        case PuzzleType::Skeleton: return Skeleton(p);
        case PuzzleType::Doll: return Doll(p);
        case PuzzleType::GumsGun: return GumsGun(p);
        case PuzzleType::AimGame: return AimGame(p);
        case PuzzleType::Labyrinth: return Labyrinth(p);
        case PuzzleType::Cemetery: return Cemetery(p);
        case PuzzleType::FirstSteps:
        case PuzzleType::Bunker: return "";
    }
    // Reached by a type number from the level's lists that matches no puzzle type, because
    // SetPuzzles casts those numbers unchecked.
    return "";
}

std::string TipsManager::FirstSteps(const Puzzle& p) const {
    // The first open step decides, and later steps are not looked at until it closes.
    if (StepOpen(p, 0)) {
        if (Seen(p, 0)) return Used(p, 0) ? "tips_firststeps_4" : "tips_firststeps_3";
        return p.Given("tips_firststeps_1") ? "tips_firststeps_2" : "tips_firststeps_1";
    }
    if (StepOpen(p, 1)) return "tips_firststeps_5";
    if (StepOpen(p, 2)) {
        // The terms 6 and 7 are each given once, then item 1 decides: not taken gives 8, taken but
        // unused gives 6 again, used gives no hint.
        if (!p.Given("tips_firststeps_6")) return "tips_firststeps_6";
        if (!p.Given("tips_firststeps_7")) return "tips_firststeps_7";
        if (!Taken(p, 1)) return "tips_firststeps_8";
        if (!Used(p, 1)) return "tips_firststeps_6";
        return "";
    }
    if (StepOpen(p, 3)) {
        if (!Taken(p, 2)) return "tips_firststeps_9";
        if (!Used(p, 2)) return "tips_firststeps_10";
        return "tips_firststeps_11";
    }
    return "";
}

std::string TipsManager::Skeleton(const Puzzle& p) const {
    // Using any one of the first three items ends this introduction.
    if (!Used(p, 0) && !Used(p, 1) && !Used(p, 2)) {
        if (!p.Given("tips_skeleton_1")) return "tips_skeleton_1";
        if (!p.Given("tips_skeleton_2")) return "tips_skeleton_2";
        return "tips_skeleton_3";
    }
    const auto u = Unseen(p);
    if (!u.empty()) {
        // The draw makes the hint random among the unseen items. A drawn item without a case gives
        // no hint this time, though the next evaluation may draw another.
        switch (Draw(u)) {
            case 11:
                if (!p.Given("tips_skeleton_4") || Seen(p, 3)) return "tips_skeleton_4";
                return p.Given("tips_skeleton_4.1") ? "" : "tips_skeleton_4.1";
            case 10: return "tips_skeleton_6";
            case 12: return "tips_skeleton_3";
            default: return "";
        }
    }
    if (StepOpen(p, 0)) return "tips_skeleton_3";
    if (StepOpen(p, 1)) return "tips_skeleton_7";
    if (StepOpen(p, 2)) return "tips_skeleton_8";
    return "";
}

std::string TipsManager::Doll(const Puzzle& p) const {
    if (!Used(p, 5)) return "tips_doll_1";
    if (!Used(p, 0) && !p.Given("tips_doll_2")) return "tips_doll_2";
    if (Used(p, 0) && !p.Given("tips_doll_3")) return "tips_doll_3";
    // Item 1000 is left out, so leaving it unseen neither takes a draw without a hint nor holds
    // back the later hints.
    const auto u = Unseen(p, 1000);
    if (!u.empty()) {
        switch (Draw(u)) {
            case 500: return "tips_doll_6";
            case 501: return "tips_doll_4";
            case 502: return "tips_doll_5";
            default: return "";
        }
    }
    if (!Seen(p, 4)) return "tips_doll_3";
    if (!Used(p, 4)) return "tips_doll_7";
    return p.isCompleted ? "" : "tips_doll_8";
}

std::string TipsManager::GumsGun(const Puzzle& p) const {
    if (!Used(p, 5)) return "tips_gumsgun_1";
    // Repeats until item 0 is used; the doll's tree gives the same term only once.
    if (!Used(p, 0)) return "tips_doll_2";
    if (!p.Given("tips_gumsgun_2")) return "tips_gumsgun_2";
    const auto u = Unseen(p);
    if (!u.empty()) {
        switch (Draw(u)) {
            case 666: return Seen(p, 5) ? "tips_gumsgun_3" : "tips_gumsgun_3.1";
            case 777: return "tips_gumsgun_4";
            case 444: return "tips_gumsgun_5";
            default: return "";
        }
    }
    if (!Seen(p, 4)) return "tips_gumsgun_2";
    if (!Used(p, 4)) return "tips_gumsgun_6";
    return "";
}

std::string TipsManager::AimGame(const Puzzle& p) const {
    // Each term is skipped once given or once the player has done what it covers. With nothing
    // done, successive evaluations give 2, 3, 4 and 5, then 6 for as long as step 0 is open.
    if (!Used(p, 0) && !p.Given("tips_minigame_2")) return "tips_minigame_2";
    if (!Seen(p, 0) && !p.Given("tips_minigame_3")) return "tips_minigame_3";
    if (!p.Given("tips_minigame_4") && !(Seen(p, 1) && Used(p, 1))) return "tips_minigame_4";
    if (!p.Given("tips_minigame_5") && !(Used(p, 0) && Used(p, 1))) return "tips_minigame_5";
    return StepOpen(p, 0) ? "tips_minigame_6" : "";
}

std::string TipsManager::Labyrinth(const Puzzle& p) const {
    if (!Used(p, 4)) return "tips_labyrinth_0";
    if (!Used(p, 5)) return "tips_doll_2";
    if (!p.Given("tips_labyrinth_1")) return "tips_labyrinth_1";
    const auto u = Unseen(p);
    if (!u.empty()) {
        switch (Draw(u)) {
            case 4000: return "tips_labyrinth_4";
            case 4002: return "tips_labyrinth_3";
            case 4001: return "tips_labyrinth_2";
            default: return "";
        }
    }
    return Seen(p, 4) ? "" : "tips_labyrinth_1";
}

std::string TipsManager::Cemetery(const Puzzle& p) const {
    if (!p.Given("tips_cemetery_0") && !Seen(p, 0) && !Seen(p, 1) && !Seen(p, 2)) return "tips_cemetery_0";
    const auto u = Unseen(p);
    if (u.empty()) return "tips_cemetery_8";
    // The drawn item is only a starting point. When its terms are used up, the search moves down
    // to 4102 and then 4103 if they are unseen, but not back up. Drawing 4101 with terms 1 to 3
    // given yields 4; once 4 is given too, it yields 5.
    const int x = Draw(u);
    std::string term;
    const auto firstNotGiven = [&p](std::initializer_list<const char*> terms) -> std::string {
        for (const char* t : terms)
            if (!p.Given(t)) return t;
        return "";
    };
    if (x == 4101) term = firstNotGiven({"tips_cemetery_1", "tips_cemetery_2", "tips_cemetery_3"});
    if (x == 4102 || (term.empty() && Holds(u, 4102))) {
        if (term.empty() && !p.Given("tips_cemetery_4")) term = "tips_cemetery_4";
    }
    if (x == 4103 || (term.empty() && Holds(u, 4103))) {
        if (term.empty()) term = firstNotGiven({"tips_cemetery_5", "tips_cemetery_6", "tips_cemetery_7"});
    }
    // With nothing new left below the drawn item, the general hint is repeated.
    return term.empty() ? "tips_cemetery_0" : term;
}

void TipsManager::ShowLastTip() {
    if (!lastTip) {
        Log::Error(kLog, "No hay tip disponible!");
        return;
    }
    if (lastTip->tip.empty()) return;
    Log::Debug(kLog, "Show tip " + lastTip->tip);
    MessagesManager::ShowMessage(lastTip->tip, kTipSeconds);
}

void TipsManager::OnWatchedVideoForTip() {
    // Stores a copy, so the unlocked hint survives later UpdateTip calls that replace `lastTip`.
    // It unlocks the hint that is current when the video ends.
    if (lastTip) unlockedTips.push_back(*lastTip);
    ShowLastTip();
}
