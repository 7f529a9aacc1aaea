// The dormitory's blackboard in the school: its chalk lines are text labels on the board, each day's
// greeting under the day's number with the earlier days left written above, and a name egg's own lines in
// place of the greeting.
#include <gtest/gtest.h>

#include "level/CarboardController.h"
#include "meta/EasterEggsManager.h"
#include "platform/render/TextLabel.h"
#include "screens/SchoolScenes.h"

namespace {

class Blackboard : public SchoolScenes {
protected:
    static bool Shown(const Ref<TextLabel>& t) { return t && t->gameObject()->activeInHierarchy(); }
};

}  // namespace

TEST_F(Blackboard, EachDayIsWrittenUnderTheLastWithTheChildsName) {
    VariablesGlobales::randomName = std::string("Tolbrand");
    OpenSchool();
    CarboardController* board = CarboardController::instance;
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->labelsByDay.size(), 5u);
    const BlackBoardLabelsByDay& first = board->labelsByDay[0];
    ASSERT_EQ(first.centerTxts.size(), 3u);
    for (const Ref<TextLabel>& line : first.centerTxts) {
        ASSERT_TRUE(Shown(line));
        EXPECT_EQ(line->text, "Tolbrand must stay in school.");
        EXPECT_GT(line->chalk, 0.0f) << "in chalk";
    }
    ASSERT_EQ(first.leftTexts.size(), 1u);
    EXPECT_TRUE(Shown(first.leftTexts[0]));
    EXPECT_EQ(first.leftTexts[0]->text, "1");
    for (const Ref<TextLabel>& line : board->labelsByDay[1].centerTxts) EXPECT_FALSE(Shown(line)) << "not yet";

    progress->day = 2;
    board->ConfigCardboard();
    for (const Ref<TextLabel>& line : board->labelsByDay[1].centerTxts) EXPECT_TRUE(Shown(line));
    EXPECT_TRUE(Shown(board->labelsByDay[1].leftTexts[0]));
    EXPECT_TRUE(Shown(first.centerTxts[0])) << "the first day stays written";
    // The second day's lines are written below the first's, on the board's face.
    const float y1 = first.centerTxts[0]->transform().position().y, y2 = board->labelsByDay[1].centerTxts[0]->transform().position().y;
    EXPECT_LT(y2, y1 - 0.1f);
    for (int d = 0; d < 5; ++d)
        for (const Ref<TextLabel>& line : board->labelsByDay[d].centerTxts)
            EXPECT_LT(std::abs(line->transform().position().y - board->transform().position().y), 0.6f) << "on the board";
}

TEST_F(Blackboard, ANameEggWritesItsOwnLines) {
    // The player's own name, typed in mixed case, is the hat's egg.
    VariablesGlobales::ownName = true;
    VariablesGlobales::playerOwnName = std::string("Marta");
    OpenSchool();
    EasterEggsManager* eggs = EasterEggsManager::instance;
    ASSERT_NE(eggs, nullptr);
    EXPECT_TRUE(eggs->usingEasterEgg);
    EXPECT_TRUE(Object("easter egg hat")->activeSelf()) << "its item is out";
    const BlackBoardLabelsByDay& first = CarboardController::instance->labelsByDay[0];
    ASSERT_EQ(first.centerTxts.size(), 3u);
    ASSERT_EQ(eggs->currentData->texts.size(), 2u);
    EXPECT_EQ(first.centerTxts[0]->text, eggs->currentData->texts[0]);
    EXPECT_EQ(first.centerTxts[1]->text, eggs->currentData->texts[1]);
    EXPECT_EQ(first.centerTxts[2]->text, "") << "it writes fewer lines than the board has";
}

TEST_F(Blackboard, AnotherOwnNameIsGreetedAndWakesNoEgg) {
    VariablesGlobales::ownName = true;
    VariablesGlobales::playerOwnName = std::string("Martina");
    OpenSchool();
    EXPECT_FALSE(EasterEggsManager::instance->usingEasterEgg);
    EXPECT_FALSE(Object("easter egg hat")->activeSelf());
    EXPECT_EQ(CarboardController::instance->labelsByDay[0].centerTxts[0]->text, "Martina must stay in school.");
}
