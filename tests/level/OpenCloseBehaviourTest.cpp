/*
 * Drives doors and the other openable kinds through touches and simulated time, then checks the
 * state, pose, noise, sounds, messages and navigation cut that result. The usual path is to build
 * an object with Door in a given starting state, call Touched with who touched it, run the clock
 * with Advance until the move has ended, and read the object back. Difficulty, the shown message
 * and playing sounds outlive a table row, so the loops set or clear what they depend on before
 * each touch. The last part hangs a door on a real two-room navigation mesh and checks that the
 * walkable floor follows its leaf.
 */
#include <gtest/gtest.h>

#include "chapters/TvBehaviour.h"
#include "support/ChapterHub.h"
#include "level/DoorTrigger.h"
#include "level/DoorsManager.h"
#include "level/PersianaCustomAnimationBehaviour.h"
#include "level/DoorWorld.h"
#include "platform/core/Quaternion.h"
#include "platform/localization/Localization.h"

namespace {

class OpenCloseTest : public DoorWorld {
protected:
    // Reads the part that turns rather than the door's own object, and relative to its parent, so
    // the way the parent faces does not enter the result.
    static float Yaw(OpenCloseBehaviour* d) { return d->Moving().localEulerAngles().y; }
};

// What the nuns hear of the player's use of each kind, by difficulty: opening at once, closing once
// the closing has run for actionTime.
TEST_F(OpenCloseTest, ThePlayersUseMakesNoiseByKindAndDifficulty) {
    struct Case {
        K kind;
        int difficulty;
        // Picks the starting state: the single touch of a row opens a CLOSED object when true and
        // closes an OPENED one when false.
        bool opening;
        bool noise;
    } cases[] = {
        {K::DOOR, 1, true, true},           {K::DOOR, 0, true, false},         {K::DOOR, 3, true, false},
        {K::DOOR, VariablesGlobales::kDreamMode, true, true},
        {K::TRAP_DOOR, 0, true, true},      {K::TRAP_DOOR, 3, true, true},     {K::LOCKER, 1, true, false},
        {K::LOCKER, 0, true, false},        {K::DRAWER, 2, true, true},        {K::DRAWER, 0, true, false},
        {K::DOOR, 1, false, true},          {K::DOOR, 0, false, false},        {K::LOCKER, 4, false, true},
        {K::LOCKER, 3, false, false},       {K::PERSIANA, 1, false, true},
    };
    ZombieBehaviour* nun = NunAt({0, 0, 30});
    int n = 0;
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        OpenCloseBehaviour* d = Door("door " + std::to_string(n++), c.kind, c.opening ? S::CLOSED : S::OPENED);
        // One nun serves all the rows, so what she heard in the previous one is wiped; a silent
        // row after a noisy one could otherwise still show the old distance.
        nun->currentNoiseDistance = 0;
        nun->state = N::IDLE;
        d->Touched(true, false, nullptr);
        // Right after the touch only an opening may have been heard. The row {DOOR, 1, false,
        // true} expects 0 here and more than 0 after the 0.6 s below. n was already incremented
        // when the object was named, so a failure prints the row counted from 1.
        EXPECT_FLOAT_EQ(nun->currentNoiseDistance, c.opening && c.noise ? 10 : 0) << n;
        Advance(0.6f);
        EXPECT_EQ(nun->currentNoiseDistance > 0, c.noise) << n;
    }
}

TEST_F(OpenCloseTest, CreaturesAndSilentDoorsMakeNoNoise) {
    ZombieBehaviour* nun = NunAt({0, 0, 30});
    OpenCloseBehaviour* byNun = Door("door", K::DOOR, S::CLOSED);
    OpenCloseBehaviour* silent = Door("silent", K::DOOR, S::CLOSED, [](OpenCloseBehaviour& d) { d.maxHearDistance = 0; });
    // Both doors are opened and, 0.6 s later, closed, which covers both moments at which a noise
    // can arise. The nun's distance is not cleared in between, so the single check at the end
    // covers the whole run.
    byNun->Touched(false, false, nullptr);
    silent->Touched(true, false, nullptr);
    Advance(0.6f);
    byNun->Touched(false, false, nullptr);
    silent->Touched(true, false, nullptr);
    Advance(0.6f);
    EXPECT_EQ(nun->currentNoiseDistance, 0);
}

// A door opened by the child two rooms from a nun: she goes to listen on normal, not on easy.
TEST_F(OpenCloseTest, ADoorTwoRoomsAwayIsHeardOnNormalButNotOnEasy) {
    struct Case {
        int difficulty;
        bool heard;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        VariablesGlobales::difficultyMode = c.difficulty;
        ZombieBehaviour* nun = NunAt({9, 0, 0});  // 9 m away, two rooms over
        // By default the noise comes from 1 m in front of the door. Moving it to the door's own
        // origin makes the distance to the nun independent of the way the door faces.
        OpenCloseBehaviour* door = Door("door", K::DOOR, S::CLOSED, [](OpenCloseBehaviour& d) { d.noiseLocalPosition = {}; });
        door->Touched(true, false, nullptr);
        Step();
        EXPECT_EQ(nun->state == N::HEAR_NOISE, c.heard) << c.difficulty;
        // The first row leaves a nun in HEAR_NOISE and an opened door. Both are destroyed and a
        // frame is run, so the second row starts with its own pair alone.
        Object::Destroy(nun->gameObject());
        Object::Destroy(door->gameObject());
        Step();
    }
}

// Who may move the object from each state, and what the toucher is told.
TEST_F(OpenCloseTest, TouchRulesByStateAndToucher) {
    // A machine code lock stops the player but lets a creature through, while a key, a plank and
    // the forever lock hold against both at the moment of the touch. Only the player is told
    // anything, and for the machine code and plank locks even he gets no message here.
    struct Case {
        S start;
        bool byPlayer;
        S after;
        std::string message;
    } cases[] = {
        {S::CLOSED, true, S::OPENING, ""},
        {S::CLOSED, false, S::OPENING, ""},
        {S::OPENED, true, S::CLOSING, ""},
        {S::OPENED, false, S::CLOSING, ""},
        {S::CLOSED_BY_KEY, true, S::CLOSED_BY_KEY, "key_closed"},
        {S::CLOSED_BY_KEY, false, S::CLOSED_BY_KEY, ""},
        {S::CLOSED_BY_MACHINE_CODE, true, S::CLOSED_BY_MACHINE_CODE, ""},
        {S::CLOSED_BY_MACHINE_CODE, false, S::OPENING, ""},
        {S::CLOSED_FOREVER, true, S::CLOSED_FOREVER, "blocked"},
        {S::CLOSED_FOREVER, false, S::CLOSED_FOREVER, ""},
        {S::CLOSED_WITH_PLANK, true, S::CLOSED_WITH_PLANK, ""},
        {S::CLOSED_WITH_PLANK, false, S::CLOSED_WITH_PLANK, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        OpenCloseBehaviour* d = Door("door " + std::to_string(n++), K::DOOR, c.start);
        // The message stays from row to row unless cleared: the creature's row for CLOSED_BY_KEY
        // expects none, directly after the player's row has shown key_closed.
        messages->shownTerm.clear();
        d->Touched(c.byPlayer, false, nullptr);
        EXPECT_EQ(d->state, c.after) << n;
        EXPECT_EQ(Message(), c.message) << n;
    }
}

TEST_F(OpenCloseTest, ATouchWhileMovingMovesNothingButCountsAsTheLastTouch) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_BY_KEY);
    // Only the current state changes. The door was still set up as CLOSED_BY_KEY, which is what
    // makes it lock itself again after a creature has used it.
    d->state = S::CLOSED;  // a nun unlocked it to walk through
    d->Touched(false, false, nullptr);
    d->Touched(true, false, nullptr);  // the player, while it swings
    EXPECT_EQ(d->state, S::OPENING);
    EXPECT_TRUE(d->byPlayer_last);
    // 2 s is long enough to tell the difference: a door that only the nun touched is already
    // closing by itself 1.55 s after her touch, as the next test shows.
    Advance(2.0f);
    EXPECT_EQ(d->state, S::OPENED);  // no re-lock: the player touched last
}

TEST_F(OpenCloseTest, ALockedDoorANunOpenedClosesAndRelocksUnlessThePlayerClosesItFirst) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_BY_KEY);
    d->state = S::CLOSED;
    d->Touched(false, false, nullptr);
    // Counted from the nun's touch, the door stands open at 0.55 s, is closing without another
    // touch at 1.55 s, and is shut and locked at 2.15 s.
    Advance(0.55f);
    EXPECT_EQ(d->state, S::OPENED);
    Advance(1.0f);
    EXPECT_EQ(d->state, S::CLOSING);
    Advance(0.6f);
    EXPECT_EQ(d->state, S::CLOSED_BY_KEY);

    // The first half left the door locked again, so it has to be unlocked by hand before the nun
    // can open it a second time.
    d->state = S::CLOSED;
    d->Touched(false, false, nullptr);
    Advance(0.55f);
    // Here the player's touch starts the closing, before the door does so itself. It ends CLOSED
    // instead of CLOSED_BY_KEY, because the last touch was his.
    d->Touched(true, false, nullptr);
    Advance(2.0f);
    EXPECT_EQ(d->state, S::CLOSED);
}

TEST_F(OpenCloseTest, ADoorAChildOpenedStaysOpen) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_BY_MACHINE_CODE);
    // The second argument marks the toucher as a child, though not the player. The machine code
    // lock gives way as it does for a nun, but the door is still open after 3 s.
    d->Touched(false, true, nullptr);
    Advance(3.0f);
    EXPECT_EQ(d->state, S::OPENED);
}

TEST_F(OpenCloseTest, ACreatureRattlingADoorLockedForeverUnlocksItForGood) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_FOREVER);
    d->Touched(false, false, nullptr);
    EXPECT_EQ(d->state, S::CLOSED_FOREVER);
    // The touch leaves the state as it was; the unlocking comes later, within 1.1 s, and leads to
    // CLOSED, so a further touch is needed to open the door.
    Advance(1.1f);
    EXPECT_EQ(d->state, S::CLOSED);
    // The creature now opens the door and shuts it again. 3 s after the second touch it is still
    // CLOSED, so the forever lock does not return the way a key lock does.
    d->Touched(false, false, nullptr);
    Advance(0.6f);
    d->Touched(false, false, nullptr);
    Advance(3.0f);
    EXPECT_EQ(d->state, S::CLOSED);
}

TEST_F(OpenCloseTest, CreaturesPassThroughWhileItMovesAndThePlayerDoesNot) {
    struct Case {
        bool byPlayer, child, passes;
    } cases[] = {{true, false, false}, {false, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED);
        auto* leaf = d->gameObject()->GetComponent<BoxCollider>();
        d->Touched(c.byPlayer, c.child, nullptr);
        // A trigger collider blocks nothing, so a leaf turned into one can be walked through while
        // it swings. Once the move has ended the leaf is solid again, whoever touched it.
        EXPECT_EQ(leaf->isTrigger, c.passes);
        Advance(0.6f);
        EXPECT_FALSE(leaf->isTrigger);
    }
}

// Each kind: what moves on opening and closing, and where it ends.
TEST_F(OpenCloseTest, EachKindMovesItsOwnWayToItsPoses) {
    struct Case {
        K kind;
        // A pointer to a member of Vector3, so that one lambda can read x for the drawer and y for
        // the shutters and the window. Rows that rotate do not use it.
        float Vector3::*axis;
        bool local, rotates;
    } cases[] = {
        {K::DOOR, &Vector3::y, true, true},        {K::LOCKER, &Vector3::y, true, true},
        {K::PALANCA, &Vector3::y, true, true},     {K::TRAP_DOOR, &Vector3::y, true, true},
        {K::TAPA_VERTICAL, &Vector3::y, true, true}, {K::DRAWER, &Vector3::x, true, false},
        {K::PERSIANA, &Vector3::y, false, false},  {K::WINDOW, &Vector3::y, false, false},
        {K::PERSIANA_SMALL, &Vector3::y, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        GameObject* frame = Make("frame " + std::to_string(n));
        // The frame stands 1 m up so that local and world heights differ: a local height of 0.7 is
        // 1.7 in the world. PERSIANA and WINDOW must therefore reach 0.7 in world space, and
        // PERSIANA_SMALL 0.7 relative to the frame.
        frame->transform().SetPosition({0, 1, 0});
        OpenCloseBehaviour* d = Door("leaf " + std::to_string(n++), c.kind, S::CLOSED, [&](OpenCloseBehaviour& o) {
            o.transform().SetParent(&frame->transform(), false);
            // The end positions of the sliding kinds. In spite of the names, the drawer uses them
            // along x. The rotating kinds take their ends from their rotations, 90 degrees open
            // and 0 shut.
            o.openedHeight = 0.7f;
            o.closedHeight = 0.1f;
        });
        auto at = [&] {
            Transform& t = d->Moving();
            if (c.rotates) return t.localEulerAngles().y;
            return c.local ? t.localPosition.*c.axis : t.position().*c.axis;
        };
        d->Touched(true, false, nullptr);
        Advance(0.6f);
        EXPECT_EQ(d->state, S::OPENED) << n;
        EXPECT_NEAR(at(), c.rotates ? 90.0f : 0.7f, 0.01f) << n;
        d->Touched(true, false, nullptr);
        Advance(0.6f);
        EXPECT_EQ(d->state, S::CLOSED) << n;
        EXPECT_NEAR(at(), c.rotates ? 0.0f : 0.1f, 0.01f) << n;
    }
}

// Only the hinged doors, lockers, levers and lids close in closeTime; everything else takes actionTime.
TEST_F(OpenCloseTest, ClosingTakesCloseTimeOnlyForTheKindsThatHaveIt) {
    struct Case {
        K kind;
        bool slowClose;
    } cases[] = {{K::DOOR, true}, {K::LOCKER, true}, {K::PALANCA, true}, {K::TAPA_VERTICAL, true},
                 {K::TRAP_DOOR, false}, {K::DRAWER, false}, {K::PERSIANA, false}, {K::WINDOW, false}};
    for (const Case& c : cases) {
        // 1.5 s lies between the two checks, made 0.6 s and 1.6 s after the touch. A kind that
        // uses closeTime is still CLOSING at the first and CLOSED at the second; the others are
        // already CLOSED at the first.
        OpenCloseBehaviour* d = Door("door", c.kind, S::OPENED, [](OpenCloseBehaviour& o) { o.closeTime = 1.5f; });
        d->Touched(true, false, nullptr);
        Advance(0.6f);
        EXPECT_EQ(d->state, c.slowClose ? S::CLOSING : S::CLOSED) << static_cast<int>(c.kind);
        Advance(1.0f);
        EXPECT_EQ(d->state, S::CLOSED) << static_cast<int>(c.kind);
    }
}

TEST_F(OpenCloseTest, ATakeableKindNeverFinishesItsMove) {
    OpenCloseBehaviour* d = Door("lid", K::TAKEABLE, S::CLOSED);
    d->Touched(true, false, nullptr);
    // Far longer than the other kinds need for a move. As the state stays OPENING, the second
    // touch counts as one made during a move and changes nothing.
    Advance(2.0f);
    EXPECT_EQ(d->state, S::OPENING);
    d->Touched(true, false, nullptr);
    EXPECT_EQ(d->state, S::OPENING);
}

// The cut takes the open leaf's room out of the walkable floor; a shut door leaves the way through.
TEST_F(OpenCloseTest, TheNavigationCutFollowsTheDoor) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED, [](OpenCloseBehaviour& o) {
        o.gameObject()->AddComponent<NavMeshCut>()->SetRectangle({1.2f, 0.8f});
    });
    auto* cut = d->gameObject()->GetComponent<NavMeshCut>();
    // The size given during setup is already gone: a door that starts CLOSED brings its cut down
    // to zero, yet keeps the 1.2 by 0.8 in mind for when it has opened.
    EXPECT_EQ(cut->rectangle(), Vector2(0, 0));
    d->Touched(true, false, nullptr);
    EXPECT_EQ(cut->rectangle(), Vector2(0, 0));  // only once it stands open
    Advance(0.6f);
    EXPECT_EQ(cut->rectangle(), Vector2(1.2f, 0.8f));
    d->Touched(true, false, nullptr);
    // The cut also stays through the closing and goes only when the door is shut, so it changes at
    // the end of a move in both directions.
    EXPECT_EQ(cut->rectangle(), Vector2(1.2f, 0.8f));
    Advance(0.6f);
    EXPECT_EQ(cut->rectangle(), Vector2(0, 0));

    struct Case {
        // A key lock clears the cut just as a plain closed door does, but a door that starts under
        // a machine code keeps the full size although it is shut.
        S starting;
        Vector2 cut;
    } cases[] = {{S::OPENED, {1.2f, 0.8f}}, {S::CLOSED_BY_KEY, {0, 0}}, {S::CLOSED_BY_MACHINE_CODE, {1.2f, 0.8f}}};
    for (const Case& c : cases) {
        OpenCloseBehaviour* other = Door("other", K::DOOR, c.starting, [](OpenCloseBehaviour& o) {
            o.gameObject()->AddComponent<NavMeshCut>()->SetRectangle({1.2f, 0.8f});
        });
        EXPECT_EQ(other->gameObject()->GetComponent<NavMeshCut>()->rectangle(), c.cut) << static_cast<int>(c.starting);
    }
}

TEST_F(OpenCloseTest, AMatchingKeyUnlocksWithoutOpeningAndTheNextTouchOpens) {
    struct Case {
        // Each of these keys unlocks the door; they differ in what else happens. 45, 1100 and 1200
        // leave the hand and bring messages of their own. 1199 stays in the hand, shows keyInDoor
        // and uses the door's keyUsedMessageKey. 7 stays in the hand and says nothing, although
        // keyUsedMessageKey is set.
        int key;
        bool consumed;
        std::string message;
    } cases[] = {{45, true, "use_locker_code"}, {1100, true, "use_pink_key"}, {1199, false, "key_word"},
                 {1200, true, "black_key_used_message"}, {7, false, ""}};
    for (const Case& c : cases) {
        GameObject* keyShown = Make("key in door");
        keyShown->SetActive(false);
        OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_BY_KEY, [&](OpenCloseBehaviour& o) {
            o.needObjectToOpen = true;
            o.neededObjectID = c.key;
            o.keyUsedMessageKey = "key_word";
            o.keyInDoor = keyShown;
        });
        messages->shownTerm.clear();
        Hold(c.key);
        d->Touched(true, false, nullptr);
        EXPECT_EQ(d->state, S::CLOSED) << c.key;
        // Reset works from startingState, so changing it along with state keeps the door unlocked
        // after a Reset.
        EXPECT_EQ(d->startingState, S::CLOSED) << c.key;
        EXPECT_EQ(child->Holds(), !c.consumed) << c.key;
        EXPECT_EQ(Message(), c.message) << c.key;
        EXPECT_EQ(keyShown->activeSelf(), c.key == 1199);
        d->Touched(true, false, nullptr);
        EXPECT_EQ(d->state, S::OPENING) << c.key;
        // 1199 and 7 are still in the hand at this point, so it is emptied before the next row
        // puts another key there.
        child->hasObjectOnHand = false;
    }
}

TEST_F(OpenCloseTest, ALockedTouchRattlesAndTheLastMessageSaysWhy) {
    // The translations have to be loaded before the table is built, because two of its rows call
    // GetTranslation while they are being initialised.
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
    Localization::SetCurrentLanguage("English");
    struct Case {
        // The id decides first: 99 gives the code message even though a key is needed and the door
        // has its own locked message. For the other doors it depends on the needed object and the
        // chapter: 1200 gives the chapter message while chapter 3 plays, but the door's own
        // message while chapter 1 does.
        int id;
        int needed;
        int chapterPlaying;
        std::string message;
        std::string value = "";  // what fills its "{0}"
    } cases[] = {
        {0, 5, 0, "locked_message"},           // a missing key: its own message
        {99, 5, 0, "need_code_door"},          // a code door, whatever the lock
        {100, 0, 0, "need_code_door"},
        {0, 1100, 0, "need_chapter_message", Localization::GetTranslation("chapter_3_name")},  // chapter 3's door before chapter 3
        {0, 1200, 3, "need_chapter_message", Localization::GetTranslation("chapter_1_name")},  // chapter 1's while another plays
        {0, 1100, 3, "locked_message"},
        {0, 1200, 1, "locked_message"},
    };
    for (const Case& c : cases) {
        OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_BY_KEY, [&](OpenCloseBehaviour& o) {
            o.id = c.id;
            o.needObjectToOpen = c.needed != 0;
            o.neededObjectID = c.needed;
            o.needObjectKeyMessage = "locked_message";
        });
        auto* tv = Make("tv")->AddComponent<TvBehaviour>();
        chapterhub::SetCurrent(*tv, c.chapterPlaying);
        // Silences the previous row's rattle, so that the count of exactly one voice below belongs
        // to this touch.
        runtime().sound().StopAllSounds();
        d->Touched(true, false, nullptr);
        EXPECT_EQ(Message(), c.message) << c.id << " " << c.needed;
        EXPECT_EQ(MessageValue(), c.value) << c.id << " " << c.needed;
        EXPECT_EQ(Voices("flick_door"), 1);
        EXPECT_EQ(d->state, S::CLOSED_BY_KEY);
        // The television carries the current chapter, so it is removed and a frame run before the
        // next row makes one with another chapter.
        Object::Destroy(tv->gameObject());
        Step();
    }
}

TEST_F(OpenCloseTest, ALockedLockerRattlesWithItsOwnSound) {
    OpenCloseBehaviour* d = Door("locker", K::LOCKER, S::CLOSED_BY_KEY);
    d->Touched(true, false, nullptr);
    // Both sounds are checked because the locker's own rattle takes the place of the door's
    // instead of being added to it.
    EXPECT_EQ(Voices("LockerLocked"), 1);
    EXPECT_EQ(Voices("flick_door"), 0);
}

TEST_F(OpenCloseTest, SoundsAtTheEndNeedThePlayerOnTheSameFloor) {
    struct Case {
        float childY;
        // The number of voices expected for the opening sound and for the closing sound alike.
        int opens;
    } cases[] = {{0.5f, 1}, {3.0f, 0}};
    for (const Case& c : cases) {
        runtime().sound().StopAllSounds();
        child->transform().SetPosition({0, c.childY, 0});
        OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED, [](OpenCloseBehaviour& o) {
            o.audioOpen = "door_old";
            o.audioClose = "close_gate";
        });
        d->Touched(true, false, nullptr);
        // The opening sound is counted straight after the touch, the closing sound only once the
        // closing has run for 0.55 s, when the door has shut.
        EXPECT_EQ(Voices("door_old"), c.opens) << c.childY;
        Advance(0.6f);
        d->Touched(true, false, nullptr);
        Advance(0.55f);
        EXPECT_EQ(Voices("close_gate"), c.opens) << c.childY;
    }
}

TEST_F(OpenCloseTest, ASmallShutterPlaysItsCloseSoundAtBothEnds) {
    child->transform().SetPosition({0, 0.5f, 0});
    // Only audioClose is set, and it serves both directions. The sounds are not stopped between
    // checks, so the count grows: one at the touch, two when the shutter is down, three at the
    // next opening.
    OpenCloseBehaviour* d = Door("shutter", K::PERSIANA_SMALL, S::OPENED, [](OpenCloseBehaviour& o) { o.audioClose = "close_gate"; });
    d->Touched(true, false, nullptr);
    EXPECT_EQ(Voices("close_gate"), 1);
    Advance(0.55f);
    EXPECT_EQ(Voices("close_gate"), 2);
    d->Touched(true, false, nullptr);  // opening plays it too
    EXPECT_EQ(Voices("close_gate"), 3);
}

TEST_F(OpenCloseTest, ResetPutsTheStartingPoseAndCutBack) {
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED, [](OpenCloseBehaviour& o) {
        o.gameObject()->AddComponent<NavMeshCut>()->SetRectangle({1, 1});
    });
    d->Touched(true, false, nullptr);
    Advance(0.6f);
    // The door stands open with its full cut here. Reset has to bring back state, rotation and cut
    // at once, since no time passes before the checks.
    d->Reset();
    EXPECT_EQ(d->state, S::CLOSED);
    EXPECT_NEAR(Yaw(d), 0, 0.01f);
    EXPECT_EQ(d->gameObject()->GetComponent<NavMeshCut>()->rectangle(), Vector2(0, 0));
    // For a door that starts CLOSED_FOREVER, Reset restores the full cut although the door is
    // shut. The 1 by 1 comes back after having been zeroed, so the door must hold on to the
    // original size itself.
    d->startingState = S::CLOSED_FOREVER;
    d->Reset();
    EXPECT_EQ(d->gameObject()->GetComponent<NavMeshCut>()->rectangle(), Vector2(1, 1));
}

TEST_F(OpenCloseTest, EveryTouchOpensTheLinkedShutterOnce) {
    GameObject* s = Make("shutter");
    auto* shutter = s->AddComponent<PersianaCustomAnimationBehaviour>();
    shutter->doNoise = true;
    ZombieBehaviour* nun = NunAt({0, 0, 30});
    // The linked shutter is opened whatever the lock says: this door refuses the player and stays
    // shut. With doNoise set, the shutter reaches the nun as 60, against the 10 of a door's own
    // opening.
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED_FOREVER, [&](OpenCloseBehaviour& o) { o.linkedDoors.emplace_back(shutter); });
    d->Touched(true, false, nullptr);  // locked, all the same
    EXPECT_TRUE(shutter->opened);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, 60);
    d->Touched(true, false, nullptr);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance, 60);
}

TEST_F(OpenCloseTest, EnterPointQueries) {
    GameObject* a = Make("a");
    a->transform().SetPosition({-1, 0, 0});
    GameObject* b = Make("b");
    b->transform().SetPosition({1, 0, 0});
    OpenCloseBehaviour* d = Door("door", K::DOOR, S::CLOSED, [&](OpenCloseBehaviour& o) {
        o.openPositionForEnemie = {a, b};
    });
    // Both points are the square root of 26, about 5.1 m, from here.
    EXPECT_EQ(d->GetNearestEnterPosition({0, 0, 5}), b);  // a tie goes to the second
    EXPECT_EQ(d->GetNearestEnterPosition({-0.9f, 0, 0}), a);
    EXPECT_EQ(d->GetOppositePosition(a), b);
    EXPECT_EQ(d->GetOppositePosition(b), a);
    // Only the first point leads to the second; the second and null both give the first.
    EXPECT_EQ(d->GetOppositePosition(nullptr), a);
    OpenCloseBehaviour* bare = Door("bare", K::DOOR, S::CLOSED);
    // Without any enter points the result is null, so a caller has to be ready for that.
    EXPECT_EQ(bare->GetRandomEnterPosition(), nullptr);
    EXPECT_EQ(bare->GetNoisePosition(), bare->transform().position() + bare->transform().forward());
}

TEST_F(OpenCloseTest, DoorsAndTrapDoorsJoinTheRegistryAndItFindsThemByState) {
    auto* registry = Make("doors")->AddComponent<DoorsManager>();
    OpenCloseBehaviour* shut = Door("shut", K::DOOR, S::CLOSED, {1, 0, 0});
    OpenCloseBehaviour* locked = Door("locked", K::DOOR, S::CLOSED_BY_KEY, {2, 0, 0});
    OpenCloseBehaviour* open = Door("open", K::DOOR, S::OPENED, {3, 0, 0});
    OpenCloseBehaviour* far = Door("far", K::DOOR, S::CLOSED, {9, 0, 0});
    // Sets the list outright, which fixes both its content and its order for the queries below.
    registry->doors = {shut, locked, open, far};
    // A locked door counts as closed. The far one is CLOSED as well but, at 9 m, lies outside the
    // 5 m radius. The results keep the order of the list.
    EXPECT_EQ(registry->GetClosedDoorsNearTo({0, 0, 0}, 5), (std::vector<OpenCloseBehaviour*>{shut, locked}));
    EXPECT_EQ(registry->GetOpenedDoorsNearTo({0, 0, 0}, 5), (std::vector<OpenCloseBehaviour*>{open}));
}

// A nun leaving the trigger beside a door shuts it behind her, by the door's lock and her state.
TEST_F(OpenCloseTest, TheDoorTriggerClosesDoorsBehindANun) {
    struct Case {
        S starting;
        N nunState;
        bool closes;
    } cases[] = {
        {S::CLOSED_BY_KEY, N::RANDOM_WAY, true},  {S::CLOSED_BY_KEY, N::FOLLOWING_PLAYER, false},
        {S::CLOSED_BY_MACHINE_CODE, N::FOLLOWING_PLAYER, true},
    };
    for (const Case& c : cases) {
        GameObject* room = Make("room");
        OpenCloseBehaviour* d = Door("door", K::DOOR, c.starting, [&](OpenCloseBehaviour& o) { o.transform().SetParent(&room->transform()); });
        // Opens the door without a touch, so it still counts as one that started locked. That lock
        // decides: behind a nun who is FOLLOWING_PLAYER a key door stays open, while a machine
        // code door is shut.
        d->state = S::OPENED;
        BoxCollider* volume = Box("trigger", {0, 1, 2}, {2, 2, 1}, 0, true);
        volume->transform().SetParent(&room->transform());
        auto* trigger = volume->gameObject()->AddComponent<DoorTrigger>();
        ZombieBehaviour* nun = NunAt({0, 0, 2}, c.nunState);
        auto* body = nun->gameObject()->AddComponent<BoxCollider>();
        nun->gameObject()->tag = "Nun";
        Step();
        // Nothing here assigns the trigger's door. Door and trigger share the parent room, and
        // after one frame the trigger has found it.
        EXPECT_EQ(trigger->door.get(), d);
        // Called directly with the nun's collider, as the physics would on her leaving, so she
        // need not be moved out of the volume.
        trigger->OnTriggerExit(body);
        EXPECT_EQ(d->state == S::CLOSING, c.closes) << static_cast<int>(c.starting);
        Object::Destroy(room);
        Object::Destroy(nun->gameObject());
        Step();
    }
}

}  // namespace

#include "platform/navigation/NavTestLevels.h"

namespace {

// A door hung in the doorway between two rooms, its leaf's cut on the hinge: open, the leaf's strip
// beside the doorway leaves the walkable floor and the way through stays; shut, nothing is cut.
class DoorOnTheMesh : public NavWorld {
protected:
    using S = OpenCloseBehaviour::openState;
    void SetUp() override {
        ASSERT_TRUE(nav().BuildMesh(navlevels::TwoRooms()));
        GameObject* hinge = Make("hinge");
        hinge->transform().SetPosition({10, 0, 4});
        auto* cut = hinge->AddComponent<NavMeshCut>();
        cut->SetRectangle({2.0f, 0.4f});
        // Moves the rectangle 1 m along the leaf, so that it starts at the hinge. At yaw 0 it
        // covers x from 10 to 12 and z from 3.8 to 4.2.
        cut->center = {1.0f, 0, 0};
        door = hinge->AddComponent<OpenCloseBehaviour>();
        door->rotationClosed = {0, -90, 0};  // the leaf across the doorway
        door->rotationOpened = {0, 0, 0};    // the leaf along the wall of room B
        // The first frame runs only after the cut and both rotations are set, so the door starts
        // from these values.
        Step();
    }
    // The floor at p is on the mesh (its nearest point lies right there).
    bool Walkable(const Vector3& p) {
        // On cut floor the nearest point moves to the edge of the hole. For x 11, z 4.05 under the
        // open leaf that edge is at least 0.15 m away, above the 0.05 m allowed. Height is
        // ignored, as the mesh need not lie exactly at the floor's level.
        const NavMesh::Hit hit = mesh().NearestPoint(p);
        Vector3 d = hit.position - p;
        d.y = 0;
        return hit.found && d.magnitude() < 0.05f;
    }
    bool RoomsJoined() { return mesh().IsPathPossible({5, 0, 5}, {15, 0, 5}); }
    OpenCloseBehaviour* door = nullptr;
};

TEST_F(DoorOnTheMesh, TheCutFollowsTheLeaf) {
    const Vector3 besideTheDoorway{11, 0, 4.05f};
    EXPECT_TRUE(Walkable(besideTheDoorway));
    EXPECT_TRUE(RoomsJoined());
    door->Touched(false, false, nullptr);
    Advance(0.6f);
    ASSERT_EQ(door->state, S::OPENED);
    EXPECT_FALSE(Walkable(besideTheDoorway));
    EXPECT_TRUE(RoomsJoined());
    Advance(0.2f);  // the nun let it stand; she has not closed it
    door->Touched(false, false, nullptr);
    Advance(0.6f);
    ASSERT_EQ(door->state, S::CLOSED);
    EXPECT_TRUE(Walkable(besideTheDoorway));
}

}  // namespace
