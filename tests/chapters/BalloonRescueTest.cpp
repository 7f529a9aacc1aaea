// The balloon rescue in the school: the blue child's window and four hints, the crafter's talk and its guard
// order, the balloon's sewing stages, bottles and burner, and the boarding that waits for a missing child and
// ends in the rescue escape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/BlueChildBehaviour.h"
#include "ai/BlueChildDoorTrigger.h"
#include "ai/BlueChildTouchableTrigger.h"
#include "ai/CrafterChildBehaviour.h"
#include "ai/CrafterTouchableTrigger.h"
#include "ai/NunDriverController.h"
#include "ai/SewPositionBehaviour.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/WaitingToSewPositionBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "chapters/BalloonRecipeTakeable.h"
#include "chapters/BombonasHolderTouchable.h"
#include "chapters/RoomCodeBehaviour.h"
#include "level/FireBehaviourTorch.h"
#include "level/TorchesBoxBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Text.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "level/OpenCloseBehaviour.h"
#include "player/MaskPowerBehaviour.h"
#include "player/TorchTakeable.h"
#include "screens/MessagesManager.h"
#include "screens/SchoolScenes.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "platform/level/LevelBuilder.h"
#include "platform/level/LevelFile.h"
#include "platform/level/LevelRoot.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenRenderer.h"
#include "support/LevelFixture.h"
#include "support/ScreenTest.h"
#include "support/TestWorld.h"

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
    // The child a step in front of `target`, looking at it from `yaw` (degrees) and `pitch` down.
    void Before(GameObject* target, float yaw, float distance, float pitch) {
        const float r = yaw * 3.14159265f / 180.0f;
        Vector3 at = target->transform().position() - Vector3(std::sin(r), 0, std::cos(r)) * distance;
        at.y = 0;
        PutAt(at, yaw, pitch);
        StepPhysics(30);  // past the half second after an earlier touch
    }
    // Talks to (or works) the element in front, as the action key does.
    void Use(TouchableElement* element) {
        ASSERT_EQ(child->current.get(), element) << (child->current ? child->current->gameObject()->name : "nothing")
                                                 << " in front instead of " << element->gameObject()->name;
        Tap(KeyCode::E);
    }
    // Runs the world until `done` holds, at most `seconds`.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (float t = 0; t < seconds; t += 0.5f) {
            if (done()) return true;
            RunFor(0.5f);
        }
        return done();
    }
    // Comes up to the special child where she notices the player, then walks beside her until `done` holds.
    template <class F>
    bool Escort(F done, float seconds) {
        Vector3 notice = special->transform().TransformPoint(special->trigger->center);
        notice.y = 0;
        PutAt(notice, 0, 0);
        return RunUntil([&] {
            Vector3 at = special->transform().position() + special->transform().right() * 1.0f;
            at.y = 0;
            PutAt(at, special->transform().eulerAngles().y, 0);
            return done();
        }, seconds);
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


// Walked to her room, the special child shows on her board the code that the chapter hub drew for the
// laundry's keypad: the one clue to the door the laundry children leave by for the balloon.
TEST_F(BalloonRescue, InHerRoomTheSpecialChildShowsTheLaundryKeypadsCode) {
    Random::InitState(5);
    auto* keypad = Object("laundry keypad")->GetComponent<RoomCodeBehaviour>();
    ASSERT_NE(keypad, nullptr);
    keypad->SetCode("4711");  // as the last chapter draws it
    nun->gameObject()->SetActive(false);  // the hunt is another test's
    ASSERT_TRUE(Escort([&] { return special->revealedCode; }, 120.0f)) << "she never reached her room";
    EXPECT_EQ(special->roomCode.get(), keypad);
    ASSERT_NE(special->codeTxt, nullptr);
    EXPECT_EQ(special->codeTxt->text, "4711");
    EXPECT_TRUE(special->codeTxt->gameObject()->activeInHierarchy()) << "on the board she shows";
}

// The rescue from its first step to the escape, driving the child in the school: the masked child at the blue
// child's window, his four hints and the recipe, the special child walked to her room, the crafter's talk, the
// balloon sewn by the eleven laundry children, the special child walked to the balloon, two gas bottles and a
// lit torch at the holder, the children aboard, the child climbing in, and the rescue escape paying its reward.
TEST_F(BalloonRescue, TheRescuePlayedFromTheBlueChildsWindowToTheEscape) {
    Random::InitState(5);
    // Where the run stands: the driver nun is out of the way for good and the child wears the mask; the
    // laundry's code door was opened with its code.
    NunDriverController::instance->state = NunDriverController::NunDriverState::DEAD;
    child->usingMask = true;
    auto* laundry = Object("laundry code door/laundry code door leaf")->GetComponent<OpenCloseBehaviour>();
    laundry->state = Door::CLOSED;
    laundry->Touched(true, false, nullptr);
    nun->gameObject()->SetActive(false);  // the hunt is another test's

    // The window: the blue child opens his hut.
    Before(Object("blue child window/watch"), 0, 0.4f, 0);
    ASSERT_TRUE(RunUntil([&] { return Said() == "message_bc_1"; }, 3.0f));
    RunFor(1.0f);
    // Four talks: the hints, the recipe at the second, the jump power at the fourth.
    for (int hint = 0; hint < 4; ++hint) {
        SCOPED_TRACE(hint);
        Before(blue->trigger->gameObject(), 0, 1.3f, 15);
        RunFor(1.0f);
        Use(blue->trigger.get());
        EXPECT_EQ(Said(), blue->messages[hint]);
    }
    EXPECT_TRUE(MaskPowerBehaviour::instance->maskPowerEnabled);
    GameObject* recipe = blue->balloonRecipe->gameObject();
    ASSERT_TRUE(recipe->activeSelf());
    TakeFromLevel("balloon recipe");

    // The special child is walked from her toilet to her room, where she shows the code.
    ASSERT_TRUE(Escort([&] { return special->revealedCode; }, 120.0f)) << "she never reached her room";

    // The crafter: the recipe and the code start the escape.
    Before(crafter->trigger->gameObject(), 0, 1.3f, 20);
    Use(crafter->trigger.get());
    EXPECT_EQ(Said(), "message_craftchild_balloonrecipe");
    EXPECT_EQ(cinematics->lastCinematic, "Crafter");
    RunFor(6.0f);
    EXPECT_TRUE(crafter->scapeStarted);

    // She hid; she is walked from her hiding seat to the balloon while the children sew.
    ASSERT_TRUE(Escort([&] { return special->waitingToEnterBalloon; }, 200.0f)) << "she never reached the balloon";
    PutAt({2.0f, 0, 40.0f}, 0);  // out of the sewers' way, off to fetch the gas bottles
    const bool inflated = RunUntil([&] { return balloon->balloonInflated; }, 400.0f);
    ASSERT_TRUE(inflated) << "sewn by " << balloon->childsSewed << " children";
    EXPECT_EQ(balloon->childsSewed, 11);

    // Two gas bottles and a lit torch at the holder.
    auto* holder = BombonasHolderTouchable::instance.get();
    for (const char* bottle : {"gas bottle 1", "gas bottle 2"}) {
        TakeFromLevel(bottle);
        Before(holder->gameObject(), 270, 1.3f, 30);
        Use(holder);
    }
    EXPECT_EQ(balloon->bombonasParts, 2);
    auto* box = Object("torch box")->GetComponent<TorchesBoxBehaviour>();
    box->Touched(true, false, nullptr);
    RunFor(0.1f);
    auto* torch = child->Holds() ? child->objectOnHand->gameObject()->GetComponent<TorchTakeable>() : nullptr;
    ASSERT_NE(torch, nullptr);
    torch->torchFire->StartBurn();
    RunFor(0.5f);
    ASSERT_TRUE(torch->torchFire->fireEmitter) << "the torch is lit";
    Before(holder->gameObject(), 270, 1.3f, 30);
    Use(holder);
    EXPECT_TRUE(balloon->fireEnabled);

    // Six seconds later the children are called aboard. The nun catches one of them on its way: with eleven
    // aboard the blue child and the crafter speak of the missing one and the child cannot climb in.
    ASSERT_TRUE(RunUntil([&] { return balloon->startedEnteringChilds; }, 7.0f));
    ChildBehaviour* caught = crafter->childs.back().get();
    caught->StopAllCoroutines();
    caught->state = ChildBehaviour::ChildState::IDLE;
    caught->canSearch = caught->canMove = false;
    ASSERT_TRUE(RunUntil([&] { return balloon->childInsideCount == 11; }, 200.0f))
        << balloon->childInsideCount << " aboard";
    RunFor(5.0f);
    EXPECT_EQ(balloon->childInsideCount, 11);
    EXPECT_FALSE(balloon->triggerInsideBalloon->activeSelf()) << "no boarding while a child is missing";
    EXPECT_TRUE(TalkShown(blue->trigger.get()));
    Before(crafter->trigger->gameObject(), 0, 1.3f, 20);
    Use(crafter->trigger.get());
    EXPECT_EQ(Said(), "message_child_left");
    // Let go, it comes back and boards, and the child may climb in.
    caught->StartCoroutine("DoingIA", caught->DoingIA());
    caught->EnterBalloon();
    ASSERT_TRUE(RunUntil([&] { return balloon->childInsideCount == 12; }, 120.0f))
        << balloon->childInsideCount << " aboard";
    ASSERT_TRUE(balloon->triggerInsideBalloon->activeSelf());
    EXPECT_FALSE(TalkShown(blue->trigger.get()));
    EXPECT_FALSE(TalkShown(crafter->trigger.get()));
    PutAt(balloon->triggerInsideBalloon->transform().position() - Vector3(0, 0.9f, 0), 0, 0);
    RunFor(0.5f);
    EXPECT_TRUE(balloon->playerInside);
    ASSERT_TRUE(RunUntil([&] { return balloon->childInsideCount == 14; }, 120.0f))
        << "the crafter and the blue child: " << balloon->childInsideCount << " aboard";
    EXPECT_EQ(cinematics->lastCinematic, "Balloon");
    EXPECT_EQ(VariablesGlobales::escapeType, static_cast<int>(EscapeOption::RESCUE));

    // The escape clip lifts the balloon away, and the escape pays.
    const float start = balloon->transform().GetChild(0)->position().y;
    RunFor(30.0f);
    EXPECT_GT(balloon->transform().GetChild(0)->position().y, start + 10.0f) << "the balloon rises";
    ASSERT_TRUE(RunUntil([&] { return !Queued(DataEventType::COMPLETE_ESCAPE).empty(); }, 60.0f));
    const CompleteEscapeSaveEvent paid = CompleteEscapeSaveEvent::FromJSON(Queued(DataEventType::COMPLETE_ESCAPE)[0].properties);
    EXPECT_EQ(paid.id, static_cast<int>(EscapeOption::RESCUE));
    EXPECT_EQ(paid.reward, ShopManager::instance->EscapeReward(static_cast<int>(EscapeOption::RESCUE), VariablesGlobales::difficultyMode));
}

namespace {

class BalloonScreen : public ScreenTest {
protected:
    BalloonScreen() : ScreenTest(640, 360) {}
};

}  // namespace

// The balloon rising over the school in its escape clip: the red envelope above its basket against the night
// sky, the school's roofs below (with CLOISTER_SHOTS set to a folder, the view is saved there to look at).
TEST_F(BalloonScreen, TheBalloonRisesOverTheSchool) {
    LevelBuilder::Result built =
        LevelBuilder::BuildFile(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(), scene());
    ASSERT_TRUE(built.ok());
    ASSERT_TRUE(LevelLook::Apply(*built.root).empty());
    Step();
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    ASSERT_NE(balloon, nullptr);
    balloon->PrepareCaseta();
    Transform& envelope = balloon->globo->transform();
    balloon->globo->SetActive(true);
    envelope.localScale = Vector3::one();
    balloon->SetFire();
    balloon->anim->Play("final_cinematic_OK");
    Advance(12.0f, 0.05f);
    GameObject* eye = Make("eye");
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 120;
    // Seen from the grounds south-east of the hut, as the escape's cut-scene lifts the fog to 40 m.
    RenderSettings::fogEndDistance = 40.0f;
    eye->transform().SetPosition({6.0f, 3.0f, 34.0f});
    const Vector3 top = envelope.position() + Vector3(0, 4.6f, 0);
    eye->transform().SetRotation(Quaternion::LookRotation((top - eye->transform().position()).normalized()));
    Step(2);
    SaveShotIfAsked("balloon rising");
    EXPECT_GT(balloon->transform().GetChild(0)->position().y, 8.0f) << "the basket is up over the roofs";
    const Vector3 p = camera->WorldToScreenPoint(top);
    ASSERT_GT(p.z, 0);
    const Color colour = Around(p, 2);
    EXPECT_GT(colour.r, colour.g * 1.5f) << "the envelope's red at the middle of the view";
    EXPECT_GT(colour.r, 0.15f);
}

namespace {

class BalloonData : public TestWorld {
protected:
    // A balloon with `sew` sewing spots, `wait` waiting spots and `seats` children's seats.
    LevelRoot* Load(int sew, int wait, int seats, std::vector<std::string>& errors) {
        std::string objects = R"({"name": "seat"}, )";
        std::string sewList, waitList, seatList;
        for (int i = 0; i < sew; ++i) {
            objects += R"({"name": "sew )" + std::to_string(i) + R"(", "components": [{"class": "SewPositionBehaviour", "fields": {"taskPosition": "seat"}}]}, )";
            sewList += (i ? ", " : "") + std::string("\"sew ") + std::to_string(i) + "\"";
        }
        for (int i = 0; i < wait; ++i) {
            objects += R"({"name": "wait )" + std::to_string(i) + R"(", "components": [{"class": "WaitingToSewPositionBehaviour", "fields": {"taskPosition": "seat"}}]}, )";
            waitList += (i ? ", " : "") + std::string("\"wait ") + std::to_string(i) + "\"";
        }
        for (int i = 0; i < seats; ++i) seatList += (i ? ", " : "") + std::string("\"seat\"");
        objects += R"({"name": "the balloon", "components": [{"class": "BalloonBehaviour", "fields": {
            "sewPositions": [)" + sewList + R"(], "waitingPositions": [)" + waitList + R"(], "insideBalloonPositions": [)" + seatList +
                   R"(], "insideBluePosition": "seat", "insideCrafterPosition": "seat",
            "finishedCloths": ["seat", "seat", "seat", "seat"], "sewingCloths": ["seat", "seat", "seat", "seat"]}}]})";
        const std::string text = R"({"name": "balloon part", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [10, 0.2, 10]}], "objects": [)" + objects + "]}";
        return testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    }
};

}  // namespace

// A balloon short of a spot or a seat for its children is refused as the level loads, the balloon named.
TEST_F(BalloonData, ABalloonWithoutSpotsAndSeatsForEveryChildIsRefusedByName) {
    struct Case {
        int sew, wait, seats;
        bool ok;
    };
    const Case cases[] = {{11, 11, 12, true}, {10, 11, 12, false}, {11, 10, 12, false}, {11, 11, 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sew) + " " + std::to_string(c.wait) + " " + std::to_string(c.seats));
        std::vector<std::string> errors;
        LevelRoot* root = Load(c.sew, c.wait, c.seats, errors);
        EXPECT_EQ(root != nullptr, c.ok) << (errors.empty() ? "" : errors[0]);
        if (!c.ok) {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find("the balloon"), std::string::npos) << errors[0];
        }
        if (root) root->gameObject()->SetActive(false);
    }
}
