/*
 * Builds small scenes of doors, hatches, shutters, levers and safes, touches them through Touched,
 * and checks what the touch did. Moving parts need time after the touch: the falling hatch gets
 * physics steps, swinging and turning parts get Advance, and a check made before that reads the
 * state at the start of the movement. Results are read from the door's state, the last message,
 * the sounds played and the objects switched on or off. The second half adds the hub's rewards to
 * the same fixture and tests what recipe sheets, chapter keys and the bunker's secret door do.
 */
#include <gtest/gtest.h>

#include "ai/EasyModeColliderBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/DoorWorld.h"
#include "level/LightSwitchBehaviour.h"
#include "level/PaintPotClosetBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/PersianaEntranceBehaviour.h"
#include "level/PinkDoorBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "level/TrapDoorBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/localization/Localization.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/JumpAction.h"
#include "player/LadderBehaviour.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "screens/TipsManager.h"

namespace {

// Adds to the door fixture the two pieces that several hatch tests share. Both are made afresh on
// every call, so a test that loops over cases must remove the earlier ones itself.
class SchoolDoorsTest : public DoorWorld {
protected:
    // A metal hatch 0.5 m above the floor with its nun trigger, passage and the nun's way in.
    TrapDoorBehaviour* Hatch() {
        BoxCollider* leaf = Box("hatch", {0, 0.5f, 0}, {1, 0.05f, 1});
        auto* rb = leaf->gameObject()->AddComponent<Rigidbody>();
        // Kinematic keeps the leaf hanging in the air until a touch hands it to gravity; the tests
        // read this flag to tell a hanging hatch from a released one.
        rb->isKinematic = true;
        auto* hatch = leaf->gameObject()->AddComponent<TrapDoorBehaviour>();
        hatch->type = K::TRAP_DOOR;
        // One name gives two sounds: the touch plays it with "_touch" added, the landing plays it
        // as it stands.
        hatch->audioOpen = "fall_metal_trapdoor";
        hatch->trigger = Box("hatch trigger", {0, 1, 0}, {1, 1, 1}, 0, true);
        hatch->nunEntranceTrigger = Make("nun way in");
        // Stands 3 m to the side, clear of the falling leaf. Its collider is expected to go off
        // when the hatch lies open and to come on again when the hatch is put back.
        BoxCollider* passage = Box("passage", {3, 1, 0}, {1, 2, 1});
        hatch->seeCollider = passage->gameObject()->AddComponent<EasyModeColliderBehaviour>();
        // The fields are filled in after the component is added, so the hatch needs this step to
        // act on them. The first test expects the trigger and the nun's way in to be off once it
        // has run.
        StepPhysics();
        return hatch;
    }
    // Gives the nun a collider that a test can pass straight to OnTriggerStay, so she need not be
    // walked into the trigger.
    BoxCollider* NunBody(ZombieBehaviour* nun) {
        auto* body = nun->gameObject()->AddComponent<BoxCollider>();
        nun->gameObject()->tag = "Nun";
        return body;
    }
};

// Follows the hatch through its states: hanging, released by the touch, lying used on the floor,
// then refusing a second touch.
TEST_F(SchoolDoorsTest, AMetalHatchDropsLandsOnItsBackAndOpensTheNunsWay) {
    VariablesGlobales::difficultyMode = 1;
    TrapDoorBehaviour* hatch = Hatch();
    EXPECT_FALSE(hatch->trigger->enabled());
    EXPECT_FALSE(hatch->nunEntranceTrigger->activeSelf());
    hatch->Touched(true, false, nullptr);
    EXPECT_FALSE(hatch->gameObject()->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(Voices("fall_metal_trapdoor_touch"), 1);
    // Turned over by hand, so the result does not depend on how the simulated leaf happens to
    // tumble; the steps that follow only let it drop and come to rest.
    hatch->transform().SetRotation(Quaternion::Euler({180, 0, 0}));  // it has swung over
    StepPhysics(60);
    EXPECT_TRUE(hatch->used);
    EXPECT_FALSE(hatch->interactuable);
    EXPECT_TRUE(hatch->trigger->enabled());
    EXPECT_TRUE(hatch->nunEntranceTrigger->activeSelf());
    EXPECT_FALSE(hatch->seeCollider->gameObject()->GetComponent<BoxCollider>()->enabled());
    // Exactly one noise, although the leaf goes on lying there for the rest of the 60 steps: a
    // landing is reported once, not on each step at rest.
    ASSERT_EQ(NunsManager::noises().size(), 1u);
    EXPECT_FLOAT_EQ(NunsManager::noises()[0].distance, 20);
    EXPECT_EQ(Voices("fall_metal_trapdoor"), 1);

    // A used hatch no longer reacts as a hatch; the touch only brings up the message.
    hatch->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "blocked");
}

// A nun walking back through the fallen hatch's trigger puts it up, unless she is on the player's trail.
TEST_F(SchoolDoorsTest, ANunPutsTheFallenHatchBackOnlyWhenNotAfterThePlayer) {
    // The first row is the one that resets. Each row expecting false changes a single thing from
    // it: difficulty, state, sight of the player or clip. The last row shows that a lowered
    // standup alone does not stop her.
    struct Case {
        int difficulty;
        N state;
        bool seesPlayer;
        bool reset;
        ZombieBehaviour::ZombieAnimation clip = ZombieBehaviour::ZombieAnimation::WALK;
        bool standup = true;  // her capsule; the crawl clip is what counts
    } cases[] = {
        {1, N::RANDOM_WAY, false, true},       {0, N::RANDOM_WAY, false, false},
        {3, N::RANDOM_WAY, false, false},      {1, N::FOLLOWING_PLAYER, false, false},
        {1, N::FOLLOWING_LAST_SEEN_POSITION, false, false}, {1, N::RANDOM_WAY, true, false},
        {1, N::RANDOM_WAY, false, false, ZombieBehaviour::ZombieAnimation::CRAWL, true},
        {1, N::RANDOM_WAY, false, true, ZombieBehaviour::ZombieAnimation::IDLE, false},
    };
    for (const Case& c : cases) {
        // Set before the hatch is built, so its start, its fall and the nun's visit all happen
        // under the row's difficulty.
        VariablesGlobales::difficultyMode = c.difficulty;
        TrapDoorBehaviour* hatch = Hatch();
        hatch->Touched(true, false, nullptr);
        hatch->transform().SetRotation(Quaternion::Euler({180, 0, 0}));
        StepPhysics(60);
        ASSERT_TRUE(hatch->used);
        ZombieBehaviour* nun = NunAt({0, 0, 0}, c.state);
        nun->canSeePlayer = c.seesPlayer;
        nun->animState = c.clip;
        nun->standup = c.standup;
        hatch->OnTriggerStay(NunBody(nun));
        // A reset shows as used being cleared; where the nun must leave the hatch alone, it stays
        // used.
        EXPECT_EQ(!hatch->used, c.reset) << c.difficulty << " " << static_cast<int>(c.state) << " clip "
                                         << static_cast<int>(c.clip);
        // Putting it back undoes the whole fall: the leaf returns to its built place, hangs
        // kinematic again, its trigger goes off and the passage collider comes back on.
        if (c.reset) {
            EXPECT_EQ(hatch->transform().position(), Vector3(0, 0.5f, 0));
            EXPECT_TRUE(hatch->gameObject()->GetComponent<Rigidbody>()->isKinematic);
            EXPECT_FALSE(hatch->trigger->enabled());
            EXPECT_TRUE(hatch->seeCollider->gameObject()->GetComponent<BoxCollider>()->enabled());
        }
        // The next row builds its hatch, trigger, passage and nun in the same places, so these
        // must go first or the new leaf would overlap the old one. The step afterwards lets the
        // removal take effect.
        for (GameObject* o : {hatch->gameObject(), nun->gameObject(), hatch->trigger->gameObject(),
                              hatch->seeCollider->gameObject()})
            Object::Destroy(o);
        StepPhysics();
    }
}

TEST_F(SchoolDoorsTest, TheHenHouseHatchWaitsForItsChapter) {
    // The message carries a translated chapter name, so the texts must be loaded and a language
    // chosen before the expected value can be looked up.
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
    Localization::SetCurrentLanguage("English");
    TrapDoorBehaviour* hatch = Hatch();
    hatch->gallineroTrapdoor = true;
    // Changed after Hatch() has run its step, so it is the touch itself that has to check it; the
    // leaf must then stay kinematic, that is, not fall.
    hatch->canUse = false;
    hatch->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "need_chapter_message");
    EXPECT_EQ(MessageValue(), Localization::GetTranslation("chapter_3_name"));
    EXPECT_TRUE(hatch->gameObject()->GetComponent<Rigidbody>()->isKinematic);
}

// The touch nudges the leaf, frees it and opens the ladder's link; after that its collisions make
// noise only when hard enough, and Reset brings it back.
TEST_F(SchoolDoorsTest, AWoodenHatchGoesOnceAndOnlyItsHardKnocksAreHeard) {
    BoxCollider* leaf = Box("wood hatch", {0, 2, 0}, {1, 0.05f, 1});
    leaf->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    auto* hatch = leaf->gameObject()->AddComponent<WoodTrapDoorBehaviour>();
    GameObject* link = Make("ladder link");
    // Starts off, so finding it on later proves that the touch opened the way up the ladder.
    link->SetActive(false);
    hatch->ladder = Make("ladder")->AddComponent<LadderBehaviour>();
    hatch->ladder->nodelink = link;
    hatch->startMovement = {0, -0.1f, 0};
    // The listener: her currentNoiseDistance is how the knocks below are measured.
    ZombieBehaviour* nun = NunAt({0, 0, 30});
    StepPhysics();
    hatch->Touched(true, false, nullptr);
    EXPECT_TRUE(hatch->used);
    EXPECT_TRUE(link->activeSelf());
    EXPECT_FALSE(leaf->gameObject()->GetComponent<Rigidbody>()->isKinematic);
    // 2 m less the startMovement of 0.1 m gives 1.9 m. No step runs between the touch and this
    // check, so gravity has not yet added to the nudge.
    EXPECT_NEAR(hatch->transform().position().y, 1.9f, 1e-4f);

    struct Case {
        float speed;
        float heard;
    } cases[] = {{0.2f, 0}, {0.3f, 0}, {1.0f, 5}};
    // OnCollisionEnter is called by hand with nothing but a relative speed. A knock at 0.3 is
    // still silent and one at 1.0 is heard with distance 5, so the limit lies at 0.3 or above and
    // below 1.0.
    for (const Case& c : cases) {
        // Cleared for each row, or a noise from an earlier knock would pass for this one.
        nun->currentNoiseDistance = 0;
        Collision knock;
        knock.relativeVelocity = {0, c.speed, 0};
        hatch->OnCollisionEnter(knock);
        EXPECT_FLOAT_EQ(nun->currentNoiseDistance, c.heard) << c.speed;
    }
    // Goes back to the height it was built at, 2 m, not to the 1.9 m that the nudge left it at.
    hatch->Reset();
    EXPECT_FALSE(hatch->used);
    EXPECT_EQ(hatch->transform().position(), Vector3(0, 2, 0));
}

// Same set-up as the ladder link above, but with a nun of the DOG kind in the scene: the touch
// must leave the link off.
TEST_F(SchoolDoorsTest, TheDogNunCannotClimbThroughAWoodenHatch) {
    NunAt({0, 0, 30})->specialBehaviour = SpecialBehaviour::DOG;
    auto* hatch = Box("wood hatch", {0, 2, 0}, {1, 0.05f, 1})->gameObject()->AddComponent<WoodTrapDoorBehaviour>();
    GameObject* link = Make("ladder link");
    link->SetActive(false);
    hatch->ladder = Make("ladder")->AddComponent<LadderBehaviour>();
    hatch->ladder->nodelink = link;
    StepPhysics();
    hatch->Touched(true, false, nullptr);
    EXPECT_FALSE(link->activeSelf());
}

// The plank bars a shut door and frees it again; it does not move while the door stands open or is
// locked some other way.
TEST_F(SchoolDoorsTest, ThePlankBarsOnlyAShutDoor) {
    // The bar starts CLOSED in all four rows, so whether it moves, and what becomes of the door,
    // follows from the door's state alone. A refused touch must leave both as they were.
    struct Case {
        S door;
        bool moves;
        S after;
    } cases[] = {{S::CLOSED, true, S::CLOSED_WITH_PLANK}, {S::CLOSED_WITH_PLANK, true, S::CLOSED},
                 {S::OPENED, false, S::OPENED}, {S::CLOSED_BY_KEY, false, S::CLOSED_BY_KEY}};
    for (const Case& c : cases) {
        OpenCloseBehaviour* door = Door("door", K::DOOR, c.door);
        auto* bar = Door<PinkDoorBehaviour>("bar", K::PALANCA, S::CLOSED, [&](PinkDoorBehaviour& b) { b.door = door; });
        bar->Touched(true, false, nullptr);
        EXPECT_EQ(bar->state == S::OPENING, c.moves) << static_cast<int>(c.door);
        EXPECT_EQ(door->state, c.after) << static_cast<int>(c.door);
    }
}

// One touch gives two rattles and the message, and blocks further touches until the crank has come
// back, within 0.6 s. The lock itself does not change.
TEST_F(SchoolDoorsTest, ASafeWithoutItsKeyRattlesTwiceAndAsksForIt) {
    auto* safe = Door<StrongBoxBehaviour>("safe", K::DOOR, S::CLOSED_BY_KEY, [&](StrongBoxBehaviour& s) {
        s.manivela = Make("crank");
    });
    safe->Touched(true, false, nullptr);
    EXPECT_EQ(Voices("flick_door"), 2);
    EXPECT_EQ(Message(), "need_safe_key");
    EXPECT_FALSE(safe->interactuable);
    Advance(0.6f);
    EXPECT_TRUE(safe->interactuable);  // the crank is back
    EXPECT_EQ(safe->state, S::CLOSED_BY_KEY);
}

// Takes three touches: the first puts the key in and only unlocks, the second turns the crank and
// then opens the door, the third closes it like any door.
TEST_F(SchoolDoorsTest, TheSafesKeyGoesInThenTheCrankTurnsBeforeTheDoorSwings) {
    GameObject* crank = Make("crank");
    GameObject* keyShown = Make("key");
    keyShown->SetActive(false);
    auto* safe = Door<StrongBoxBehaviour>("safe", K::DOOR, S::CLOSED_BY_KEY, [&](StrongBoxBehaviour& s) {
        s.manivela = crank;
        s.key = keyShown;
        s.keyTapa = Make("key lid");
        s.openSafeBox = "openstrongbox";
    });
    GameUIController* ui = GameInterfaceScreen::Build(scene());
    Hold(StrongBoxBehaviour::kKeyID);
    // Shown by hand, so that finding it hidden after the touch proves the safe hid it when it took
    // the key from the hand.
    GameUIController::SetShown(ui->releaseButton, true);
    safe->Touched(true, false, nullptr);
    EXPECT_EQ(safe->state, S::CLOSED);
    EXPECT_TRUE(keyShown->activeSelf());
    EXPECT_FALSE(child->Holds());
    EXPECT_FALSE(GameUIController::Shown(ui->releaseButton));  // nothing left to drop
    EXPECT_EQ(Message(), "enter_safe_key");
    Advance(1.0f);

    safe->Touched(true, false, nullptr);
    EXPECT_EQ(safe->state, S::CLOSED);  // the crank first
    // The state was still CLOSED right after the touch and is OPENING by now, so the crank's turn
    // ends within 0.55 s and starts the swing by itself.
    Advance(0.55f);
    EXPECT_TRUE(safe->opened);
    EXPECT_EQ(safe->state, S::OPENING);
    Advance(1.0f);
    EXPECT_EQ(safe->state, S::OPENED);
    safe->Touched(true, false, nullptr);  // a plain door from now on
    EXPECT_EQ(safe->state, S::CLOSING);
}

// Without the key the closet only rattles. With it, one touch unlocks and drops the padlock, and a
// further touch is needed to open the door.
TEST_F(SchoolDoorsTest, TheClosetKeyDropsThePadlock) {
    GameObject* lock = Make("padlock");
    auto* closet = Door<PaintPotClosetBehaviour>("closet", K::DOOR, S::CLOSED_BY_KEY, [&](PaintPotClosetBehaviour& p) {
        // Hung on the closet so that a null parent later on proves the padlock was let go.
        lock->transform().SetParent(&p.transform(), false);
        p.candado = lock;
    });
    closet->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "key_closed");
    EXPECT_EQ(Voices("flick_door"), 1);
    EXPECT_EQ(closet->state, S::CLOSED_BY_KEY);

    Hold(PaintPotClosetBehaviour::kKeyID);
    closet->Touched(true, false, nullptr);
    EXPECT_EQ(closet->state, S::CLOSED);
    EXPECT_FALSE(child->Holds());
    EXPECT_EQ(lock->transform().parent(), nullptr);
    // The test gives the padlock no Rigidbody of its own; by now it must have one that is not
    // kinematic, or it would hang in the air.
    EXPECT_FALSE(lock->GetComponent<Rigidbody>()->isKinematic);
    closet->Touched(true, false, nullptr);
    EXPECT_EQ(closet->state, S::OPENING);
    EXPECT_TRUE(closet->opened);
    Advance(0.6f);
    EXPECT_EQ(Voices("puzle_complete"), 1);
}

// The generator lever: the cable switches the light on; anything else, or nothing, springs it back.
TEST_F(SchoolDoorsTest, TheLeverTakesOnlyTheCable) {
    auto* progress = Make("progress")->AddComponent<ProgressManager>();
    auto* tips = Make("tips")->AddComponent<TipsManager>();
    // The rows share one ProgressManager, so the row that switches the light on has to come last;
    // a failing row after it would find the light already on.
    struct Case {
        int held;  // 0: empty hands
        std::string message;
        bool light;
    } cases[] = {{0, "lever_description", false}, {7, "lever_try", false}, {1, "lever_success", true}};
    for (const Case& c : cases) {
        GameObject* cable = Make("cable");
        cable->SetActive(false);
        auto* lever = Door<LightSwitchBehaviour>("lever", K::PALANCA, S::CLOSED, [&](LightSwitchBehaviour& l) { l.cable = cable; });
        // Empties the hand of whatever the previous row left in it, which the row with held 0
        // depends on.
        child->hasObjectOnHand = false;
        if (c.held) Hold(c.held);
        lever->Touched(true, false, nullptr);
        // Long enough for the lever to go over and, without the cable, to spring back to CLOSED.
        Advance(1.5f);
        EXPECT_EQ(Message(), c.message) << c.held;
        EXPECT_EQ(progress->lightState, c.light) << c.held;
        EXPECT_EQ(lever->state, c.light ? S::OPENED : S::CLOSED) << c.held;
        EXPECT_EQ(cable->activeSelf(), c.light);
    }
    // Checked after all three rows: only the cable, item 1, is recorded as used, and the failed
    // tries add nothing.
    EXPECT_EQ(tips->used, std::vector<int>{1});
    // The levers of all rows still exist. The last one in the list is taken as the cable row's,
    // which is the only one standing OPENED.
    auto* used = GameObject::FindObjectsOfType<LightSwitchBehaviour>().back();
    used->Touched(true, false, nullptr);
    EXPECT_EQ(used->state, S::OPENED);  // used once
}

// canUse is off unless something sets it. Until then a touch gives the message and moves nothing;
// afterwards the same touch opens the shutter.
TEST_F(SchoolDoorsTest, TheLiftShutterWaitsForTheHub) {
    auto* shutter = Door<PersianaElevatorBehaviour>("lift shutter", K::PERSIANA, S::CLOSED);
    shutter->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "need_other_chapter_message");
    EXPECT_EQ(shutter->state, S::CLOSED);
    shutter->canUse = true;
    shutter->Touched(true, false, nullptr);
    EXPECT_EQ(shutter->state, S::OPENING);
}

// Without light the touch only describes the button. With light it raises the shutter and changes
// its surroundings at once: main door off, window jump on, secretary's door locked by key, first
// step noted.
TEST_F(SchoolDoorsTest, TheEntranceShutterRisesOnlyWithLightAndOnlyOnce) {
    auto* progress = Make("progress")->AddComponent<ProgressManager>();
    auto* mainDoor = Make("main door")->AddComponent<TouchableElement>();
    auto* jump = Make("window jump")->AddComponent<JumpAction>();
    auto* tips = Make("tips")->AddComponent<TipsManager>();
    // An entry of another puzzle is already in the list, so the shutter has to add its own step
    // behind it: size 2, with the new one at index 1.
    tips->completedSteps.push_back({PuzzleType::Skeleton, 0});
    OpenCloseBehaviour* secretary = Door("secretary", K::DOOR, S::CLOSED);
    auto* shutter = Door<PersianaEntranceBehaviour>("entrance", K::PERSIANA, S::CLOSED, [&](PersianaEntranceBehaviour& p) {
        p.openedHeight = 3;
        p.button = Make("button");
        p.mainDoor = mainDoor;
        p.windowJump = jump;
        p.secretaryDoor = secretary;
    });
    Step();
    // Switched off after the start-up step, so that finding it on later is the shutter's doing.
    jump->interactuable = false;
    shutter->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "entrance_button_description");
    EXPECT_EQ(shutter->state, S::CLOSED);

    progress->lightState = true;
    shutter->Touched(true, false, nullptr);
    EXPECT_EQ(shutter->state, S::OPENING);
    EXPECT_TRUE(shutter->opened);
    EXPECT_FALSE(mainDoor->interactuable);
    EXPECT_TRUE(jump->interactuable);
    EXPECT_EQ(secretary->state, S::CLOSED_BY_KEY);
    ASSERT_EQ(tips->completedSteps.size(), 2u);  // the first of the first steps, once
    EXPECT_EQ(tips->completedSteps[1].type, PuzzleType::FirstSteps);
    EXPECT_EQ(tips->completedSteps[1].step, 0);
    Advance(0.6f);
    // By now the shutter is up. The touch must neither start it closing nor note the step a second
    // time.
    shutter->Touched(true, false, nullptr);
    EXPECT_EQ(shutter->state, S::OPENED);  // it stays up
    EXPECT_EQ(tips->completedSteps.size(), 2u);
    EXPECT_NEAR(shutter->button->transform().localPosition.z, -5.285f, 1e-3f);
}

}  // namespace

#include "chapters/CraftingRecipeBehaviour.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/MuseumDoorButtonBehaviour.h"
#include "chapters/OpenCloseBehaviourCollider.h"
#include "chapters/TvBehaviour.h"
#include "level/ElevatorDoorBehaviour.h"
#include "level/SecretDoorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "screens/CinematicsManager.h"

namespace {

// Adds the hub's TvBehaviour with five reward objects, one per chapter, so a test can read which
// chapter's reward was given from which object is active.
class ChapterDoorsTest : public SchoolDoorsTest {
protected:
    // Each object goes both to the tv field that the game switches on and to the rewards slot for
    // its chapter: slot 0 is chapter 1, slot 4 is chapter 5. The order must hold, since Rewarded()
    // counts by slot. New objects start active, so they are hidden at the end.
    void SetUp() override {
        tv = Make("tv")->AddComponent<TvBehaviour>();
        tv->usedBlackKey = rewards[0] = Make("black key in its lock");
        tv->recetaMunecaBomba = rewards[1] = Make("doll recipe at the lift");
        tv->usedPinkKey = rewards[2] = Make("pink key in its lock");
        tv->recetaPistolaChicles = rewards[3] = Make("gum gun recipe at the lift");
        tv->recetaBotas = rewards[4] = Make("boots recipe at the lift");
        ClearRewards();
    }
    // The chapters (1 to 5) whose reward the hub shows.
    std::vector<int> Rewarded() const {
        // Turns slots into chapter numbers in rising order: with only slot 3 active the result is
        // {4}, and with none active it is empty.
        std::vector<int> ids;
        for (int i = 0; i < 5; ++i)
            if (rewards[i]->activeSelf()) ids.push_back(i + 1);
        return ids;
    }
    // Rewards stay shown once given, so tests that loop over cases call this before each row.
    void ClearRewards() {
        for (GameObject* r : rewards) r->SetActive(false);
    }
    // Puts the sheet straight into the child's hand without a pick-up. Both the object and the
    // flag have to be set, as the hand is described by the two together.
    CraftingRecipeBehaviour* Sheet(int id) {
        auto* sheet = Box("sheet", {5, 0.5f, 5}, {0.2f, 0.02f, 0.3f})->gameObject()->AddComponent<CraftingRecipeBehaviour>();
        sheet->id = id;
        child->objectOnHand = sheet;
        child->hasObjectOnHand = true;
        return sheet;
    }
    TvBehaviour* tv = nullptr;
    GameObject* rewards[5] = {};
};

// Standing open, the lift door takes the recipe sheet in the hand instead of closing, each sheet for its own
// recipe; a sheet the lift knows no recipe for is held like any item.
TEST_F(ChapterDoorsTest, TheLiftDoorTakesARecipeSheetInsteadOfClosing) {
    // Sheets 101 and 201 both give chapter 4. Sheet 104 gives nothing, so the open door closes as
    // it does for an ordinary item, and a sheet brought to a shut door stays in the hand while the
    // door opens.
    struct Case {
        int sheet;  // 0: an item that is no sheet
        S start;
        S after;
        std::vector<int> rewards;
    } cases[] = {{101, S::OPENED, S::OPENED, {4}},  {201, S::OPENED, S::OPENED, {4}}, {102, S::OPENED, S::OPENED, {2}},
                 {103, S::OPENED, S::OPENED, {5}},  {104, S::OPENED, S::CLOSING, {}},  {0, S::OPENED, S::CLOSING, {}},
                 {201, S::CLOSED, S::OPENING, {}}};
    for (const Case& c : cases) {
        ClearRewards();
        auto* door = Door<ElevatorDoorBehaviour>("lift door", K::DOOR, c.start);
        if (c.sheet) Sheet(c.sheet);
        else Hold(7);
        // Cleared because rows without a reward expect no message at all, and the previous row's
        // would still be there.
        messages->shownTerm.clear();
        door->Touched(true, false, nullptr);
        EXPECT_EQ(door->state, c.after) << c.sheet;
        EXPECT_EQ(Rewarded(), c.rewards) << c.sheet;
        // The sheet leaves the hand exactly when a reward appears; otherwise the child keeps what
        // he holds.
        EXPECT_EQ(child->Holds(), c.rewards.empty()) << c.sheet;
        EXPECT_EQ(Message(), c.rewards.empty() ? "" : "recipe_set_message") << c.sheet;
        child->hasObjectOnHand = false;
    }
}

// A plain door that needs the chapter's key is enough: opening it with key 1100 shows chapter 3's
// reward, and with key 1200 chapter 1's.
TEST_F(ChapterDoorsTest, TheChapterKeysGiveTheirChaptersReward) {
    struct Case {
        int key;
        int chapter;
    } cases[] = {{1100, 3}, {1200, 1}};
    for (const Case& c : cases) {
        ClearRewards();
        OpenCloseBehaviour* d = Door("chapter door", K::DOOR, S::CLOSED_FOREVER, [&](OpenCloseBehaviour& o) {
            o.needObjectToOpen = true;
            o.neededObjectID = c.key;
        });
        Hold(c.key);
        d->Touched(true, false, nullptr);
        EXPECT_EQ(Rewarded(), std::vector<int>{c.chapter}) << c.key;
    }
}

// The bunker's secret door opens only with its bar away, a light on and its button used once.
TEST_F(ChapterDoorsTest, TheSecretDoorWaitsForItsBarALightAndItsButton) {
    auto* museum = Make("museum")->AddComponent<MuseumBehaviour>();
    auto* button = Make("button")->AddComponent<MuseumDoorButtonBehaviour>();
    // The first two rows open, one with the bar still on its way and one with two lights. The
    // other three each lack one condition, which is enough to keep the door shut.
    struct Case {
        S bar;
        int lights;
        bool touched;
        bool opens;
    } cases[] = {{S::OPENED, 1, true, true},   {S::OPENING, 2, true, true}, {S::CLOSED, 1, true, false},
                 {S::OPENED, 0, true, false},  {S::OPENED, 1, false, false}};
    for (const Case& c : cases) {
        auto* bar = Door<SecretDoorLockerWoodBehaviour>("bar", K::PALANCA, S::CLOSED);
        // Written directly, and no time passes before the touch, so a bar set to OPENING is still
        // in that state when the door looks at it.
        bar->state = c.bar;
        museum->turnedOnLights = c.lights;
        // The museum is shared by the rows, so this is put back each time; it must come on only
        // together with the door's opening.
        museum->spawnEnabled = false;
        button->touched = c.touched;
        auto* door = Door<SecretDoorBehaviour>("secret door", K::DOOR, S::CLOSED, [&](SecretDoorBehaviour& d) {
            d.woodLocker = bar;
            d.buttonBehaviour = button;
        });
        door->Touched(true, false, nullptr);
        EXPECT_EQ(door->state == S::OPENING, c.opens) << static_cast<int>(c.bar) << c.lights << c.touched;
        EXPECT_EQ(museum->spawnEnabled, c.opens);
    }
}

// The door is still moving after 1.0 s and done by 2.1 s, while the safe's door above has finished
// swinging within 1.0 s.
TEST_F(ChapterDoorsTest, InTheBunkerCutSceneTheSecretDoorSwingsSlowlyToSixtyDegrees) {
    Make("cinematics")->AddComponent<CinematicsManager>()->isShowingCinematic = true;
    Make("museum")->AddComponent<MuseumBehaviour>()->turnedOnLights = 1;
    auto* button = Make("button")->AddComponent<MuseumDoorButtonBehaviour>();
    button->touched = true;
    auto* bar = Door<SecretDoorLockerWoodBehaviour>("bar", K::PALANCA, S::OPENED);
    auto* door = Door<SecretDoorBehaviour>("secret door", K::DOOR, S::CLOSED, [&](SecretDoorBehaviour& d) {
        d.woodLocker = bar;
        d.buttonBehaviour = button;
    });
    door->Touched(true, false, nullptr);
    Advance(1.0f);
    EXPECT_EQ(door->state, S::OPENING);
    Advance(1.1f);
    EXPECT_EQ(door->state, S::OPENED);
    // Angles are read back from 0 to 360, so a turn of -60 degrees shows as 360 - 60 = 300.
    EXPECT_NEAR(door->Moving().localEulerAngles().y, 300, 0.1f);  // -60
}

// The wooden bar frees the shut secret door and locks it for good again; it stays put while the door
// stands open.
TEST_F(ChapterDoorsTest, TheWoodenBarLocksAndFreesTheSecretDoor) {
    tv->secretLaundryEntranceOpened = true;
    GameObject* laundryWay = Make("secret laundry trigger");
    laundryWay->SetActive(false);
    auto* door = Door("secret door", K::DOOR, S::CLOSED_FOREVER);
    // A second collider that belongs to the same door. It is on the door's colliders list, and its
    // own interactuable flag must change together with the door's.
    BoxCollider* extra = Box("door proxy", {0, 1, 0.3f}, {1, 2, 0.1f});
    auto* proxy = extra->gameObject()->AddComponent<OpenCloseBehaviourCollider>();
    door->colliders.emplace_back(extra);
    Step();
    auto* bar = Door<SecretDoorLockerWoodBehaviour>("bar", K::PALANCA, S::CLOSED, [&](SecretDoorLockerWoodBehaviour& b) {
        b.door = door;
        b.secretLaundryTrigger = laundryWay;
    });
    // Both are switched off by hand, so that finding them on after the first touch shows the bar
    // did it.
    door->interactuable = proxy->interactuable = false;

    bar->Touched(true, false, nullptr);  // swung away
    EXPECT_EQ(bar->state, S::OPENING);
    EXPECT_EQ(door->state, S::CLOSED);
    EXPECT_TRUE(door->interactuable);
    EXPECT_TRUE(proxy->interactuable);
    EXPECT_TRUE(laundryWay->activeSelf());
    // Lets the bar finish its swing, so the next touch finds it at rest and sends it back.
    Advance(0.6f);

    bar->Touched(true, false, nullptr);  // back across
    EXPECT_EQ(bar->state, S::CLOSING);
    EXPECT_EQ(door->state, S::CLOSED_FOREVER);
    EXPECT_FALSE(door->interactuable);
    EXPECT_FALSE(proxy->interactuable);
    EXPECT_FALSE(laundryWay->activeSelf());
    Advance(0.6f);

    // Set directly, to try the bar against an open door. The bar stays CLOSED, yet the laundry
    // trigger is on again, although the touch before had switched it off.
    door->state = S::OPENED;
    bar->Touched(true, false, nullptr);
    EXPECT_EQ(bar->state, S::CLOSED);
    EXPECT_TRUE(laundryWay->activeSelf());
}

}  // namespace
