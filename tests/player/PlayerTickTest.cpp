/*
 * Checks the child's regular tick and what hangs on it: heartbeat and stinger sounds, the fire
 * meter, and the choice of action buttons. The tick's rate is measured on a bare body first. Sound
 * tests then let time run a tick per frame, while most button tests set up the state and call the
 * tick by hand, so that its effect shows at once. The tick reads shared objects such as the nuns,
 * the tutorial and the museum, so those are created and stepped before it is judged.
 */
#include <gtest/gtest.h>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "support/ChapterHub.h"
#include "level/DynamiteBoxBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "level/OllasBoxBehaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "player/JumpAction.h"
#include "player/MyController.h"
#include "player/PlayerWorld.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/CameraMoveAnimation.h"
#include "screens/TutorialController.h"

namespace {

// A body that counts its ticks and when they came.
class CountingBody : public MyController {
public:
    float started = -1;
    std::vector<float> ticks;
    // The time is taken before the base start runs, because the ticks are measured from it.
    void Start() override {
        started = Time::time();
        MyController::Start();
    }
    void DoUpdate() override { ticks.push_back(Time::time()); }
};

using PlayerTickTest = TestWorld;

TEST_F(PlayerTickTest, TickRunsEveryFiftiethOfASecondFromTheFirstAndStopsWithItsBody) {
    GameObject* g = Make("body");
    auto* body = g->AddComponent<CountingBody>();
    // Ticks fall due at 0.05, 0.10 and so on up to 0.30, which makes six; the seventh would come
    // at 0.35. Each may be late by one frame of 0.01 s, hence the tolerance below.
    Advance(0.315f, 0.01f);
    ASSERT_EQ(body->ticks.size(), 6u);
    for (size_t i = 0; i < body->ticks.size(); ++i)
        EXPECT_NEAR(body->ticks[i] - body->started, 0.05f * (i + 1), 0.0101f) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("plays"), 1);
    // At 60 frames a second still twenty ticks a second.
    size_t before = body->ticks.size();
    Advance(1.0f);
    EXPECT_NEAR(static_cast<int>(body->ticks.size() - before), 20, 1);
    before = body->ticks.size();
    // Four ticks would fit into each of the two 0.2 s spans. None may come, neither while the body
    // is inactive nor after it is active again.
    g->SetActive(false);
    Advance(0.2f, 0.01f);
    g->SetActive(true);
    Advance(0.2f, 0.01f);
    EXPECT_EQ(body->ticks.size(), before);  // not restarted by a new activation
}

class ChildTickTest : public PlayerWorld {
protected:
    void SetUp() override { OnFloor(); }
    // State and sight are written straight into the nun, so a test can pick any pair of them
    // without playing out how she got there.
    ZombieBehaviour* Nun(ZombieBehaviour::NunState state, bool sees = true) {
        auto* nun = Make("nun")->AddComponent<ZombieBehaviour>();
        nun->state = state;
        nun->canSeePlayer = sees;
        // Before the child's eyes when she sees him (he sees her too), behind him otherwise.
        const Transform& c = child->transform();
        nun->SetSimulatedPosition(c.position() + c.forward() * (sees ? 3.0f : -3.0f));
        return nun;
    }
    // Cues of `group` started by the child's own ticks over `seconds`, a tick a frame.
    int CuesOver(const std::string& group, float seconds, const std::function<void()>& onCue = {}) {
        // A cue is noticed by its group playing after a tick, then stopped at once, so a long clip
        // is not counted again on the next tick. Two cues of one group within the same tick count
        // as one.
        int cues = 0;
        runtime().sound().StopAllOfSound(group);
        // The half rounds to the nearest whole tick, because the division may land just below it:
        // 0.2 s must give 4 ticks, not 3.
        for (int i = 0, n = static_cast<int>(seconds / MyController::kTickSeconds + 0.5f); i < n; ++i) {
            Step(1, MyController::kTickSeconds);
            if (Playing(group)) {
                ++cues;
                // Called before the sound is stopped and within the same tick, so the callback
                // sees the child's fields as the cue left them.
                if (onCue) onCue();
                runtime().sound().StopAllOfSound(group);
            }
        }
        return cues;
    }
    int HeartsOver(float seconds) { return CuesOver("heart", seconds); }
};

TEST_F(ChildTickTest, HeartbeatSoundsAtOnceThenAtMostEveryMinuteAndNeverWhileFollowed) {
    ZombieBehaviour* nun = Nun(ZombieBehaviour::NunState::RANDOM_WAY);
    EXPECT_EQ(HeartsOver(1), 1);
    // The first beat came within the first second, so 59 s at most have passed by the end of this
    // span; the next two seconds cross the minute.
    EXPECT_EQ(HeartsOver(58), 0);
    EXPECT_EQ(HeartsOver(2), 1);
    nun->state = ZombieBehaviour::NunState::FOLLOWING_PLAYER;
    // Longer than a minute, so the silence comes from her following him and not from the wait.
    EXPECT_EQ(HeartsOver(70), 0);
    nun->state = ZombieBehaviour::NunState::RANDOM_WAY;
    EXPECT_EQ(HeartsOver(59), 0);  // the minute counts from the last tick she was following
    EXPECT_EQ(HeartsOver(2), 1);
}

TEST_F(ChildTickTest, NoHeartbeatWithoutASightOrWhileANunAttacks) {
    struct Case {
        ZombieBehaviour::NunState state;
        bool sees;
    } cases[] = {{ZombieBehaviour::NunState::RANDOM_WAY, false}, {ZombieBehaviour::NunState::ATTACK, true},
                 {ZombieBehaviour::NunState::NONE, true}, {ZombieBehaviour::NunState::DEAD, true}};
    for (const Case& c : cases) {
        ZombieBehaviour* nun = Nun(c.state, c.sees);
        // Puts the last sighting far into the past, so that the wait between beats cannot be the
        // reason for the silence.
        child->lastTimeSeenBetween = -1000;
        EXPECT_EQ(HeartsOver(0.2f), 0) << static_cast<int>(c.state);
        // The old nun has to be gone before the next case, or her state would count there too.
        Destroy(nun->gameObject());
        Step();
    }
}

TEST_F(ChildTickTest, StingerWaitsAWholeNumberOfSecondsFromThirtyToFortyNine) {
    Random::InitState(77);
    std::vector<float> starts, gaps;
    // A nun who does not see the child, so that no sighting holds the stinger back.
    Nun(ZombieBehaviour::NunState::RANDOM_WAY, false);
    CuesOver("gameplay_stinger", 200, [&] {
        starts.push_back(Time::time());
        // By the time a cue plays, the wait for the next one is already drawn. So gaps[i - 1]
        // belongs to the time between starts i - 1 and i.
        gaps.push_back(child->minSecsForNextStinger);
    });
    for (float gap : gaps) {
        EXPECT_EQ(gap, std::floor(gap));
        EXPECT_GE(gap, 30);
        EXPECT_LE(gap, 49);
    }
    ASSERT_GE(starts.size(), 3u);
    EXPECT_GT(starts[0], 30.0f);
    for (size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GT(starts[i] - starts[i - 1], gaps[i - 1]);
        // The wait is only looked at on a tick, so a cue may come late; 0.11 s allows two ticks
        // and a little rounding.
        EXPECT_LT(starts[i] - starts[i - 1], gaps[i - 1] + 0.11f);
    }
    // The schedule is the seeded source's: the same seed gives the same first gap.
    Random::InitState(77);
    // The upper end of the integer range is left out, so 49 is the longest wait.
    EXPECT_EQ(gaps[0], static_cast<float>(Random::Range(30, 50)));
}

TEST_F(ChildTickTest, NoStingerWithinHalfAMinuteOfANunSeeingThePlayer) {
    ZombieBehaviour* nun = Nun(ZombieBehaviour::NunState::RANDOM_WAY, false);
    Advance(40, 0.05f);
    // Only the time of the last sighting is set; she does not see him now, so it is the recent
    // sighting that counts.
    nun->lastTimeSeenPlayer = Time::time();
    runtime().sound().StopAllOfSound("gameplay_stinger");
    // With the music time set back and earlier cues stopped, a stinger heard below could only have
    // been started by this one tick.
    child->lastMusicTime = 0;
    child->DoUpdate();
    EXPECT_FALSE(Playing("gameplay_stinger"));
}

TEST_F(ChildTickTest, FireMeterKillsOnlyWhenTouchesOutpaceTheTicks) {
    auto* ragdoll = Make("ragdoll")->AddComponent<PlayerRagDollBehaviour>();
    // A separate ragdoll takes the place of the scene's own, so its death count and last death can
    // be read and reset per case.
    CameraMoveAnimation::instance->playerRagDoll = ragdoll;
    // Each tick drains the meter, and the drain keeps up with two touches a tick for all 50 ticks.
    // Three a tick outrun it and kill on the third tick; eight are enough within a single one.
    struct Case {
        int touchesPerTick;
        int ticks;
        bool dies;
    } cases[] = {{1, 50, false}, {2, 50, false}, {3, 2, false}, {3, 3, true}, {8, 1, true}};
    for (const Case& c : cases) {
        child->fireCOllisionAmount = 0;
        child->blocked = false;
        ragdoll->deaths = 0;
        ragdoll->RestoreRagDoll();  // each case is a new day
        for (int t = 0; t < c.ticks && !child->blocked; ++t) {
            // The tick comes before the touches, so each round drains what the previous round left
            // and then adds its own.
            child->DoUpdate();
            for (int i = 0; i < c.touchesPerTick; ++i) child->OnTouchFire();
        }
        EXPECT_EQ(ragdoll->deaths == 1, c.dies) << c.touchesPerTick << " x " << c.ticks;
        EXPECT_EQ(child->blocked, c.dies);
        if (c.dies) EXPECT_EQ(ragdoll->lastDeath, PlayerRagDollBehaviour::DieType::FIRE);
        if (!c.dies) EXPECT_LE(child->fireCOllisionAmount, 10 + 2 * c.touchesPerTick);
    }
}

TEST_F(ChildTickTest, BlockedTickOnlyEmptiesTheFireMeterAndHidesTheSprite) {
    auto* e = ElementAhead<TouchableElement>("Touchable");
    Step();
    child->DoUpdate();
    EXPECT_TRUE(child->hasTouchableInFront);
    child->BlockPlayer();
    // Set after the block, so that what the tick does to each value can be seen: the meter drops
    // from 7 to 0 in one go and the sprite goes, while the flag and the current element stay
    // untouched.
    child->hasTouchableInFront = true;
    child->fireCOllisionAmount = 7;
    GameUIController::SetShown(ui->interactionEnabledSprite, true);
    child->DoUpdate();
    EXPECT_EQ(child->fireCOllisionAmount, 0);
    EXPECT_FALSE(Shown(&GameUIController::interactionEnabledSprite));
    EXPECT_TRUE(child->hasTouchableInFront);
    EXPECT_EQ(child->current, e);
}

// ---- the action buttons ---------------------------------------------------------------------------------

class ActionButtonsTest : public ChildTickTest {
protected:
    using W = Ref<GameObject> GameUIController::*;
    // One of each object the tick asks about before it picks a button. The step at the end lets
    // them start before a test runs the tick.
    void SetUp() override {
        ChildTickTest::SetUp();
        element = ElementAhead<TouchableElement>("Touchable");
        tv = Make("tv")->AddComponent<TvBehaviour>();
        museum = Make("museum")->AddComponent<MuseumBehaviour>();
        gallery = Make("gallery")->AddComponent<MiniGameLogicBehaviour>();
        machine = Make("machine")->AddComponent<TouchableChickenMachine>();
        gallery->chickenMachine = machine;
        dynamite = Make("dynamite")->AddComponent<DynamiteBoxBehaviour>();
        pots = Make("pots")->AddComponent<OllasBoxBehaviour>();
        tutorial = Make("tutorial")->AddComponent<TutorialController>();
        Step();
    }
    // The names come out in the order of this table, so expected lists have to follow it: action
    // comes before food.
    std::vector<std::string> ShownButtons() {
        const std::pair<W, const char*> all[] = {
            {&GameUIController::actionButton, "action"},       {&GameUIController::buyCokeButton, "coke"},
            {&GameUIController::buyBunkerButton, "bunker"},    {&GameUIController::rechargeFoodButton, "food"},
            {&GameUIController::adForDynamiteButton, "dynamite"}, {&GameUIController::adForOllaButton, "pot"},
        };
        std::vector<std::string> out;
        for (auto& [w, name] : all)
            if (Shown(w)) out.push_back(name);
        return out;
    }
    TouchableElement* element = nullptr;
    TvBehaviour* tv = nullptr;
    MuseumBehaviour* museum = nullptr;
    MiniGameLogicBehaviour* gallery = nullptr;
    TouchableChickenMachine* machine = nullptr;
    DynamiteBoxBehaviour* dynamite = nullptr;
    OllasBoxBehaviour* pots = nullptr;
    TutorialController* tutorial = nullptr;
};

TEST_F(ActionButtonsTest, ButtonsFollowTheIdAndReadiness) {
    enum Setup { None, Chapter4, MuseumLit, Tutorial, MachineEmpty, NotFree };
    struct Case {
        int id;
        bool ready;
        Setup setup;
        std::vector<std::string> shown;
    };
    // With the check not ready, no button shows. Otherwise the id decides: 733 shows its button
    // only in chapter 4 and nothing elsewhere, 3000 shows nothing while the museum is lit or the
    // tutorial runs, and 3100 adds the food button beside the action one when the machine is
    // empty. For 9870 and 9871 a box that is not free replaces the action button with its own.
    const Case cases[] = {
        {1, true, None, {"action"}},
        {1, false, None, {}},
        {733, true, Chapter4, {"coke"}},
        {733, false, Chapter4, {}},
        {733, true, None, {}},
        {3000, true, None, {"bunker"}},
        {3000, false, None, {}},
        {3000, true, MuseumLit, {}},
        {3000, true, Tutorial, {}},
        {3100, true, MachineEmpty, {"action", "food"}},
        {3100, false, MachineEmpty, {}},
        {3100, true, None, {"action"}},
        {9870, true, NotFree, {"dynamite"}},
        {9870, false, NotFree, {}},
        {9870, true, None, {"action"}},
        {9871, true, NotFree, {"pot"}},
        {9871, false, NotFree, {}},
        {9871, true, None, {"action"}},
    };
    for (const Case& c : cases) {
        // All buttons are hidden first, so one left from the case before cannot pass for a result
        // of this tick.
        for (W w : {&GameUIController::actionButton, &GameUIController::buyCokeButton,
                    &GameUIController::buyBunkerButton, &GameUIController::rechargeFoodButton,
                    &GameUIController::adForDynamiteButton, &GameUIController::adForOllaButton})
            GameUIController::SetShown(ui->*w, false);
        // Each setting is written both ways, since the same objects serve all cases and would
        // otherwise carry over the last setup.
        tv->playingChapter = c.setup == Chapter4;
        chapterhub::SetCurrent(*tv, c.setup == Chapter4 ? 4 : 0);
        museum->turnedOnLights = c.setup == MuseumLit ? 1 : 0;
        tutorial->isEnabled = c.setup == Tutorial;
        // Past step three, where the tutorial no longer stops the tick at a tagged object, so the
        // missing bunker button is decided by the tutorial being enabled.
        tutorial->tutorialStep = 5;
        machine->hasFood = c.setup != MachineEmpty;
        machine->foodUsed = c.setup == MachineEmpty;
        dynamite->canTakeForFree = pots->canTakeForFree = c.setup != NotFree;
        element->id = c.id;
        child->canCheckAction = c.ready;
        child->DoUpdate();
        EXPECT_EQ(ShownButtons(), c.shown) << c.id << " ready " << c.ready << " setup " << c.setup;
    }
}

TEST_F(ActionButtonsTest, BuyButtonsGoWhenTheAimMovesToAnotherElement) {
    struct Case {
        int id;
        std::function<void()> setup;
    } cases[] = {
        {733, [this] { tv->playingChapter = true, chapterhub::SetCurrent(*tv, 4); }},
        {9870, [this] { dynamite->canTakeForFree = false; }},
        {9871, [this] { pots->canTakeForFree = false; }},
        {3000, [] {}},
    };
    for (const Case& c : cases) {
        c.setup();
        element->id = c.id;
        child->DoUpdate();
        EXPECT_EQ(ShownButtons().size(), 1u) << c.id;
        // A new id on the same element stands in for aiming at another one. Id 5 has no button of
        // its own, so only the plain action may remain.
        element->id = 5;
        child->DoUpdate();
        EXPECT_EQ(ShownButtons(), std::vector<std::string>{"action"}) << c.id;
    }
    // From one buy element straight to another.
    tv->playingChapter = true, chapterhub::SetCurrent(*tv, 4);
    element->id = 733;
    child->DoUpdate();
    ASSERT_EQ(ShownButtons(), std::vector<std::string>{"coke"});
    // No plain element lies between the two, so the tick has to take the old buy button away while
    // it shows the new one.
    element->id = 3000;
    child->DoUpdate();
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"bunker"});
    // Turning away clears the buttons and the flag but not the current element. So the flag, not
    // the pointer, tells whether something is in view.
    Face(180);
    child->DoUpdate();
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(child->current, element);  // kept after it leaves the view
    EXPECT_FALSE(child->hasTouchableInFront);
}

TEST_F(ActionButtonsTest, PressingActionTouchesTheElementAndHidesTheButtonForHalfASecond) {
    struct Counter : TouchableElement {
        int touches = 0;
        // Adding the flag counts only touches made by the player.
        void Touched(bool byPlayer, bool, ZombieBehaviour*) override { touches += byPlayer; }
    };
    // The fixture's element is removed so that the aim meets the counting one.
    Destroy(element->gameObject());
    auto* counter = ElementAhead<Counter>("Touchable", 1.0f, "counter");
    Step();
    child->DoUpdate();
    ASSERT_TRUE(Shown(&GameUIController::actionButton));
    ui->actionButton->GetComponent<Button>()->Click();
    EXPECT_EQ(counter->touches, 1);
    // Nine rounds of 0.05 s reach 0.45 s, still inside the half second; the 0.06 s after the loop
    // carries the time past it.
    for (int i = 0; i < 9; ++i) {
        Advance(0.05f, 0.05f);
        child->DoUpdate();
        EXPECT_FALSE(Shown(&GameUIController::actionButton)) << i;
    }
    Advance(0.06f, 0.05f);
    child->DoUpdate();
    EXPECT_TRUE(Shown(&GameUIController::actionButton));
}

// While the gallery game is on, the call leaves the check off instead of switching it on; once the
// game ends, the same call turns it on.
TEST_F(ActionButtonsTest, OnTheGalleryGunTheActionCheckStaysOff) {
    gallery->minigameEnabled = true;
    child->canCheckAction = false;
    child->CanCheckAction();
    EXPECT_FALSE(child->canCheckAction);
    gallery->minigameEnabled = false;
    child->CanCheckAction();
    EXPECT_TRUE(child->canCheckAction);
}

TEST_F(ActionButtonsTest, TutorialBeforeStepThreeStopsTheTickAtATaggedObject) {
    tutorial->isEnabled = true;
    tutorial->tutorialStep = 2;
    // Flag and button are cleared by hand, as an earlier tick may have set them; finding them
    // still clear shows that the tick stopped before reaching them.
    child->hasTouchableInFront = false;
    GameUIController::SetShown(ui->actionButton, false);
    child->DoUpdate();
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_FALSE(child->hasTouchableInFront);
    tutorial->tutorialStep = 3;
    child->DoUpdate();
    EXPECT_TRUE(tutorial->interactStarted());
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"action"});
}

TEST_F(ActionButtonsTest, AnElementNotInteractableIsAMissButStillStopsTheRay) {
    element->interactuable = false;
    // Placed beyond the first element on the same line of sight: the ray ends at the nearer one,
    // so this one must not become current.
    auto* behind = ElementAhead<TouchableElement>("Touchable", 1.4f, "behind");
    Step();
    child->DoUpdate();
    EXPECT_FALSE(child->hasTouchableInFront);
    EXPECT_NE(child->current, behind);
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(ActionButtonsTest, JumpPointSeenWhileCrawlingShowsTheSpriteButNoButton) {
    Destroy(element->gameObject());
    auto* jump = ElementAhead<JumpAction>("Climb", 0.5f, "jump");
    Step();
    // Only the flag changes here; the posture itself is not applied. The tick still records the
    // jump point as current and shows the sprite, but leaves the touchable flag off, and with it
    // the button.
    child->standup = false;
    child->DoUpdate();
    EXPECT_TRUE(Shown(&GameUIController::interactionEnabledSprite));
    EXPECT_FALSE(child->hasTouchableInFront);
    EXPECT_TRUE(ShownButtons().empty());
    EXPECT_EQ(child->current, jump);
}

}  // namespace
