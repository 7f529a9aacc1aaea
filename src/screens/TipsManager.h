#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "screens/Puzzle.h"
#include "screens/PuzzleType.h"

// A hint and the puzzle that gave it; two are the same hint when their puzzles' types and terms match.
struct PuzzleTip {
    PuzzleType type = PuzzleType::FirstSteps;
    std::string tip;
    bool operator==(const PuzzleTip&) const = default;
};

// The hint model: what the player has seen, taken and used and which steps of the puzzle chains are done,
// and the one current hint it keeps ready. Outside chapters the hints follow the school's first steps and then
// the bunker; during a chapter of the television hub, that chapter's own tree.
class TipsManager : public Behaviour {
public:
    static inline InstanceSlot<TipsManager> instance;
    static constexpr float kTipSeconds = 20.0f;

    // Scene data: entry 0 is the first steps.
    std::vector<Puzzle> puzzles;
    Puzzle bunkerPuzzle;

    std::string tipName;              // the term chosen by the last evaluation
    std::optional<PuzzleTip> lastTip;  // the current hint
    std::vector<PuzzleTip> unlockedTips;  // paid for with a video, for the rest of the level

    // The inputs the game reports, in the order they came (also without puzzles for them).
    std::vector<int> seen, taken, used;
    struct Step {
        PuzzleType type;
        int step;
    };
    std::vector<Step> completedSteps;

    static void OnSeenItem(int id);
    static void OnTakeItem(int id);
    static void OnUsedItem(int id);
    // Only the step with that id, in every puzzle of that type.
    static void OnCompleteStep(PuzzleType type, int step);
    static void OnCompletePuzzle(PuzzleType type);

    // Evaluates the current hint.
    void UpdateTip();
    void ShowLastTip();
    // The rewarded video for a hint was watched: that hint is free from now on, and shown.
    void OnWatchedVideoForTip();
    bool IsUnlocked(const PuzzleTip& tip) const;

    void Awake() override;
    void OnDestroy() override;

    std::vector<int> puzzleTypes, puzzleChapterIDs, puzzleItemCounts, puzzleItemIDs, puzzleStepCounts;
    // The puzzles as the level file gives them (the lists above, built into `puzzles` when it wakes), in parallel lists: each puzzle's type, chapter, number of items
    // and of steps (ids 0, 1, ...), and every puzzle's item ids one after the other.
    void SetPuzzles(const std::vector<int>& types, const std::vector<int>& chapterIDs, const std::vector<int>& itemCounts,
                    const std::vector<int>& itemIDs, const std::vector<int>& stepCounts);

private:
    std::string FirstSteps(const Puzzle& p) const;
    std::string Skeleton(const Puzzle& p) const;
    std::string Doll(const Puzzle& p) const;
    std::string GumsGun(const Puzzle& p) const;
    std::string AimGame(const Puzzle& p) const;
    std::string Labyrinth(const Puzzle& p) const;
    std::string Cemetery(const Puzzle& p) const;
    std::string Tree(const Puzzle& p) const;
};
