// The balloon rescue in the school: the blue child's window and four hints, the crafter's talk and its guard
// order, the balloon's sewing stages, bottles and burner, and the boarding that waits for a missing child and
// ends in the rescue escape.
#include <gtest/gtest.h>

#include <string>

#include "ai/BlueChildBehaviour.h"
#include "ai/BlueChildDoorTrigger.h"
#include "ai/BlueChildTouchableTrigger.h"
#include "ai/CrafterChildBehaviour.h"
#include "ai/CrafterTouchableTrigger.h"
#include "ai/NunDriverController.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SpecialChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "chapters/BalloonRecipeTakeable.h"
#include "chapters/BombonasHolderTouchable.h"
#include "level/FireBehaviourTorch.h"
#include "level/OpenCloseBehaviour.h"
#include "player/MaskPowerBehaviour.h"
#include "player/TorchTakeable.h"
#include "screens/MessagesManager.h"
#include "screens/SchoolScenes.h"

namespace {

using Door = OpenCloseBehaviour::openState;

class BalloonRescue : public SchoolScenes {
protected:
    void SetUp() override {
        OpenSchool();
        blue = BlueChildBehaviour::instance.get();
        crafter = CrafterChildBehaviour::instance.get();
        special = SpecialChildBehaviour::instance.get();
        balloon = BalloonBehaviour::instance;
        ASSERT_NE(blue, nullptr);
        ASSERT_NE(crafter, nullptr);
        ASSERT_NE(special, nullptr);
        ASSERT_NE(balloon, nullptr);
    }
    std::string Said() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }
    void Forget() {
        if (MessagesManager::instance) MessagesManager::instance->shownTerm.clear();
    }
    bool TalkShown(TouchableElement* t) const { return t && t->gameObject()->activeSelf(); }
    // An item made in the test and put into the child's hands.
    TakeableObject* Hand(int id) {
        GameObject* o = Make("held " + std::to_string(id));
        auto* item = o->AddComponent<TakeableObject>();
        item->id = id;
        item->Touched(true, false, nullptr);
        EXPECT_TRUE(child->Holds());
        return item;
    }
    void Seat(int children) {
        for (int i = 0; i < children; ++i) balloon->OnChildInside();
    }

    BlueChildBehaviour* blue = nullptr;
    CrafterChildBehaviour* crafter = nullptr;
    SpecialChildBehaviour* special = nullptr;
    BalloonBehaviour* balloon = nullptr;
};

}  // namespace

// The window: without the mask it opens and closes in silence; masked while the driver nun can still come,
// he coughs a warning; with her dead he opens his hut and his talk element comes out.
TEST_F(BalloonRescue, TheBlueChildsWindowOpensTheHutOnlyToTheMaskedPlayerWithTheDriverNunOutOfTheWay) {
    auto* window = Object("blue child window/watch")->GetComponent<BlueChildDoorTrigger>();
    ASSERT_NE(window, nullptr);
    Transform& pane = Object("blue child window/pane")->transform();
    const float closed = pane.localPosition.y;
    Collider* body = child->controller.get();
    NunDriverController* driver = NunDriverController::instance.get();
    ASSERT_NE(driver, nullptr);

    Forget();
    window->OnTriggerEnter(body);
    RunFor(0.6f);
    EXPECT_NEAR(pane.localPosition.y, window->openedHeight, 0.01f);
    RunFor(1.0f);
    EXPECT_NEAR(pane.localPosition.y, closed, 0.01f);
    EXPECT_EQ(Said(), "");

    child->usingMask = true;
    window->OnTriggerEnter(body);
    RunFor(1.2f);
    EXPECT_EQ(Said(), "message_car_disabled");
    EXPECT_EQ(blue->casetaDoor->state, Door::CLOSED);
    EXPECT_FALSE(TalkShown(blue->trigger.get()));

    driver->state = NunDriverController::NunDriverState::DEAD;
    window->OnTriggerEnter(body);
    RunFor(0.6f);
    EXPECT_EQ(Said(), "message_bc_1");
    EXPECT_TRUE(TalkShown(blue->trigger.get()));
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_NEAR(pane.localPosition.y, window->openedHeight, 0.01f) << "the window stays open";
    EXPECT_NE(blue->casetaDoor->state, Door::CLOSED) << "his hut door opens";
}

// Four talks give the hints in turn; a talk while the hut door moves is ignored; the second shows the recipe,
// the fourth gives the jump power and ends the talks; with 11 aboard he speaks of the missing child.
TEST_F(BalloonRescue, TheBlueChildGivesHisFourHintsTheRecipeAndTheJumpPower) {
    MaskPowerBehaviour* power = MaskPowerBehaviour::instance;
    ASSERT_NE(power, nullptr);
    ASSERT_FALSE(power->maskPowerEnabled);
    GameObject* recipe = blue->balloonRecipe->gameObject();
    ASSERT_FALSE(recipe->activeSelf());
    blue->OpenCaseta();
    OpenCloseBehaviour* door = blue->casetaDoor.get();
    ASSERT_EQ(door->state, Door::OPENING);
    Forget();
    blue->trigger->Touched(true, false, nullptr);
    EXPECT_EQ(blue->lastMessageID, 0) << "ignored while the door opens";
    EXPECT_EQ(Said(), "");
    RunFor(1.0f);
    ASSERT_EQ(door->state, Door::OPENED);

    for (int hint = 0; hint < 4; ++hint) {
        SCOPED_TRACE(hint);
        RunFor(1.0f);  // the door has finished its last move
        blue->trigger->Touched(true, false, nullptr);
        EXPECT_EQ(Said(), blue->messages[hint]);
        EXPECT_EQ(blue->lastMessageID, hint + 1);
        EXPECT_EQ(recipe->activeSelf(), hint >= 1) << "the recipe comes out with the second hint";
        EXPECT_EQ(power->maskPowerEnabled, hint == 3);
        EXPECT_EQ(TalkShown(blue->trigger.get()), hint < 3);
    }
    EXPECT_TRUE(door->interactuable) << "the hut door is the player's again";

    Seat(11);
    EXPECT_TRUE(TalkShown(blue->trigger.get())) << "a child is missing";
    blue->trigger->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_child_left");
    Seat(1);
    EXPECT_FALSE(TalkShown(blue->trigger.get()));
}

// The fourth hint after the power was unlocked elsewhere says he sees it already and gives nothing.
TEST_F(BalloonRescue, TheFourthHintAfterThePowerIsAlreadyThereSaysSo) {
    MaskPowerBehaviour::instance->OnEnableMaskPowerEnabled();
    blue->lastMessageID = 3;
    blue->casetaDoor->state = Door::CLOSED;
    blue->trigger->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_bc_vis");
    EXPECT_EQ(blue->lastMessageID, 4);
}

// The crafter's talk answers the first missing condition, in order, and leaves everything as it was.
TEST_F(BalloonRescue, TheCraftersTalkAnswersTheFirstMissingConditionInOrder) {
    struct Case {
        int seated;
        int held;  // 0: nothing
        bool revealed;
        const char* said;
    };
    const Case cases[] = {
        {11, CrafterChildBehaviour::kRecipeId, true, "message_child_left"},
        {11, 0, false, "message_child_left"},
        {0, 0, true, "message_craftchild_trytalk"},
        {0, 50, true, "message_craftchild_trytalk"},
        {0, CrafterChildBehaviour::kRecipeId, false, "message_crafter_need_code"},
        {12, CrafterChildBehaviour::kRecipeId, false, "message_crafter_need_code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        balloon->childInsideCount = c.seated;
        special->revealedCode = c.revealed;
        if (child->Holds()) child->objectOnHand->OnDestroyItem();
        TakeableObject* item = c.held ? Hand(c.held) : nullptr;
        crafter->trigger->Touched(true, false, nullptr);
        EXPECT_EQ(Said(), c.said);
        EXPECT_FALSE(crafter->scapeStarted);
        EXPECT_FALSE(crafter->tableRecipe->activeSelf());
        if (item) EXPECT_EQ(child->objectOnHand.get(), item) << "the item stays in the hand";
    }
}

// With the recipe and the code the crafter reads it, uses the recipe up, leaves his room in his cut-scene and
// sends the laundry children to the balloon; the blue child takes the van and the hut is laid out.
TEST_F(BalloonRescue, TheRecipeAndTheCodeStartTheRescue) {
    special->revealedCode = true;
    Hand(CrafterChildBehaviour::kRecipeId);
    crafter->trigger->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_craftchild_balloonrecipe");
    EXPECT_FALSE(child->Holds()) << "the recipe is used up";
    EXPECT_TRUE(crafter->tableRecipe->activeSelf());
    EXPECT_FALSE(TalkShown(crafter->trigger.get()));
    EXPECT_EQ(cinematics->lastCinematic, "Crafter");
    EXPECT_TRUE(blue->onCar || blue->task == ChildBehaviour::ChildTask::MOVE_CAR);
    EXPECT_FALSE(balloon->objetosInterior->activeSelf()) << "the hut is cleared";
    EXPECT_TRUE(balloon->cuerdas->activeSelf());
    EXPECT_TRUE(balloon->sewPositions[0]->unlocked && balloon->sewPositions[1]->unlocked);
    EXPECT_FALSE(balloon->sewPositions[2]->unlocked);
    RunFor(4.5f);  // the discovery and the stand-up
    EXPECT_TRUE(crafter->scapeStarted);
    for (auto& c : crafter->childs) EXPECT_EQ(c->task, ChildBehaviour::ChildTask::GO_TO_BALLOON) << c->gameObject()->name;
    EXPECT_EQ(special->currentHome.get(), special->esconditeSitPosition.get()) << "she hides";
}

// The cloths are sewn in four stages by the arrival count; the eleventh child's stitches complete the balloon,
// which inflates; the holder then takes two bottles and a lit torch, in that order, and says what is missing.
TEST_F(BalloonRescue, TheBalloonIsSewnInFourStagesFilledAndLit) {
    balloon->PrepareCaseta();
    auto unlocked = [&] {
        int n = 0;
        for (auto& s : balloon->sewPositions) n += s->unlocked;
        return n;
    };
    struct Stage {
        int arrivals;  // children at their spots before the first of them finishes
        int unlockedAfter;
    };
    const Stage stages[] = {{2, 5}, {3, 9}, {4, 11}, {2, 11}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.arrivals);
        for (int i = 0; i < s.arrivals - 1; ++i) {
            balloon->OnPreparedToSew(nullptr);
            EXPECT_FALSE(balloon->canSew) << "a cloth waits for its last sewer";
        }
        balloon->OnPreparedToSew(nullptr);
        EXPECT_TRUE(balloon->canSew);
        balloon->OnCompleteSewing(nullptr);
        EXPECT_FALSE(balloon->canSew);
        EXPECT_EQ(unlocked(), s.unlockedAfter);
    }
    EXPECT_EQ(balloon->childsSewed, 11);
    EXPECT_TRUE(balloon->balloonReadyToSetFire);
    EXPECT_TRUE(balloon->globo->activeSelf());

    auto* holder = BombonasHolderTouchable::instance.get();
    ASSERT_NE(holder, nullptr);
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_balloon_needfuel");
    Hand(BalloonBehaviour::kBottleId);
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(balloon->bombonasParts, 1);
    EXPECT_FALSE(child->Holds());
    Forget();
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_balloon_needfuel");
    Hand(BalloonBehaviour::kBottleId);
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(balloon->bombonasParts, 2);
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_balloon_notfinished") << "not inflated yet";
    RunFor(5.5f);  // 0.5 s, then the inflation clip and 0.5 s more
    EXPECT_TRUE(balloon->balloonInflated);
    holder->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_balloon_needfire");
    EXPECT_FALSE(balloon->fireEnabled);
}

// Boarding: the eleventh child aboard makes both talkers speak of the missing one and the player cannot
// climb in; the twelfth lets him; with the crafter and the blue child the hut closes and the escape begins.
TEST_F(BalloonRescue, BoardingWaitsForAMissingChildAndEndsInTheRescueEscape) {
    balloon->OnReadyToMount();
    EXPECT_TRUE(balloon->startedEnteringChilds);
    Seat(11);
    EXPECT_FALSE(balloon->triggerInsideBalloon->activeSelf()) << "the player cannot board yet";
    EXPECT_TRUE(TalkShown(blue->trigger.get()));
    EXPECT_TRUE(TalkShown(crafter->trigger.get()));
    crafter->trigger->Touched(true, false, nullptr);
    EXPECT_EQ(Said(), "message_child_left");
    Seat(1);
    EXPECT_TRUE(balloon->triggerInsideBalloon->activeSelf());
    EXPECT_FALSE(TalkShown(blue->trigger.get()));
    EXPECT_FALSE(TalkShown(crafter->trigger.get()));
    balloon->OnPlayerEnter();
    EXPECT_TRUE(balloon->playerInside);
    EXPECT_EQ(cinematics->lastCinematic, "BoardBalloon");
    EXPECT_EQ(crafter->insideBalloonPosition.get(), balloon->insideCrafterPosition.get());
    EXPECT_EQ(blue->insideBalloonPosition.get(), balloon->insideBluePosition.get());
    balloon->casetaDoor->state = Door::OPENED;
    Seat(2);
    EXPECT_EQ(cinematics->lastCinematic, "Balloon");
    EXPECT_EQ(VariablesGlobales::escapeType, static_cast<int>(EscapeOption::RESCUE));
    EXPECT_NE(balloon->casetaDoor->state, Door::OPENED) << "the hut door closes behind them";
}
