#pragma once
#include <string>
#include <vector>

#include "screens/PuzzleType.h"

// A level object the hints follow: seen, taken and used by the player.
struct PuzzleItem {
    int id = 0;  // the TouchableElement id of the level object
    std::string itemName;
    bool hasSeen = false, hasTaken = false, hasUsed = false;
};

struct PuzzleStep {
    int id = 0;
    bool completed = false;
};

// One chain of the level's puzzles as the hints see it: its items and steps in the fixed order its hint tree
// addresses them by, and the hints it has already given.
struct Puzzle {
    PuzzleType type = PuzzleType::FirstSteps;
    int chapterID = 0;
    std::vector<PuzzleItem> items;
    std::vector<std::string> tips;  // given, oldest first
    std::vector<PuzzleStep> steps;
    bool isCompleted = false;

    // The flag of the item with that id; an id the puzzle does not have is logged and reads false.
    bool ItemHasSeen(int id) const;
    bool ItemHasTaken(int id) const;
    bool ItemHasUsed(int id) const;
    bool Given(const std::string& tip) const;
    void Reset();
};
