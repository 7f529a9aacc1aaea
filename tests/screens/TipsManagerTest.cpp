// The hint model: the puzzle steps done and the items seen, taken and used decide the hint the button offers;
// a hint paid for with a video is free for the rest of the level.
#include <gtest/gtest.h>

#include <functional>

#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/core/Random.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "support/ChapterHub.h"
#include "support/TestWorld.h"

namespace {

// Builds a puzzle with its item flags all false and steps numbered from 0. The case texts below
// count items by their place in the list, while the TipsManager calls take ids: items {1, 2, 3}
// make "item 0" the one with id 1.
Puzzle PuzzleOf(PuzzleType type, int chapter, std::vector<int> items, int steps) {
    Puzzle p;
    p.type = type;
    p.chapterID = chapter;
    for (int id : items) p.items.push_back({id, "", false, false, false});
    for (int s = 0; s < steps; ++s) p.steps.push_back({s, false});
    return p;
}

// Holds a hint manager with four puzzles at fixed places in the list, which P(i) and the tests
// rely on: 0 first steps, 1 skeleton, 2 doll, 3 gallery.
class Hints : public TestWorld {
public:
    Hints() {
        GameObject* g = Make("tips");
        tips = g->AddComponent<TipsManager>();
        tips->puzzles = {PuzzleOf(PuzzleType::FirstSteps, 0, {1, 2, 3}, 4), PuzzleOf(PuzzleType::Skeleton, 1, {10, 11, 12, 13}, 3),
                         PuzzleOf(PuzzleType::Doll, 2, {102, 1000, 500, 501, 502, 600}, 0),
                         PuzzleOf(PuzzleType::AimGame, 3, {70, 71}, 1)};
        // The bunker puzzle lives in its own field, outside the puzzles list, so a loop over that
        // list does not touch the hints it has given.
        tips->bunkerPuzzle = PuzzleOf(PuzzleType::Bunker, 0, {}, 0);
        Make("messages")->AddComponent<MessagesManager>();
        Step();
    }
    // Makes one evaluation and returns its term, or "" when there is no hint. The call is not a
    // plain read: a hint already given can move the next call on, as "tips_firststeps_1" is
    // followed by "tips_firststeps_2" with no progress between them.
    std::string Tip() {
        tips->UpdateTip();
        return tips->lastTip ? tips->lastTip->tip : "";
    }
    Puzzle& P(int i) { return tips->puzzles[i]; }

    TipsManager* tips = nullptr;
};

}  // namespace

TEST_F(Hints, TheFirstStepsGiveTheHintOfTheFirstOpenStep) {
    struct Case {
        const char* what;
        std::function<void(Hints&)> progress;
        std::vector<const char*> hints;  // one evaluation each, in a row
    } cases[] = {
        {"nothing seen: the first hint once, then its follow-up", [](Hints&) {}, {"tips_firststeps_1", "tips_firststeps_2", "tips_firststeps_2"}},
        {"item 0 seen", [](Hints&) { TipsManager::OnSeenItem(1); }, {"tips_firststeps_3"}},
        {"item 0 seen and used", [](Hints&) { TipsManager::OnSeenItem(1); TipsManager::OnUsedItem(1); }, {"tips_firststeps_4"}},
        {"step 0 done", [](Hints&) { TipsManager::OnCompleteStep(PuzzleType::FirstSteps, 0); }, {"tips_firststeps_5"}},
        {"steps 0 and 1 done: a chain, one link a pass",
         [](Hints&) {
             TipsManager::OnCompleteStep(PuzzleType::FirstSteps, 0);
             TipsManager::OnCompleteStep(PuzzleType::FirstSteps, 1);
         },
         {"tips_firststeps_6", "tips_firststeps_7", "tips_firststeps_8"}},
        {"only step 1 done: a later step alone leaves step 0 open",
         [](Hints&) { TipsManager::OnCompleteStep(PuzzleType::FirstSteps, 1); }, {"tips_firststeps_1"}},
        {"steps 0 to 2 done, item 2 taken",
         [](Hints&) {
             for (int s : {0, 1, 2}) TipsManager::OnCompleteStep(PuzzleType::FirstSteps, s);
             // Id 3 is the item at place 2 of the first puzzle, the "item 2" of the case text.
             TipsManager::OnTakeItem(3);
         },
         {"tips_firststeps_10"}},
        {"all four steps done", [](Hints&) { for (int s : {0, 1, 2, 3}) TipsManager::OnCompleteStep(PuzzleType::FirstSteps, s); }, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one manager. Without clearing the given hints too, a term offered in one
        // case would push the next case on to its follow-up.
        for (Puzzle& p : tips->puzzles) {
            p.Reset();
            p.tips.clear();
        }
        c.progress(*this);
        for (const char* expected : c.hints) EXPECT_EQ(Tip(), expected);
    }
}

TEST_F(Hints, DuringAChapterItsOwnTreeGivesTheHint) {
    GameObject* hub = Make("hub");
    TvBehaviour* tv = hub->AddComponent<TvBehaviour>();
    chapterhub::Records(*tv);
    // With a chapter playing, the current chapter chooses the tree, although the first steps are
    // still open here: 1 gives the skeleton, 2 the doll and 3 the gallery, matching the chapterID
    // of each puzzle.
    tv->playingChapter = true;
    struct Case {
        const char* what;
        int chapter;
        std::function<void(Hints&)> progress;
        const char* hint;
    } cases[] = {
        {"skeleton, nothing used", 1, [](Hints&) {}, "tips_skeleton_1"},
        {"skeleton, everything seen, step 0 open", 1,
         [](Hints& h) { for (int id : {10, 11, 12, 13}) { TipsManager::OnSeenItem(id); } TipsManager::OnUsedItem(10); }, "tips_skeleton_3"},
        {"skeleton, steps 0 and 1 done", 1,
         [](Hints&) {
             for (int id : {10, 11, 12, 13}) TipsManager::OnSeenItem(id);
             TipsManager::OnUsedItem(10);
             TipsManager::OnCompleteStep(PuzzleType::Skeleton, 0);
             TipsManager::OnCompleteStep(PuzzleType::Skeleton, 1);
         },
         "tips_skeleton_8"},
        {"doll, item 5 not used", 2, [](Hints&) {}, "tips_doll_1"},
        {"doll, the recipe used but item 0 not", 2, [](Hints&) { TipsManager::OnUsedItem(600); }, "tips_doll_2"},
        {"doll, everything but the piece seen, item 4 not used", 2,
         [](Hints& h) {
             TipsManager::OnUsedItem(600);
             for (int id : {102, 500, 501, 502, 600}) TipsManager::OnSeenItem(id);
             // Enters the second hint as already given, so the tree passes it and goes on to
             // "tips_doll_7".
             h.P(2).tips.push_back("tips_doll_2");
         },
         "tips_doll_7"},
        {"gallery, nothing done", 3, [](Hints&) {}, "tips_minigame_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Puzzle& p : tips->puzzles) {
            p.Reset();
            p.tips.clear();
        }
        chapterhub::SetCurrent(*tv, c.chapter);
        c.progress(*this);
        EXPECT_EQ(Tip(), c.hint);
    }
    // A chapter with no puzzle of its own gives no hint.
    chapterhub::SetCurrent(*tv, 6);
    EXPECT_EQ(Tip(), "");
    // The gallery hint from the last case must not linger here: an evaluation that finds nothing
    // also empties lastTip.
    EXPECT_FALSE(tips->lastTip);
}

TEST_F(Hints, AfterTheFirstStepsTheBunkerHintGoesOnceItIsOpenAndEntered) {
    // The bunker hint comes after the first steps, so that puzzle is marked complete as a whole.
    // No chapter is playing either, as this test makes no TvBehaviour.
    P(0).isCompleted = true;
    auto* museum = Make("bunker")->AddComponent<MuseumBehaviour>();
    // With its coroutines stopped, the museum's light count and entered flag stay as the test sets
    // them between the evaluations.
    museum->StopAllCoroutines();
    museum->turnedOnLights = 0;
    EXPECT_EQ(Tip(), "tips_bunker_1");
    EXPECT_EQ(Tip(), "tips_bunker_1") << "again while the lights are off";
    museum->turnedOnLights = 1;
    EXPECT_EQ(Tip(), "") << "already given";
    // Forgetting the given hint brings it back with the light still on, which shows that the empty
    // result above came from the record of given hints and not from the light.
    tips->bunkerPuzzle.tips.clear();
    EXPECT_EQ(Tip(), "tips_bunker_1");
    museum->entered = true;
    EXPECT_EQ(Tip(), "");
}

// The unlock belongs to one term. Watching the video shows the current hint at once and frees it,
// while the next evaluation moves to a new term that is still locked.
TEST_F(Hints, AHintPaidForWithAVideoIsFreeAfterwardsButNotTheNextOne) {
    EXPECT_EQ(Tip(), "tips_firststeps_1");
    EXPECT_FALSE(tips->IsUnlocked(*tips->lastTip));
    tips->OnWatchedVideoForTip();
    EXPECT_EQ(MessagesManager::instance->shownTerm, "tips_firststeps_1");
    EXPECT_TRUE(tips->IsUnlocked(*tips->lastTip));
    EXPECT_EQ(Tip(), "tips_firststeps_2");
    EXPECT_FALSE(tips->IsUnlocked(*tips->lastTip)) << "another term of the same tree";
}

TEST_F(Hints, AStepCompletedMarksOnlyThatStepOfEveryPuzzleOfItsKind) {
    // This fifth puzzle lands at index 4 with another chapterID than the skeleton at index 1, so a
    // match on both proves that the step is found by puzzle type and not by chapter.
    tips->puzzles.push_back(PuzzleOf(PuzzleType::Skeleton, 0, {}, 3));
    TipsManager::OnCompleteStep(PuzzleType::Skeleton, 2);
    for (int i : {1, 4}) {
        EXPECT_FALSE(P(i).steps[0].completed);
        EXPECT_FALSE(P(i).steps[1].completed);
        EXPECT_TRUE(P(i).steps[2].completed);
    }
    // The first steps have a step 2 as well, so a call that ignored the type would mark it.
    EXPECT_FALSE(P(0).steps[2].completed) << "another kind of puzzle";
}
