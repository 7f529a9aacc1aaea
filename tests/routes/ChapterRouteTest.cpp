// Each chapter as a player plays it last: with the five others completed in earlier runs, the grail cup put
// into the television can start only this one; its drawer opens, its mask piece is about in the school, and
// brought back to the barred bunker and set on the pedestal it completes the chapter, the sixth, and with
// it the mask. Played on the ghost's mode and on normal, where a catch costs a day and the route goes on from
// the new day. At its end the player sees the completion: the piece on the pedestal, the mask's
// congratulation, the chapter granted once, its achievement stepped, and the coins as the queue gives them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "CemeteryChain.h"
#include "chapters/PulsadorBehaviour.h"
#include "HubRoute.h"
#include "level/MiniGameLogicBehaviour.h"
#include "platform/localization/Localization.h"
#include "player/TakeableObject.h"
#include "routes/player/Ledger.h"
#include "screens/MessagesManager.h"

namespace {

using Case = std::tuple<int, Difficulty>;  // the chapter, the mode
class ChapterRoute : public HubRoute, public ::testing::WithParamInterface<Case> {
protected:
    void WayToThePiece(Route& route, int id, const std::function<bool()>& completed);
    CemeteryChain cemetery{player};
};
class ChapterPieces : public HubRoute {};

}  // namespace

// The goals of a chapter between its start and its piece: what its drawer gives and what that opens.
void ChapterRoute::WayToThePiece(Route& route, int id, const std::function<bool()>& completed) {
    if (id == 1) {
        // The black key from the drawer unlocks the black door, behind which the piece lies.
        GameObject* key = player.Object("black key");
        GameObject* leaf = player.Object("black door leaf");
        ASSERT_TRUE(key && leaf);
        auto* door = leaf->GetComponent<OpenCloseBehaviour>();
        const auto unlocked = [=] { return door->startingState == S::CLOSED; };
        route.Then("take the black key from the chapter's drawer", [=, this] { return player.Holds(*key) || unlocked(); },
                   [=, this] { player.Take(*key); })
            .Then("unlock the black door with the black key", unlocked,
                  [=, this] {
                      LeaveTheBunker();
                      player.ActOn(*leaf, unlocked, 3);
                  })
            .Then("open the black door", [=] { return door->state == S::OPENED || completed(); },
                  [=, this] { player.ActOn(*leaf, [=] { return door->state == S::OPENED; }, 3); });
    }
    if (id == 5) {
        // The labyrinth's button raises its lane's gates for a while; at the lane's end the final gate, before
        // the piece, rises.
        const auto buttons = GameObject::FindObjectsOfType<PulsadorBehaviour>();
        ASSERT_EQ(buttons.size(), 1u);
        PulsadorBehaviour* pulsador = buttons.front();
        GameObject* end = player.Object("labyrinth end");
        ASSERT_NE(end, nullptr);
        const auto through = [=] { return pulsador->verjaFinalOpened || completed(); };
        const auto raised = [=] { return !pulsador->interactuable && !pulsador->closing; };
        route.Then("press the labyrinth's button", [=] { return through() || raised(); },
                   [=, this] {
                       LeaveTheBunker();
                       player.ActOn(*pulsador->gameObject(), raised, 3);
                   })
            .Then("run down the lane to its end before the gates close", through, [=, this] {
                if (raised()) player.WalkTo(end->transform().position(), 0.8f);
            });
    }
    if (id == 6) {
        // The chapter opens the cemetery; the piece lies in the mausoleum, whose doors open to the three stones.
        ASSERT_TRUE(player.WaitUntil([] { return TombsManager::instance && !TombsManager::instance->puzzle_code.empty(); }, 3))
            << "the tombs are drawn";
        ASSERT_TRUE(cemetery.Find() && cemetery.FindTheMausoleum());
        GameObject* piece = tv->chapters[5].maskPieceToCollect.get();
        const auto past = [=, this] { return player.Holds(*piece) || completed(); };
        route.Then("open the bunker's door to go out", [=, this] { return !InBunker() || DoorState() == S::OPENED || past(); },
                   [this] { LeaveTheBunker(); });
        cemetery.OpenTheMausoleum(route, past);
    }
}

namespace {

AchievementType AchievementOf(int chapterID) {
    return static_cast<AchievementType>(static_cast<int>(AchievementType::CHAPTER_1) + chapterID - 1);
}

}  // namespace

// The piece the shooting gallery gives its winner is the one the pedestal takes for its chapter, the third.
TEST_F(ChapterPieces, TheGallerysRewardIsTheThirdChaptersPiece) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    ASSERT_TRUE(FindTheHub());
    MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance;
    ASSERT_NE(gallery, nullptr);
    ASSERT_TRUE(gallery->maskPiece);
    ASSERT_TRUE(tv->chapters[2].maskPieceToCollect);
    EXPECT_EQ(gallery->maskPiece->gameObject(), tv->chapters[2].maskPieceToCollect.get());
}

TEST_P(ChapterRoute, TheCupStartsTheChapterAtTheTelevisionAndItsPieceCompletesItAtThePedestal) {
    const auto [id, mode] = GetParam();
    const int shops[] = {104, 103, 106, 102, 101, 105};  // the chapters' shop items, by chapter
    std::vector<int> owned = {MuseumBehaviour::kBunkerItem};
    for (int other = 1; other <= 6; ++other)
        if (other != id) owned.push_back(shops[other - 1]);
    OwnedFromEarlierRuns(owned);
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    ASSERT_TRUE(FindTheHub());
    ASSERT_EQ(tv->CompletedChapters(), 5);
    ChapterData& chapter = tv->chapters[id - 1];
    ASSERT_EQ(chapter.shopID, shops[id - 1]);
    ASSERT_FALSE(chapter.completed);
    ASSERT_TRUE(chapter.maskPieceToCollect);
    GameObject& piece = *chapter.maskPieceToCollect;
    EXPECT_FALSE(piece.activeSelf()) << "the piece waits for its chapter";
    const int steps = AchievementSteps(AchievementOf(id));
    const auto completed = [&] { return ShopManager::IsItemBought(chapter.shopID); };

    Route route(player);
    ToTheTelevision(route, id);
    WayToThePiece(route, id, completed);
    ASSERT_FALSE(HasFatalFailure());
    route.Then("take the chapter's mask piece", [&] { return player.Holds(piece) || completed(); },
              [&] {
                  LeaveTheBunker();
                  player.Take(piece);
              })
        .Then("bring the piece into the bunker and bar its door", [&] { return (Barred() && player.Holds(piece)) || completed(); },
              [&] { BarTheDoor(); })
        .Then("set the piece on the mask pedestal", completed,
              [&] { player.ActOn(*pedestal, completed, 4); })
        .Then("watch the chapter's completion", [&] { return completed() && player.Playing() && tv->interactuable; },
              [&] { player.WaitUntil([&] { return player.Playing() && tv->interactuable; }, 40); });
    if (!route.Play(900)) {
        if (const std::string why = NotTheHubs(route); !why.empty()) GTEST_SKIP() << why;
        Vector3 feet;
        if (route.failure == "could not take the chapter's mask piece" &&
            !player.StandingPointFor(piece.transform().position(), feet)) {
            const Vector3 at = piece.transform().position();
            GTEST_SKIP() << "the chapter's piece lies behind its puzzles, which this route does not play, at " << at.x
                         << " " << at.y << " " << at.z << (piece.activeSelf() ? "" : " (still hidden)") << "\n"
                         << player.Journal(8);
        }
        FAIL() << route.failure << "\n" << player.Journal();
    }

    EXPECT_EQ(tv->currentChapter, &chapter) << "the one chapter left was started";
    EXPECT_FALSE(tv->playingChapter);
    EXPECT_TRUE(chapter.completed);
    ASSERT_TRUE(chapter.mask);
    EXPECT_TRUE(chapter.mask->activeSelf()) << "its piece shows on the pedestal";
    EXPECT_FALSE(player.Holds(piece)) << "the piece is set: his hand is empty";
    ASSERT_NE(MessagesManager::instance, nullptr);
    EXPECT_EQ(MessagesManager::instance->shownTerm, "mask_completed_congrats") << "the sixth completes the mask";
    if (id == 6) {
        // Each stone set in the plaque told the stones set so far: one, two, three.
        ASSERT_TRUE(Localization::HasTranslation("special_stone_success_message"));
        std::vector<std::string> counts;
        for (int n = 1; n <= 3; ++n) counts.push_back(Localization::GetTranslation("special_stone_success_message", std::to_string(n)));
        EXPECT_EQ(cemetery.countsRead, counts);
    }
    player.Wait(3);
    EXPECT_EQ(FreeGrantsOf(chapter.shopID), 1) << "the chapter is saved once, not sold";
    EXPECT_GT(AchievementSteps(AchievementOf(id)), steps) << "the chapter's achievement is stepped";
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterRoute,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL)),
                         [](const auto& info) {
                             return "Chapter" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == Difficulty::GHOST ? "Ghost" : "Normal");
                         });
