// The cemetery as a player solves it, on the ghost's mode, in a returning player's run whose cemetery
// chapter is completed, so that the hub opens its gate as the level starts: the puzzle nun's name read off
// the blackboard by the gate, her book found among the tombs and the Greek code on her tomb's plate set on
// the drawer's three letter wheels, the drawer opened; the shovel taken, a tomb dug in two strokes and its
// coffin's lid lifted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chapters/CodeDrawerBehaviour.h"
#include "chapters/GreekLetterCodeBehaviour.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombItem.h"
#include "chapters/TombsManager.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/render/TextLabel.h"
#include "PuzzleRouteWorld.h"

namespace {

using S = OpenCloseBehaviour::openState;

class CemeteryRoute : public PuzzleRouteWorld {
protected:
    // The letters of a plate, as the wheels number them; empty when a letter is none of the cemetery's.
    static std::vector<int> Letters(const TombsManager& tombs, const std::string& plate) {
        std::vector<int> out;
        for (size_t at = 0; at < plate.size();) {
            bool found = false;
            for (const GreekCaracter& c : tombs.caracters)
                if (!c.caracterString.empty() && plate.compare(at, c.caracterString.size(), c.caracterString) == 0) {
                    out.push_back(static_cast<int>(c.letter));
                    at += c.caracterString.size();
                    found = true;
                    break;
                }
            if (!found) return {};
        }
        return out;
    }
    // The name on the blackboard's plate that shows: its label's text, or else, on a plate that has no
    // label yet, the name of the nun the plate stands for.
    static std::string NameOnTheBoard(const TombsManager& tombs) {
        for (int n = 0; n < static_cast<int>(tombs.blackboard_nun_names.size()); ++n) {
            GameObject* plate = tombs.blackboard_nun_names[n].get();
            if (!plate || !plate->activeInHierarchy()) continue;
            for (TextLabel* t : plate->GetComponentsInChildren<TextLabel>())
                if (!t->text.empty()) return t->text;
        }
        return "";
    }
    // Turns the wheel until it faces `letter`, each turn seen to its end.
    bool SetWheel(GreekLetterCodeBehaviour& wheel, int letter) {
        for (int i = 0; i < GreekLetterCodeBehaviour::kLetters && wheel.currentID != letter; ++i) {
            const int before = wheel.currentID;
            if (!player.ActOn(*wheel.gameObject(), [&] { return wheel.currentID != before; }, 1.5f)) return false;
            player.WaitUntil([&] { return wheel.canRotate; }, 2);
        }
        return wheel.currentID == letter;
    }
};

}  // namespace

TEST_F(CemeteryRoute, ThePuzzleNunsCodeOpensTheWheelDrawerAndTheShovelDigsATombOpen) {
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    TombsManager* tombs = TombsManager::instance;
    ASSERT_NE(tombs, nullptr);
    ASSERT_TRUE(player.WaitUntil([tombs] { return !tombs->puzzle_code.empty(); }, 3)) << "the tombs are drawn";
    ASSERT_TRUE(tombs->cemeteryOpen()) << "the hub opens the gate of a completed cemetery";
    GameObject* cemetery = player.Object("cemetery");
    ASSERT_NE(cemetery, nullptr);
    auto* drawer = cemetery->GetComponent<CodeDrawerBehaviour>();
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->greekLetters.size(), 3u);
    GameObject* board = player.Object("cemetery blackboard");
    GameObject* shovel = player.Object("shovel");
    ASSERT_TRUE(board && shovel);

    std::string name, plate;
    TombBehaviour* dug = nullptr;
    Route route(player);
    route.Then("read the puzzle nun's name on the blackboard", [&] { return !name.empty(); },
               [&] {
                   player.WalkTo(board->transform().position(), 1.5f);
                   name = NameOnTheBoard(*tombs);
                   player.Note("the board names " + name);
               })
        .Then("find her book among the tombs and read her tomb's plate", [&] { return !plate.empty(); },
              [&] {
                  for (const Ref<TombBehaviour>& tomb : tombs->nunTombs) {
                      if (!tomb->nunBook || !tomb->nunBook->activeInHierarchy()) continue;
                      player.WalkTo(tomb->nunBook->transform().position(), 1.2f);
                      TextLabel* book = tomb->nunBook->GetComponentInChildren<TextLabel>();
                      if (!book || book->text != name || !tomb->codeText) continue;
                      plate = tomb->codeText->text;
                      player.Note("her plate reads " + plate);
                      return;
                  }
              });
    for (int i = 0; i < 3; ++i)
        route.Then("turn wheel " + std::to_string(i + 1) + " to the plate's letter",
                   [&, i] {
                       const std::vector<int> code = Letters(*tombs, plate);
                       return code.size() == 3 && drawer->greekLetters[i]->currentID == code[i];
                   },
                   [&, i] {
                       const std::vector<int> code = Letters(*tombs, plate);
                       if (code.size() == 3) SetWheel(*drawer->greekLetters[i], code[i]);
                   });
    route.Then("open the wheel drawer", [&] { return drawer->drawer->state == S::OPENING || drawer->drawer->state == S::OPENED; },
               [&] {
                   player.ActOn(*drawer->drawer->gameObject(),
                                [&] { return drawer->drawer->state == S::OPENING || drawer->drawer->state == S::OPENED; });
               })
        .Then("take the shovel", [&] { return player.Holds(*shovel); }, [&] { player.Take(*shovel); })
        .Then("dig a tomb out with two strokes", [&] { return dug && dug->digProgression >= 2; },
              [&] {
                  if (!dug) dug = tombs->tombs.front().get();
                  for (int stroke = 0; stroke < 2 && dug->digProgression < 2; ++stroke) {
                      const int before = dug->digProgression;
                      player.ActOn(*dug->gameObject(), [&] { return dug->digProgression != before; });
                  }
              })
        .Then("lift the dug tomb's lid", [&] { return dug && dug->ataud_door->used; },
              [&] { player.ActOn(*dug->ataud_door->gameObject(), [&] { return dug->ataud_door->used; }); });
    ASSERT_TRUE(route.Play(300)) << route.failure << "\n" << player.Journal();
    EXPECT_EQ(drawer->currentCode(), tombs->puzzle_code) << "the wheels read the puzzle nun's code";
    EXPECT_FALSE(dug->interactuable) << "dug out";
    EXPECT_EQ(player.catches, 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
