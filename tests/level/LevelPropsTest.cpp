// The school's small furniture as the child works it, headless: the drink machine hit and paid for, the
// radio, the crates pushed by the child and by the nun, the roof hole's broom scene and the balcony's crank.
#include <gtest/gtest.h>

#include <cmath>

#include "level/CharlieBehaviour.h"
#include "level/CokeMachineBehaviour.h"
#include "level/HeliceBehaviour.h"
#include "level/ManivelaBalconyBehaviour.h"
#include "level/ManivelaFaucetBehaviour.h"
#include "level/PushBehaviour.h"
#include "level/RadioBehaviour.h"
#include "level/RoofHoleBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Rigidbody.h"
#include "player/TakeableObject.h"
#include "progress/SpendCoinSaveEvent.h"
#include "meta/BuyCokeButton.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/SchoolScenes.h"
#include "screens/TipsManager.h"

namespace {

using S = ZombieBehaviour::NunState;

// Works the school's props through direct calls such as Touched, OnMoving or a button's click, and
// reads back what follows: the message shown, the noise that reached the nun, sounds, queued save
// events and poses. SetUp opens the school before each test, so what one test uses up is not
// missing in the next. Timed effects are checked shortly before and shortly after they are due,
// with RunFor moving the game on in between. The child's hand, the nun and the hint model are
// shared by the props, so the order of touches matters.
class LevelProps : public SchoolScenes {
protected:
    void SetUp() override {
        OpenSchool();
        tips = TipsManager::instance;  // the school's hint model
        ASSERT_NE(tips, nullptr);
    }
    // How loud the nun heard what `act` did (she listens, standing idle, with nothing heard before).
    float Heard(const std::function<void()>& act) {
        // The noise is set to zero because the value is read back as it stands: one left from an
        // earlier call would pass for this one. No time runs between act and the reading, so only
        // noise made within the call itself is counted.
        nun->SetStatePlain(S::IDLE, "listening for the test");
        nun->targetType = ZombieBehaviour::NunTarget::NONE;
        nun->currentNoiseDistance = 0;
        act();
        return nun->currentNoiseDistance;
    }
    std::string Message() { return MessagesManager::instance->shownTerm; }
    // Null means that either the object or the component is missing.
    template <class T>
    T* Of(const std::string& path) {
        GameObject* g = Object(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    TipsManager* tips = nullptr;
};

}  // namespace

TEST_F(LevelProps, TheDrinkMachineShakesAndIsHeardUntilItsFiftiethHitGivesTheDrink) {
    struct Case {
        int hits;
        bool drink;
    };
    for (const Case c : {Case{49, false}, Case{50, true}}) {
        SCOPED_TRACE(c.hits);
        auto* machine = Of<CokeMachineBehaviour>("drink machine");
        ASSERT_NE(machine, nullptr);
        // Both cases use the same machine, and the first leaves it with 49 hits, so the count, the
        // used flag and the can are put back before each.
        machine->tries = 0;
        machine->used = false;
        machine->coke->gameObject()->SetActive(false);
        // Makes one hit fewer than the case asks for, so that the last can be measured alone: for
        // 50 the loop hits 49 times and the fiftieth falls inside Heard.
        for (int i = 1; i < c.hits; ++i) machine->Touched(true, false, nullptr);
        const float heard = Heard([&] { machine->Touched(true, false, nullptr); });
        EXPECT_EQ(machine->used, c.drink);
        // The hit that gives the drink makes no noise for the nun, unlike the one before it.
        EXPECT_FLOAT_EQ(heard, c.drink ? 0.0f : CokeMachineBehaviour::kHitLoudness);
        if (!c.drink) EXPECT_EQ(Message(), "try_use_machine_message");
        // The drink comes out about a second after the hit: still hidden at 0.9 s, there at 1.1 s.
        // After 49 hits it must be hidden at both times.
        RunFor(0.9f);
        EXPECT_FALSE(machine->coke->gameObject()->activeSelf());
        RunFor(0.2f);
        EXPECT_EQ(machine->coke->gameObject()->activeSelf(), c.drink);
        if (c.drink) EXPECT_NEAR(machine->cokesDoor->transform().localEulerAngles().y, 90.0f, 0.5f);
        RunFor(2.0f);  // the shaking settles
    }
}

TEST_F(LevelProps, TheBuyButtonPaysTheMachineWhenTheCoinsAreThereAndOnlyThen) {
    auto* machine = Of<CokeMachineBehaviour>("drink machine");
    auto* button = GameUIController::instance->buyCokeButton->GetComponent<BuyCokeButton>();
    ASSERT_NE(button, nullptr);
    // One coin short is the nearest miss: the machine stays unused and no spending is queued to be
    // saved.
    VirtualCurrency::instance->OnGetCurrencyFromServer(button->price - 1);
    button->OnClickBuy();
    EXPECT_FALSE(machine->used);
    EXPECT_TRUE(Queued(DataEventType::SPEND_COINS).empty());

    // Exactly the price is enough, and paying it leaves a balance of 0.
    VirtualCurrency::instance->OnGetCurrencyFromServer(button->price);
    button->OnClickBuy();
    EXPECT_TRUE(machine->used);
    EXPECT_FALSE(machine->interactuable);
    EXPECT_EQ(Message(), "use_machine_message");
    ASSERT_EQ(Queued(DataEventType::SPEND_COINS).size(), 1u);
    EXPECT_EQ(VirtualCurrency::instance->coins(), 0);
    ASSERT_FALSE(tips->used.empty());
    EXPECT_EQ(tips->used.back(), CokeMachineBehaviour::kDrinkItem);
    RunFor(1.1f);
    EXPECT_TRUE(machine->coke->gameObject()->activeSelf());
    button->OnClickBuy();  // a used machine takes no more coins
    EXPECT_EQ(Queued(DataEventType::SPEND_COINS).size(), 1u);
}

TEST_F(LevelProps, TheRadioPlaysThreeTimesLoudEnoughForTheNunAndIsSwitchedOffByATouch) {
    auto* radio = Of<RadioBehaviour>("radio");
    ASSERT_NE(radio, nullptr);
    // Each round touches the radio twice, on and off. If switching off counted as a play, the
    // plays would run out before the last round.
    for (int play = 1; play <= RadioBehaviour::kPlays; ++play) {
        SCOPED_TRACE(play);
        EXPECT_FLOAT_EQ(Heard([&] { radio->Touched(true, false, nullptr); }), RadioBehaviour::kLoudness);
        EXPECT_TRUE(Playing("radio"));
        radio->Touched(true, false, nullptr);  // off again, and not counted
        StepPhysics(2);
        EXPECT_FALSE(Playing("radio"));
    }
    // One touch beyond kPlays: the radio stays silent, to the nun as well, and only the message
    // comes.
    EXPECT_FLOAT_EQ(Heard([&] { radio->Touched(true, false, nullptr); }), 0.0f);
    EXPECT_EQ(Message(), "radio_dont_work");
    EXPECT_FALSE(Playing("radio"));
}

TEST_F(LevelProps, ACratePushedByTheChildIsHeardForASecondAfterHisLastPushAndOneTheNunPushesNever) {
    auto* crate = Of<PushBehaviour>("gym crate");
    ASSERT_NE(crate, nullptr);
    PutAt(crate->transform().position() + Vector3(0, -0.4f, -1.2f), 0);
    struct Case {
        float speed;  // m/s
        float loudness;
    };
    // The child's contact opens the second in which movement is noisy. Heard lets no time pass, so
    // all three speeds are tried within that one second.
    crate->ContactWithPlayer();
    // The speeds stand for three bands: 1.2 is loud as a fall, 0.7 a scrape, 0.4 silent. The
    // limits lie somewhere between these values and are not pinned down here.
    for (const Case c : {Case{1.2f, PushBehaviour::kFallLoudness}, Case{0.7f, PushBehaviour::kScrapeLoudness},
                         Case{0.4f, 0.0f}}) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(Heard([&] { crate->OnMoving(c.speed); }), c.loudness);
    }
    RunFor(0.9f);
    EXPECT_TRUE(crate->doNoise);
    crate->ContactWithPlayer();  // a new push starts the second again
    // This is 1.8 s after the first push but only 0.9 s after the second, so the noise lasts only
    // if the new push restarted the time. The next 0.2 s takes it to 1.1 s and ends it.
    RunFor(0.9f);
    EXPECT_TRUE(crate->doNoise);
    RunFor(0.2f);
    EXPECT_FALSE(crate->doNoise);
    EXPECT_FLOAT_EQ(Heard([&] { crate->OnMoving(1.2f); }), 0.0f);

    // The child's push has just opened a new noisy second, so the silence that follows can come
    // only from the nun's contact and not from time running out.
    crate->ContactWithPlayer();
    crate->ContactWithNun();
    EXPECT_FLOAT_EQ(Heard([&] { crate->OnMoving(1.2f); }), 0.0f) << "the nun's push is silent at once";
}

TEST_F(LevelProps, TheBroomPushesTheRoofHoleOpenInAFourSecondSceneAndComesBackToTheHand) {
    auto* hole = Of<RoofHoleBehaviour>("roof hole");
    ASSERT_NE(hole, nullptr);
    ASSERT_EQ(RoofHoleBehaviour::instance.get(), hole);
    // With nothing in the hand the hole only gives a hint; the broom has to be picked up before
    // the second touch can start the scene.
    hole->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "secretary_roof_try_message");
    EXPECT_FALSE(hole->inCinematic);

    TakeableObject* broom = hole->broom.get();
    broom->Touched(true, false, nullptr);
    ASSERT_TRUE(child->hasObjectOnHand && child->objectOnHand == broom);
    hole->Touched(true, false, nullptr);
    EXPECT_TRUE(hole->inCinematic);
    EXPECT_TRUE(child->blocked);
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_FALSE(look->canLook);
    EXPECT_TRUE(broom->gameObject()->GetComponent<Animation>()->IsPlaying("use_broom"));
    EXPECT_TRUE(hole->cookiesBox->activeSelf());
    EXPECT_FALSE(hole->cookiesBox->GetComponent<Rigidbody>()->isKinematic) << "the cookie box falls";
    // The puzzle step is recorded as the scene starts, before any of its four seconds have run.
    ASSERT_FALSE(tips->completedSteps.empty());
    EXPECT_EQ(tips->completedSteps.back().type, PuzzleType::FirstSteps);
    EXPECT_EQ(tips->completedSteps.back().step, 2);

    // The scene must still hold the child at 3.9 s and have let go of everything by 4.1 s.
    RunFor(3.9f);
    EXPECT_TRUE(hole->inCinematic);
    RunFor(0.2f);
    EXPECT_FALSE(hole->inCinematic);
    EXPECT_FALSE(hole->interactuable);
    EXPECT_NEAR(hole->transform().localEulerAngles().z, 270.0f, 0.5f) << "pushed open";
    EXPECT_FALSE(child->blocked);
    EXPECT_TRUE(child->canCheckAction);
    EXPECT_TRUE(look->canLook);
    EXPECT_TRUE(child->hasObjectOnHand && child->objectOnHand == broom) << "the broom is in the hand again";
    const Vector3 box = hole->cookiesBox->transform().position();
    EXPECT_GT(box.y, -0.05f) << "the cookie box came down onto the floor below the hole, not through it";
    EXPECT_LT(box.y, 0.3f);
}

TEST_F(LevelProps, TheNunCatchingTheChildInTheBroomSceneLeavesTheBroomLyingAndTheHoleShut) {
    auto* hole = Of<RoofHoleBehaviour>("roof hole");
    TakeableObject* broom = hole->broom.get();
    broom->Touched(true, false, nullptr);
    hole->Touched(true, false, nullptr);
    RunFor(1.0f);
    // Taken right before the scene is broken off, with no time run until the comparison, so any
    // difference would come from detaching the broom and not from its fall.
    const Vector3 where = broom->transform().position();
    hole->DieDuringCinematic();
    EXPECT_FALSE(hole->inCinematic);
    EXPECT_FALSE(hole->interactuable);
    EXPECT_EQ(broom->transform().parent(), nullptr);
    EXPECT_LT(Vector3::Distance(broom->transform().position(), where), 0.01f) << "it keeps its pose";
    EXPECT_FALSE(broom->rb->isKinematic);
    EXPECT_FALSE(broom->gameObject()->GetComponent<Animation>()->isPlaying());
    // Five more seconds go well past the scene's normal end at four; an ending still pending would
    // put the broom back in the hand.
    RunFor(5.0f);
    EXPECT_FALSE(child->hasObjectOnHand) << "the scene does not go on";
}

TEST_F(LevelProps, TheBalconyCrankWindsThePlatformThroughItsFourStepsOneTurnAtATime) {
    auto* crank = Of<ManivelaBalconyBehaviour>("balcony crank");
    ASSERT_NE(crank, nullptr);
    Transform& platform = crank->platform->transform();
    // Starts at 1 because entry 0 of positions is the place before the first turn; the array
    // therefore needs kLastStep + 1 entries.
    for (int step = 1; step <= ManivelaBalconyBehaviour::kLastStep; ++step) {
        SCOPED_TRACE(step);
        crank->Touched(true, false, nullptr);
        crank->Touched(true, false, nullptr);  // ignored while it turns
        // Had the second touch counted, this would read step + 1.
        EXPECT_EQ(crank->currentPosition, step);
        EXPECT_TRUE(Playing("dragbigwood"));
        RunFor(crank->moveDuration + 0.1f);
        EXPECT_FALSE(crank->isUsing);
        EXPECT_NEAR(platform.localPosition.z, crank->positions[static_cast<size_t>(step)], 0.01f);
        EXPECT_EQ(crank->interactuable, step < ManivelaBalconyBehaviour::kLastStep);
    }
    // At the last step a touch neither starts a turn nor moves the count on, which keeps the index
    // inside positions.
    crank->Touched(true, false, nullptr);
    EXPECT_EQ(crank->currentPosition, ManivelaBalconyBehaviour::kLastStep);
    EXPECT_FALSE(crank->isUsing);
}

TEST_F(LevelProps, TheFaucetRunsTwoSecondsATurnAndFillsThePaintPotSetUnderIt) {
    auto* faucet = Of<ManivelaFaucetBehaviour>("baths faucet");
    ASSERT_NE(faucet, nullptr);
    // The water is shut off by hand to show the dry case first: a touch then gives only a message
    // and starts no turn.
    faucet->working = false;
    faucet->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "water_not_working");
    EXPECT_FALSE(faucet->isUsing);

    faucet->working = true;
    faucet->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "water_working");
    EXPECT_TRUE(faucet->isUsing);
    EXPECT_FALSE(faucet->interactuable);
    EXPECT_TRUE(faucet->waterFalling->activeSelf());
    EXPECT_TRUE(Playing("faucet_loop"));
    RunFor(2.1f);
    EXPECT_FALSE(faucet->isUsing);
    EXPECT_TRUE(faucet->interactuable);
    EXPECT_FALSE(faucet->waterFalling->activeSelf());
    EXPECT_FALSE(Playing("faucet_loop")) << "the water's sound stops with it";

    // The paint pot held is set under the faucet and fills.
    auto* pot = Item<TakeableObject>("paint pot", child->transform().position() + Vector3(0, 0, 0.5f));
    GameObject* water = Make("water in the pot");
    // With false the water keeps its local pose and does not hold its place in the world, so its
    // local height starts from the pot's own origin and can be compared with kFullLevel.
    water->transform().SetParent(&pot->transform(), false);
    // The faucet holds its pot and the water as references, so both are set before the touch that
    // puts the pot down.
    faucet->paint_pot = pot;
    faucet->waterInsidePot = water;
    pot->Touched(true, false, nullptr);
    ASSERT_TRUE(child->hasObjectOnHand);
    faucet->Touched(true, false, nullptr);
    EXPECT_TRUE(faucet->paintPotSetted);
    EXPECT_FALSE(child->hasObjectOnHand);
    // The pot cannot be taken back while it fills; it can be touched again once the turn is over.
    EXPECT_FALSE(pot->interactuable);
    EXPECT_LT(Vector3::Distance(pot->transform().position(), faucet->paintPotPosition->transform().position()), 0.01f);
    RunFor(2.1f);
    EXPECT_NEAR(water->transform().localPosition.y, ManivelaFaucetBehaviour::kFullLevel, 0.005f);
    EXPECT_TRUE(pot->interactuable);
}

TEST_F(LevelProps, ThePencilSpinsToOneOfItsTurnsForFourToEightSecondsAndTheFanTurnsSteadily) {
    auto* pencil = Of<CharlieBehaviour>("spinning pencil");
    ASSERT_NE(pencil, nullptr);
    // The length of a spin is read back from the pencil, since any value from kShortest to
    // kLongest will do. Later spins also start from wherever the one before ended.
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        pencil->Touched(true, false, nullptr);
        EXPECT_TRUE(pencil->moving);
        EXPECT_FALSE(pencil->interactuable);
        EXPECT_GE(pencil->lastDuration, CharlieBehaviour::kShortest);
        EXPECT_LE(pencil->lastDuration, CharlieBehaviour::kLongest);
        const float duration = pencil->lastDuration;
        pencil->Touched(true, false, nullptr);  // ignored while it spins
        // An ignored touch must not choose a new duration either, or the timing below would be
        // wrong.
        EXPECT_FLOAT_EQ(pencil->lastDuration, duration);
        RunFor(duration - 0.1f);
        EXPECT_TRUE(pencil->moving);
        RunFor(0.2f);
        EXPECT_FALSE(pencil->moving);
        EXPECT_TRUE(pencil->interactuable);
        const float y = pencil->lapiz->transform().localEulerAngles().y;
        // Folds the half turns 0, 180 and 360 onto 0. An angle just short of one lands near 180
        // instead, as 359.8 gives 179.8, so both ends of the range are accepted.
        const float nearest = std::fmod(y + 360.0f, 180.0f);
        EXPECT_TRUE(nearest < 0.5f || nearest > 179.5f) << "ends on a half turn: " << y;
    }
    auto* fan = Of<HeliceBehaviour>("secretary fan");
    ASSERT_NE(fan, nullptr);
    const float before = fan->transform().localEulerAngles().y;
    RunFor(0.5f);
    // Adding 360 keeps the difference positive when the angle wraps: from 300 to 30 is -270, which
    // becomes 90. Whole turns cannot be seen this way, so the wait is kept to half a second, a
    // quarter turn at 180 degrees a second.
    const float turned = std::fmod(fan->transform().localEulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 90.0f, 2.0f);
}
