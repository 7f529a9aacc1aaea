/*
 * Answers the hint model's questions about one puzzle by linear search through its items and given
 * tips, and resets its progress. The three item queries share Flag, which takes the field to read
 * as a small function.
 */
#include "screens/Puzzle.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {
const char* TypeName(PuzzleType t) {
    switch (t) {
        case PuzzleType::FirstSteps: return "FirstSteps";
        case PuzzleType::Skeleton: return "Skeleton";
        case PuzzleType::Doll: return "Doll";
        case PuzzleType::GumsGun: return "GumsGun";
        case PuzzleType::AimGame: return "AimGame";
        case PuzzleType::Bunker: return "Bunker";
        case PuzzleType::Labyrinth: return "Labyrinth";
        case PuzzleType::Cemetery: return "Cemetery";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new puzzle type lacks a name.
    return "?";
}

template <class F>
bool Flag(const Puzzle& p, int id, F flag) {
    for (const PuzzleItem& i : p.items)
        if (i.id == id) return flag(i);
    // An unknown id is treated as a data error: it is logged with the puzzle's name and reads as
    // not done.
    Log::Error("TipsManager", "No existe el ID " + std::to_string(id) + " en el puzzle " + TypeName(p.type));
    return false;
}
}  // namespace

bool Puzzle::ItemHasSeen(int id) const { return Flag(*this, id, [](const PuzzleItem& i) { return i.hasSeen; }); }
bool Puzzle::ItemHasTaken(int id) const { return Flag(*this, id, [](const PuzzleItem& i) { return i.hasTaken; }); }
bool Puzzle::ItemHasUsed(int id) const { return Flag(*this, id, [](const PuzzleItem& i) { return i.hasUsed; }); }

bool Puzzle::Given(const std::string& tip) const { return std::find(tips.begin(), tips.end(), tip) != tips.end(); }

void Puzzle::Reset() {
    isCompleted = false;
    // Only flags are cleared. The entries and their order stay, because the hint tree addresses
    // them by position.
    for (PuzzleItem& i : items) i.hasSeen = i.hasTaken = i.hasUsed = false;
    for (PuzzleStep& s : steps) s.completed = false;
}
