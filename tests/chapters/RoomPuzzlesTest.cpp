// The room puzzles in the school, headless, with the child driven through them: the child walks up to a
// keypad or the wall clock, aims at a key, knob or button and presses the action key; what opens, and what
// a wrong code or time does instead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "chapters/ClockBehaviour.h"
#include "chapters/ClockButtonBehaviour.h"
#include "chapters/ClockHandBehaviour.h"
#include "chapters/RoomPuzzlesInTheSchool.h"
#include "chapters/PulsadorBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/RoomCodeButtonBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/core/Random.h"
#include "platform/render/TextLabel.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

namespace {

using S = OpenCloseBehaviour::openState;
// At 50 steps a second each step is 0.02 s. Longer waits are written as kPerSecond * 3 / 2, which
// multiplies first and gives 75 steps; 3 / 2 taken first would round down to 1.
constexpr int kPerSecond = 50;  // physics steps

// Both fields are names the level is searched by, so renaming either object in the level breaks
// the lookup here.
struct KeypadCase {
    const char* keypad;
    const char* door;
};

}  // namespace

// Both keypads are worked in one loaded level, one after the other, so the second also shows that
// the first leaves nothing behind that stops it.
TEST_F(RoomPuzzles, TheRightCodeTypedOnEitherKeypadOpensItsDoor) {
    Random::InitState(3);
    Open({});
    for (const KeypadCase& c : {KeypadCase{"nun room keypad", "nun room code door leaf"},
                                KeypadCase{"laundry keypad", "laundry code door leaf"}}) {
        SCOPED_TRACE(c.keypad);
        GameObject* pad = Object(c.keypad);
        auto* code = pad->GetComponent<RoomCodeBehaviour>();
        auto* door = level().Placed(c.door)->GetComponent<OpenCloseBehaviour>();
        // Wiring and lock are checked before any typing: a keypad joined to another door, or a
        // door already unlocked, would make the later checks meaningless.
        ASSERT_EQ(code->door.get(), door);
        ASSERT_EQ(door->state, S::CLOSED_BY_KEY);
        code->currentCode = "4821";  // as the nun's prayer or the hub leaves it
        StandBefore(pad, Out(pad));
        Type(c.keypad, {"4", "8", "2", "1"});
        // Read before OK is pressed, while the four digits still stand on the display, the oldest
        // at the left.
        EXPECT_EQ(Display(code), (std::vector<std::string>{"4", "8", "2", "1"}));
        Type(c.keypad, {"OK"});
        EXPECT_EQ(Messages().shownTerm, "correct_code");
        // The door may still be swinging or already be open when Type returns, so both states
        // count as success.
        EXPECT_TRUE(door->state == S::OPENING || door->state == S::OPENED) << static_cast<int>(door->state);
    }
    // The nun room's door stays unlocked for the rest of the level, and the hints hear the skeleton's end.
    auto* nunDoor = level().Placed("nun room code door leaf")->GetComponent<OpenCloseBehaviour>();
    EXPECT_EQ(nunDoor->startingState, S::CLOSED);
    bool heard = false;
    // The whole list is searched because other steps may have been recorded too; neither the
    // position nor the number of entries matters.
    for (const TipsManager::Step& st : TipsManager::instance->completedSteps)
        heard |= st.type == PuzzleType::Skeleton && st.step == 2;
    EXPECT_TRUE(heard);
    auto* laundryDoor = level().Placed("laundry code door leaf")->GetComponent<OpenCloseBehaviour>();
    // The laundry door opened as well, yet its startingState is untouched: the two keypads share
    // the typing but not this lasting effect.
    EXPECT_EQ(laundryDoor->startingState, S::CLOSED_BY_KEY);
}

// One keypad is used throughout, so each entry starts from the digits the one before left. A full
// wrong code empties the display, while OK on too few digits keeps them for the child to finish.
TEST_F(RoomPuzzles, AWrongCodeSoundsTheAlarmAndClearsTheDigitsAShortOneKeepsThem) {
    Random::InitState(4);
    Open({});
    GameObject* pad = Object("nun room keypad");
    auto* code = pad->GetComponent<RoomCodeBehaviour>();
    auto* door = level().Placed("nun room code door leaf")->GetComponent<OpenCloseBehaviour>();
    StandBefore(pad, Out(pad));

    // Before any code is set, no entry opens.
    Type("nun room keypad", {"1", "2", "3", "4", "OK"});
    EXPECT_EQ(Messages().shownTerm, "incorrect_code");
    EXPECT_EQ(Display(code), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(door->state, S::CLOSED_BY_KEY);
    ZombieBehaviour* nun = Nun();
    ASSERT_NE(nun, nullptr);
    // The noise is placed exactly at the keypad, not at the child who stands before it.
    EXPECT_EQ(nun->lastNoisePosition, pad->transform().position());

    code->currentCode = "5555";
    Type("nun room keypad", {"1", "2", "3"});
    // Digits fill from the right: each new one pushes the earlier ones left, so three digits leave
    // the leftmost place empty.
    EXPECT_EQ(Display(code), (std::vector<std::string>{"", "1", "2", "3"}));
    Type("nun room keypad", {"OK"});
    EXPECT_EQ(Messages().shownTerm, "incomplete_code");
    EXPECT_EQ(code->GetCodeString(), "123");
    // A fifth digit is ignored; clear empties every digit.
    Type("nun room keypad", {"4", "5"});
    // The 4 completes the kept 123 and the 5 is dropped. Had the display scrolled on, the code
    // would read 2345.
    EXPECT_EQ(code->GetCodeString(), "1234");
    Type("nun room keypad", {"C"});
    EXPECT_EQ(Display(code), (std::vector<std::string>{"", "", "", ""}));
    // Only the last digit differs from 5555, so a comparison that stopped early would let this one
    // through.
    Type("nun room keypad", {"5", "5", "5", "4", "OK"});
    EXPECT_EQ(Messages().shownTerm, "incorrect_code");
    EXPECT_EQ(door->state, S::CLOSED_BY_KEY);
}

// Needs no level: the keypad's comparison works on strings alone. The code starts with 0 so that a
// lost leading zero would show, and 9870 is the same code backwards, which catches digits read in
// the wrong order.
TEST(RoomCode, ComparesTheTypedDigitsOldestFirst) {
    RoomCodeBehaviour pad;
    pad.currentCode = "0789";
    struct Case {
        std::string typed;
        int answer;
    };
    for (const Case& c : {Case{"0789", RoomCodeBehaviour::kEqual}, Case{"078", RoomCodeBehaviour::kShort},
                          Case{"", RoomCodeBehaviour::kShort}, Case{"9870", RoomCodeBehaviour::kWrong},
                          Case{"0788", RoomCodeBehaviour::kWrong}})
        EXPECT_EQ(pad.CompareWithRoomCode(c.typed), c.answer) << c.typed;
    // The digits are stored in the reverse of the order typed, so GetCodeString has to turn 9, 8,
    // 7, 0 round to give 0789.
    pad.pressed = {9, 8, 7, 0};  // newest first
    EXPECT_EQ(pad.GetCodeString(), "0789");
}

// One target number from 0 to 11 serves both hands. As an hour it reads as itself, except that 0
// reads 12; as minutes it is multiplied by five, so 11 gives 55. Only zero minutes get two digits:
// target 1 gives 5, not 05.
TEST(ClockLabels, ShowTheTargetsAsAClockReadsThem) {
    struct Case {
        int target;
        const char* hours;
        const char* minutes;
    };
    for (const Case& c : {Case{0, "12", "00"}, Case{1, "1", "5"}, Case{2, "2", "10"}, Case{11, "11", "55"}}) {
        EXPECT_EQ(ClockBehaviour::HoursText(c.target), c.hours);
        EXPECT_EQ(ClockBehaviour::MinutesText(c.target), c.minutes);
    }
}

namespace {

// Adds the wall clock to the room puzzles: tests call OpenClock first, which fills clock and door
// and places the child, then turn the knobs with SetHand and press the button to have the time
// judged.
class ClockInTheSchool : public RoomPuzzles {
protected:
    // The set holds the chapters already completed when the level opens. The function returns void
    // because ASSERT_NE can only be used in one that does.
    void OpenClock(const std::set<int>& done) {
        Open(done);
        clock = Object("wall clock")->GetComponent<ClockBehaviour>();
        ASSERT_NE(clock, nullptr);
        door = Object("wall clock/door")->GetComponent<OpenCloseBehaviour>();
        StandBefore(Object("wall clock/button/push"), -Object("wall clock")->transform().forward());
    }
    // Turns the knob until its hand reads `position`.
    void SetHand(ClockHandBehaviour* hand, int position) {
        // A knob turns one way only, so going back means going round: from 10 to 2 takes four
        // presses. The bound of one full turn ends the loop even if the hand never reaches the
        // position, and a hand already there is not pressed.
        for (int i = 0; i < ClockHandBehaviour::kPositions && hand->currentRotation != position; ++i)
            if (!Press(hand->gameObject())) return;
    }
    void PressTheButton() { Press(Object("wall clock/button/push")); }

    ClockBehaviour* clock = nullptr;
    OpenCloseBehaviour* door = nullptr;
};

}  // namespace

// Chapter 6 counts as completed here, which is enough for the button to accept a time though no
// chapter is playing.
TEST_F(ClockInTheSchool, TheTimeWrittenBesideTheClockSetOnItsHandsUnlocksItsDoor) {
    Random::InitState(21);
    OpenClock({6});
    ASSERT_EQ(door->state, S::CLOSED_BY_KEY);
    Press(door->gameObject());
    EXPECT_EQ(Messages().shownTerm, "clock_door_closed_message");

    // The card beside the clock tells the time to set.
    EXPECT_EQ(clock->hoursColumnText->text, ClockBehaviour::HoursText(clock->hoursHand->target));
    EXPECT_EQ(clock->minutesColumnText->text, ClockBehaviour::MinutesText(clock->minutesHand->target));
    // The targets are read from the hands themselves, so the test holds whatever time the clock
    // asks for.
    SetHand(clock->hoursHand.get(), clock->hoursHand->target);
    SetHand(clock->minutesHand.get(), clock->minutesHand->target);
    PressTheButton();
    // The button only unlocks: the door goes from CLOSED_BY_KEY to CLOSED and needs a press of its
    // own to open.
    EXPECT_EQ(door->state, S::CLOSED);
    EXPECT_TRUE(clock->puzzleCompleted);
    EXPECT_EQ(Messages().shownTerm, "clock_success_message");

    Press(door->gameObject());
    EXPECT_TRUE(door->state == S::OPENING || door->state == S::OPENED) << static_cast<int>(door->state);
    // Pressing again with the door open: only the press.
    MessagesManager::HideMessage();
    PressTheButton();
    // An open door is neither shut nor locked by another press with the right time.
    EXPECT_TRUE(door->state == S::OPENING || door->state == S::OPENED);
}

TEST_F(ClockInTheSchool, AWrongTimeLocksTheUnlockedDoorAgainWithTheAlarm) {
    Random::InitState(22);
    OpenClock({6});
    SetHand(clock->hoursHand.get(), clock->hoursHand->target);
    SetHand(clock->minutesHand.get(), clock->minutesHand->target);
    PressTheButton();
    ASSERT_EQ(door->state, S::CLOSED);
    // One more press moves the hand to the next of its twelve positions, so the time is sure to be
    // wrong.
    Press(clock->minutesHand->gameObject());  // one step past the minutes
    PressTheButton();
    EXPECT_EQ(door->state, S::CLOSED_BY_KEY);
    EXPECT_EQ(Messages().shownTerm, "incorrect_code");
    ZombieBehaviour* nun = Nun();
    ASSERT_NE(nun, nullptr);
    // The noise comes from the clock's own position, not from the button that was pressed.
    EXPECT_EQ(nun->lastNoisePosition, clock->transform().position());
}

// The right time is set on both hands first, so that only the chapter can be the reason for the
// refusal.
TEST_F(ClockInTheSchool, OutsideItsChapterTheButtonOnlyRefuses) {
    Random::InitState(23);
    OpenClock({});
    SetHand(clock->hoursHand.get(), clock->hoursHand->target);
    SetHand(clock->minutesHand.get(), clock->minutesHand->target);
    PressTheButton();
    EXPECT_EQ(Messages().shownTerm, "need_chapter_message");
    EXPECT_EQ(Messages().shownValue, Localization::GetTranslation("chapter_6_name"));
    EXPECT_EQ(door->state, S::CLOSED_BY_KEY);
    // Another chapter playing: the other refusal.
    tv->currentChapter = &tv->chapters[0];
    // The chapter is set running by hand, without the cup or the cut-scene. Index 0 is chapter 1,
    // while the clock belongs to chapter 6.
    tv->playingChapter = true;
    PressTheButton();
    EXPECT_EQ(Messages().shownTerm, "need_other_chapter_message");
    EXPECT_EQ(door->state, S::CLOSED_BY_KEY);
}

// Touched is called directly, which leaves the number of physics steps between the touches to the
// test.
TEST_F(ClockInTheSchool, AKnobTouchedWhileItTurnsIsIgnored) {
    Random::InitState(24);
    OpenClock({6});
    ClockHandBehaviour* hand = clock->hoursHand.get();
    const int before = hand->currentRotation;
    hand->Touched(true, false, nullptr);
    StepPhysics(5);  // 0.08 s of its 0.5 s turn
    hand->Touched(true, false, nullptr);
    EXPECT_EQ(hand->currentRotation, (before + 1) % 12);
    // Another 40 steps are 0.8 s, longer than the whole turn, so the knob is free again.
    StepPhysics(40);
    hand->Touched(true, false, nullptr);
    // Three touches, two steps: the one made during the turn is dropped, not saved for later. From
    // 11 the hand would go to 0 and then to 1.
    EXPECT_EQ(hand->currentRotation, (before + 2) % 12);
}

namespace {

// Adds the labyrinth to the room puzzles: OpenLabyrinth finds the button and takes the gates from
// it, so the tests follow the very gates the button moves.
class LabyrinthInTheSchool : public RoomPuzzles {
protected:
    void OpenLabyrinth(const std::set<int>& done) {
        Open(done);
        button = Object("labyrinth button/push")->GetComponent<PulsadorBehaviour>();
        ASSERT_NE(button, nullptr);
        for (const Ref<GameObject>& g : button->verjas) gates.push_back(g.get());
        finalGate = button->verjaFinal.get();
        StandBefore(button->gameObject(), Vector3(-1, 0, 0));
    }
    float Height(GameObject* gate) { return gate->transform().position().y; }
    // The cut's extent along y stands for whether the gate blocks the navigation mesh: above zero
    // it does, at zero it cuts nothing.
    float Cut(GameObject* gate) { return gate->GetComponent<NavMeshCut>()->rectangle().y; }
    // The child walks into the labyrinth's end.
    void ReachTheEnd() {
        // The child is placed at the end, not walked there, so this works with the gates up or
        // down. The few steps let the arrival be noticed before the child is put back beside the
        // button, ready to press it again.
        PutAt(Object("labyrinth end")->transform().position() - Vector3(0, 1.2f, 0), 270);
        StepPhysics(5);
        PutAt(Object("labyrinth button")->transform().position() + Vector3(-0.6f, -1.2f, 0), 90);
    }

    PulsadorBehaviour* button = nullptr;
    std::vector<GameObject*> gates;
    GameObject* finalGate = nullptr;
};

}  // namespace

TEST_F(LabyrinthInTheSchool, TheButtonRaisesTheGatesAndTheChildWhoReachesTheEndInTimeOpensTheFinalGate) {
    Random::InitState(31);
    OpenLabyrinth({5});
    ASSERT_EQ(gates.size(), 2u);
    // Heights are compared with those at rest, so the test depends on how far a gate moves and not
    // on where it stands.
    const float down = Height(gates[0]), finalDown = Height(finalGate);
    EXPECT_GT(Cut(gates[0]), 0.0f) << "a closed gate blocks the nuns' way";
    ASSERT_TRUE(Press(button->gameObject()));
    EXPECT_EQ(Messages().shownTerm, "labyrinth_start_message");
    StepPhysics(kPerSecond * 3 / 2);  // the gates' 1.2 s rise
    for (GameObject* g : gates) {
        EXPECT_NEAR(Height(g), down + 1.8f, 0.01f) << g->name;
        EXPECT_EQ(Cut(g), 0.0f) << g->name;
    }
    EXPECT_FALSE(button->interactuable);
    ReachTheEnd();
    EXPECT_EQ(Messages().shownTerm, "labyrinth_start_message") << "chapter 5 is completed: no congratulations";
    EXPECT_TRUE(button->verjaFinalOpened);
    EXPECT_TRUE(button->closing) << "the gates behind close at once";
    // Long enough for the gates' 5 s fall, which began during the steps inside ReachTheEnd.
    StepPhysics(kPerSecond * 5);
    EXPECT_NEAR(Height(finalGate), finalDown + 1.8f, 0.01f);
    for (GameObject* g : gates) EXPECT_NEAR(Height(g), down, 0.01f) << g->name;
    EXPECT_TRUE(button->interactuable) << "4 s after the closing began";
    EXPECT_GT(Cut(gates[0]), 0.0f);

    // A second run to the end raises the final gate no further.
    ASSERT_TRUE(Press(button->gameObject()));
    // The final gate is still measured from its first height: a second rise would put it 3.6 above
    // that instead of 1.8.
    StepPhysics(kPerSecond * 2);
    ReachTheEnd();
    StepPhysics(kPerSecond * 5);
    EXPECT_NEAR(Height(finalGate), finalDown + 1.8f, 0.01f);
}

// Follows one run by the clock: up at 18 s, closing by 20 s, the button free again by 24 s and the
// gates fully down by 25 s. The button is therefore usable shortly before the gates touch the
// floor.
TEST_F(LabyrinthInTheSchool, TheGatesCloseOnTheirOwnAndTheButtonWaitsForThem) {
    Random::InitState(32);
    OpenLabyrinth({});
    tv->currentChapter = &tv->chapters[4];
    tv->playingChapter = true;
    const float down = Height(gates[0]);
    ASSERT_TRUE(Press(button->gameObject()));
    StepPhysics(kPerSecond * 18);
    EXPECT_NEAR(Height(gates[0]), down + 1.8f, 0.01f) << "up for 20 s";
    StepPhysics(kPerSecond * 2);
    EXPECT_TRUE(button->closing);
    // While they sink the button takes no touch.
    Tap(KeyCode::E);
    EXPECT_TRUE(button->closing);
    // No timed Close is waiting, so the tap did not start a new run.
    EXPECT_FALSE(button->IsInvoking("Close"));
    StepPhysics(kPerSecond * 4);
    EXPECT_TRUE(button->interactuable);
    StepPhysics(kPerSecond);
    EXPECT_NEAR(Height(gates[0]), down, 0.01f) << "down after their 5 s fall";
    EXPECT_FALSE(button->verjaFinalOpened);
    // The gates are down by now and the end still answers: the congratulations depend on the
    // chapter, not on the gates.
    ReachTheEnd();
    EXPECT_EQ(Messages().shownTerm, "labyrinth_congrats_message") << "the chapter plays, not yet completed";
}

// The lane from the button to the end is walked only through its gates: the navigation mesh has a way down it
// while they are up, between them as each rises, and none once they are down again.
TEST_F(LabyrinthInTheSchool, TheNavigationMeshHasAWayDownTheLaneOnlyWhileItsGatesAreUp) {
    Random::InitState(34);
    OpenLabyrinth({5});
    NavMesh* mesh = NavigationSystem::CurrentMesh();
    ASSERT_NE(mesh, nullptr);
    const float floor = -3.6f;  // the cellar's floor
    // The three points run west along the lane with one gate between each pair, so a failure tells
    // which gate is at fault.
    const Vector3 atButton(39.0f, floor, 26.6f), between(32.5f, floor, 27.5f), atEnd(27.5f, floor, 27.6f);
    EXPECT_FALSE(mesh->IsPathPossible(atButton, between)) << "the first gate is down";
    EXPECT_FALSE(mesh->IsPathPossible(between, atEnd)) << "the second gate is down";
    EXPECT_FALSE(mesh->IsPathPossible(atButton, atEnd));
    ASSERT_TRUE(Press(button->gameObject()));
    StepPhysics(kPerSecond * 3 / 2);
    EXPECT_TRUE(mesh->IsPathPossible(atButton, between)) << "through the first gate, raised";
    EXPECT_TRUE(mesh->IsPathPossible(between, atEnd)) << "through the second gate, raised";
    // A path could stop short of its goal, so its last corner is also checked to lie within half a
    // metre of the end.
    const NavPath path = mesh->FindPath(atButton, atEnd);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_LT(Vector3::Distance(path.corners.back(), atEnd), 0.5f) << "the way ends at the lane's end";
    // Left to close on their own, the gates shut the lane again.
    StepPhysics(kPerSecond * 25);
    // By now 26.5 s have passed since the press, beyond the 20 s the gates stay up and the 5 s
    // they take to fall.
    ASSERT_TRUE(button->interactuable);
    EXPECT_FALSE(mesh->IsPathPossible(atButton, between));
    EXPECT_FALSE(mesh->IsPathPossible(between, atEnd));
}

TEST_F(LabyrinthInTheSchool, OutsideItsChapterTheButtonRefusesAndTheGatesStayDown) {
    Random::InitState(33);
    OpenLabyrinth({});
    const float down = Height(gates[0]);
    // The press itself succeeds, since the button can be touched; the refusal shows in the message
    // and in gates that do not move.
    ASSERT_TRUE(Press(button->gameObject()));
    EXPECT_EQ(Messages().shownTerm, "need_chapter_message");
    EXPECT_EQ(Messages().shownValue, Localization::GetTranslation("chapter_5_name"));
    // Two seconds outlast the 1.2 s rise, so a gate set moving by mistake would be seen well above
    // its place.
    StepPhysics(kPerSecond * 2);
    EXPECT_NEAR(Height(gates[0]), down, 0.01f);
    EXPECT_TRUE(button->interactuable);
}

// The child runs the lane under the raised gates, a head and more below them, and is stopped by them down.
TEST_F(LabyrinthInTheSchool, TheChildRunsUnderTheRaisedGatesAndIsStoppedByThemDown) {
    Random::InitState(35);
    OpenLabyrinth({5});
    const float floor = -3.6f;  // the cellar's floor
    // Two seconds' walk west from before a gate; where the child got to along x.
    const auto runWest = [&](float x, float z) {
        // Each run starts from a set place, so where the child ended the last one does not matter.
        // Heading 270 faces west, towards falling x.
        PutAt(Vector3(x, floor, z), 270);
        Hold(KeyCode::W, kPerSecond * 2);
        return child->transform().position().x;
    };
    // From x = 36 the child gets less than 0.9 m in two seconds; with the gate raised the same
    // walk must cover more than 2.5 m.
    EXPECT_GT(runWest(36.0f, 29.2f), 35.1f) << "the first gate, down, stops the child";
    // The run took the child away from the button, so it has to be put back before it can press.
    StandBefore(button->gameObject(), Vector3(-1, 0, 0));
    ASSERT_TRUE(Press(button->gameObject()));
    ASSERT_FALSE(button->interactuable);
    StepPhysics(kPerSecond * 3 / 2);
    EXPECT_LT(runWest(36.0f, 29.2f), 33.5f) << "under the first gate, raised";
    // Both runs fit in one raising: 1.5 s of waiting and twice 2 s of walking stay well under the
    // 20 s the gates are up.
    EXPECT_LT(runWest(31.0f, 25.8f), 28.5f) << "under the second gate, raised";
}
