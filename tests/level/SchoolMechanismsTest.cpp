// The school's special doors as the child meets them in the loaded level, worked with the action key: each
// key opens what it is for, the cable lights the generator and the entrance shutter rises, the lift takes a
// recipe sheet once its board is knocked over and its shutter is up, the hatches drop, the code doors say they
// need a code, the chapter doors stay shut for everybody; and the nun shuts doors behind her as she wanders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/EasyModeColliderBehaviour.h"
#include "ai/PositionBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/DoorTrigger.h"
#include "level/ElevatorBlockerBehaviour.h"
#include "level/ElevatorDoorBehaviour.h"
#include "level/LightSwitchBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PaintPotClosetBehaviour.h"
#include "level/PersianaCustomAnimationBehaviour.h"
#include "level/PersianaElevatorBehaviour.h"
#include "level/PersianaEntranceBehaviour.h"
#include "level/PinkDoorBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "level/StrongBoxBehaviour.h"
#include "level/TrapDoorBehaviour.h"
#include "level/WindowBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/core/Random.h"
#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCut.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;
using N = ZombieBehaviour::NunState;

class SchoolMechanisms : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        progress = Make("run")->AddComponent<ProgressManager>();
        StepPhysics(2);
    }

    template <class T = OpenCloseBehaviour>
    T* Get(const std::string& name) {
        return PlacedComponent<T>(name);
    }
    void Take(const std::string& item) { TakeFromLevel(item); }
    const std::string& Message() const { return MessagesManager::instance->shownTerm; }
    Vector3 Centre(PositionPlace place) {
        for (PositionBehaviour* m : GameObject::FindObjectsOfType<PositionBehaviour>())
            if (m->isCenter && m->place == place) return m->transform().position();
        ADD_FAILURE() << "no centre of place " << static_cast<int>(place);
        return {};
    }

    ProgressManager* progress = nullptr;
};

}  // namespace

// The key, held, unlocks its lock at the first press; the next press opens what it locked.
TEST_F(SchoolMechanisms, EachKeyOpensWhatItIsFor) {
    struct Case {
        const char* key;
        const char* lock;
        Vector3 feet, target;
    } cases[] = {
        {"closet key", "paint pot closet door", {13.7f, 0, 9.5f}, {12.8f, 1.0f, 9.5f}},
        {"safe key", "safe door", {32.5f, 3.6f, 17.0f}, {33.28f, 4.0f, 17.0f}},
        {"pink key", "pink door leaf", {14.0f, 3.6f, 13.0f}, {14.0f, 4.6f, 12.0f}},
        {"black key", "black door leaf", {5.0f, 3.6f, 15.0f}, {5.0f, 4.6f, 16.0f}},
    };
    // The keys are the matter here: the nuns are sent off, so that none happens on the child at a lock
    // wherever the level's draws start her.
    SendTheNunsOff();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        auto* lock = Get(c.lock);
        ASSERT_NE(lock, nullptr);
        const S locked = lock->state;
        EXPECT_TRUE(locked == S::CLOSED_BY_KEY || locked == S::CLOSED_FOREVER);
        ActOn(lock, c.feet, c.target);  // empty hands: it stays locked
        StepPhysics(100);
        EXPECT_EQ(lock->state, locked);

        Take(c.key);
        ActOn(lock, c.feet, c.target);
        StepPhysics(40);
        EXPECT_EQ(lock->state, S::CLOSED) << "the key unlocks it";
        EXPECT_FALSE(child->Holds()) << "the key stays in the lock";
        ActOn(lock, c.feet, c.target);
        StepPhysics(150);
        EXPECT_EQ(lock->state, S::OPENED);
    }
    // The padlock fell off the closet; the safe shows its key in the lock.
    EXPECT_EQ(level().Placed("paint pot closet door")->transform().Find("padlock"), nullptr);
    EXPECT_TRUE(level().Placed("safe door")->transform().Find("key")->gameObject()->activeSelf());
}

// The cable fitted to the generator lever turns the light on; then the wall button raises the entrance shutter
// and the hall's window shutters with it, the school is open, the main door gives way to its padlock and the
// secretary's door locks.
TEST_F(SchoolMechanisms, TheCableLightsTheGeneratorAndTheButtonRaisesTheEntranceShutter) {
    auto* button = Get<PersianaEntranceBehaviour>("entrance shutter button");
    auto* lever = Get<LightSwitchBehaviour>("generator lever");
    ASSERT_TRUE(button && lever);
    Transform& shutter = level().Placed("entrance shutter")->transform();
    const Vector3 atButton{27.3f, 0, 0.9f}, buttonFace{27.3f, 1.3f, 0.16f};
    ActOn(button, atButton, buttonFace);
    StepPhysics(60);
    EXPECT_EQ(Message(), "entrance_button_description");
    EXPECT_NEAR(shutter.position().y, 0.0f, 1e-3f);

    const Vector3 atLever{38.9f, 0, 22.0f}, leverGrip{39.8f, 1.5f, 22.0f};
    ActOn(lever, atLever, leverGrip);  // with empty hands it springs back
    StepPhysics(90);
    EXPECT_EQ(Message(), "lever_description");
    EXPECT_FALSE(progress->lightState);
    Take("cable");
    ActOn(lever, atLever, leverGrip);
    StepPhysics(90);
    EXPECT_TRUE(progress->lightState);
    EXPECT_TRUE(lever->hasItem);
    EXPECT_FALSE(child->Holds());
    EXPECT_TRUE(level().Placed("generator cable")->activeSelf());

    ActOn(button, atButton, buttonFace);
    StepPhysics(60 * 4);
    EXPECT_NEAR(shutter.position().y, 2.3f, 1e-3f);
    EXPECT_TRUE(progress->schoolOpened);
    for (const char* name : {"hall shutter 1", "hall shutter 2"}) {
        auto* s = Get<PersianaCustomAnimationBehaviour>(name);
        EXPECT_TRUE(s->opened) << name;
        EXPECT_FALSE(s->col->enabled()) << name;
    }
    EXPECT_FALSE(button->interactuable);
    EXPECT_FALSE(Get("main door leaf")->interactuable);
    EXPECT_EQ(Get("door secretary to hall leaf")->state, S::CLOSED_BY_KEY);
}

// The lift's shutter waits for the television's chapters; raised, the lift door behind it takes the sheet.
TEST_F(SchoolMechanisms, TheLiftShutterWaitsForItsChapterAndTheLiftDoorTakesTheSheet) {
    auto* shutter = Get<PersianaElevatorBehaviour>("lift shutter");
    auto* door = Get<ElevatorDoorBehaviour>("lift door");
    ASSERT_TRUE(shutter && door);
    const Vector3 atLift{11.0f, 0, 2.8f};
    // The board propped across it is pushed over first.
    ActOn(Get<ElevatorBlockerBehaviour>("lift board"), atLift, {11.0f, 1.0f, 2.08f});
    StepPhysics(150);
    ActOn(shutter, atLift, {11.0f, 1.0f, 2.08f});
    StepPhysics(120);
    EXPECT_EQ(Message(), "need_other_chapter_message");
    EXPECT_EQ(shutter->state, S::CLOSED);

    shutter->canUse = true;  // as the hub leaves it once a chapter has started
    ActOn(shutter, atLift, {11.0f, 1.0f, 2.08f});
    StepPhysics(120);
    EXPECT_EQ(shutter->state, S::OPENED);
    EXPECT_GT(shutter->transform().position().y, 1.6f);

    TvBehaviour* tv = TvBehaviour::instance;
    ASSERT_NE(tv, nullptr);
    tv->recetaBotas = Make("boots recipe at the lift");
    tv->recetaBotas->SetActive(false);
    Take("recipe boots");
    ActOn(door, {10.8f, 0, 2.6f}, {10.32f, 1.0f, 1.4f});
    StepPhysics(2);
    EXPECT_TRUE(tv->recetaBotas->activeSelf()) << "the boots chapter's reward";
    EXPECT_EQ(Message(), "recipe_set_message");
    EXPECT_FALSE(child->Holds());
    EXPECT_EQ(door->state, S::OPENED);
}

// Without a code, the two code doors tell the child so, and stay locked.
TEST_F(SchoolMechanisms, TheCodeDoorsSayTheyNeedACode) {
    struct Case {
        const char* door;
        Vector3 feet, target;
    } cases[] = {
        {"nun room code door leaf", {15.0f, 3.6f, 15.0f}, {15.0f, 4.6f, 16.0f}},
        {"laundry code door leaf", {47.0f, 0, 9.0f}, {48.0f, 1.0f, 9.0f}},
    };
    for (const Case& c : cases) {
        auto* door = Get(c.door);
        MessagesManager::instance->shownTerm.clear();
        ActOn(door, c.feet, c.target);
        StepPhysics(2);
        EXPECT_EQ(Message(), "need_code_door") << c.door;
        StepPhysics(100);
        EXPECT_EQ(door->state, S::CLOSED_BY_KEY) << c.door;
    }
}

// The pink and black doors are shut for everybody until their chapter: the nun's paths do not run through
// them, and she stops before them.
TEST_F(SchoolMechanisms, TheChapterDoorsAreShutForEverybodyUntilTheirChapter) {
    const Vector3 corridor = Centre(PositionPlace::START_ROOM_PASILLO);
    struct Case {
        const char* door;
        PositionPlace room;
    } cases[] = {{"pink door leaf", PositionPlace::PINK_ROOM}, {"black door leaf", PositionPlace::SKELETON_ZONE}};
    for (const Case& c : cases) {
        auto* door = Get(c.door);
        EXPECT_EQ(door->state, S::CLOSED_FOREVER) << c.door;
        EXPECT_FALSE(navMesh().IsPathPossible(corridor, Centre(c.room))) << c.door;
        door->Touched(false, false, nullptr);  // a creature rattles it; the nun's door check stops before it
    }
    ActOn(Get("pink door leaf"), {14.0f, 3.6f, 13.0f}, {14.0f, 4.6f, 12.0f});
    StepPhysics(2);
    EXPECT_EQ(Message(), "need_chapter_message");
}

// Once the pink door's chapter is done, the bar inside the pink room bars it and unbars it; while it stood
// shut for good the bar did not move.
TEST_F(SchoolMechanisms, ThePlankBarsThePinkDoorOnlyOnceItIsAShutDoor) {
    auto* bar = Get<PinkDoorBehaviour>("pink door bar");
    auto* door = Get("pink door leaf");
    const Vector3 inside{13.45f, 3.6f, 10.9f}, barUp{13.15f, 5.2f, 11.8f};
    ActOn(bar, inside, barUp);
    StepPhysics(60);
    EXPECT_EQ(bar->state, S::OPENED);
    EXPECT_EQ(door->state, S::CLOSED_FOREVER);

    door->startingState = door->state = S::CLOSED;  // as the chapter hub leaves it
    ActOn(bar, inside, barUp);
    StepPhysics(60);
    EXPECT_EQ(door->state, S::CLOSED_WITH_PLANK);
    EXPECT_EQ(bar->state, S::CLOSED);
    door->Touched(true, false, nullptr);
    StepPhysics(60);
    EXPECT_EQ(door->state, S::CLOSED_WITH_PLANK) << "a barred door ignores every touch";
    ActOn(bar, {14.0f, 3.6f, 10.9f}, {14.0f, 4.7f, 11.8f});
    StepPhysics(60);
    EXPECT_EQ(door->state, S::CLOSED);
    EXPECT_EQ(bar->state, S::OPENED);
}

// The bar on the bunker's side of its secret door: swung up, the door is an ordinary shut door; back down,
// it is shut for good again.
TEST_F(SchoolMechanisms, TheBunkerBarLocksAndFreesItsSecretDoor) {
    auto* bar = Get<SecretDoorLockerWoodBehaviour>("bunker door bar");
    auto* door = Get("bunker secret door leaf");
    EXPECT_EQ(door->state, S::CLOSED_FOREVER);
    const Vector3 feet{41.0f, -3.6f, 28.0f}, beam{40.2f, -2.5f, 28.0f};
    ActOn(bar, feet, beam);
    StepPhysics(60);
    EXPECT_EQ(bar->state, S::OPENED);
    EXPECT_EQ(door->state, S::CLOSED);
    EXPECT_TRUE(door->interactuable);
    bar->Touched(true, false, nullptr);
    StepPhysics(60);
    EXPECT_EQ(door->state, S::CLOSED_FOREVER);
    EXPECT_FALSE(door->interactuable);
}

// The metal hatch over the classrooms' crawl gap drops and lies flat, which lets the nun crawl through, until
// her next reset puts it back; the wooden hatch over the bunker's ladder flies off and lets her climb down.
TEST_F(SchoolMechanisms, TheHatchesDropAndOpenTheNunsWays) {
    auto* hatch = Get<TrapDoorBehaviour>("crawl hatch");
    ASSERT_NE(hatch, nullptr);
    ASSERT_TRUE(hatch->nunEntranceTrigger && hatch->seeCollider && hatch->trigger);
    EXPECT_FALSE(hatch->nunEntranceTrigger->activeSelf());
    auto* cut = hatch->seeCollider->gameObject()->GetComponent<NavMeshCut>();
    EXPECT_NE(cut->rectangle(), Vector2(0, 0));
    ActOn(hatch, {11.0f, 0, 20.0f}, {10.15f, 0.4f, 20.0f});
    StepPhysics(180);
    EXPECT_TRUE(hatch->used) << "it lies flat on classroom 2's floor";
    EXPECT_LT(hatch->transform().position().y, 0.2f);
    EXPECT_GT(hatch->transform().position().x, 10.15f);
    EXPECT_TRUE(hatch->nunEntranceTrigger->activeSelf());
    EXPECT_TRUE(hatch->trigger->enabled());
    EXPECT_EQ(cut->rectangle(), Vector2(0, 0));
    ASSERT_TRUE(ZombieBehaviour::instance);
    ZombieBehaviour::instance->ResetNun();  // a new day
    EXPECT_FALSE(hatch->used) << "her reset puts the metal hatch back";
    EXPECT_FALSE(hatch->nunEntranceTrigger->activeSelf());

    auto* wood = Get<WoodTrapDoorBehaviour>("bunker trap door");
    ASSERT_NE(wood, nullptr);
    Vector3 bunker;
    for (TouchableElement* e : GameObject::FindObjectsOfType<TouchableElement>(true))
        if (e->id == 3000) bunker = e->transform().position();
    const Vector3 holeRoom = Centre(PositionPlace::HOLE_ROOM);
    EXPECT_EQ(navMesh().linkCount(), 1) << "only the sewer's ladder";
    ActOn(wood, {44.6f, 0, 28.55f}, {44.6f, 0.0f, 27.8f});
    StepPhysics(120);
    EXPECT_TRUE(wood->used);
    EXPECT_FALSE(wood->interactuable);
    EXPECT_EQ(navMesh().linkCount(), 2);
    EXPECT_TRUE(navMesh().IsPathPossible(holeRoom, bunker));
}

// The library's window: the child looks out of it and steps back.
TEST_F(SchoolMechanisms, TheChildLooksOutOfTheLibraryWindow) {
    auto* window = Get<WindowBehaviour>("look-out window");
    ASSERT_NE(window, nullptr);
    ActOn(window, {47.0f, 3.6f, 22.0f}, {47.89f, 5.2f, 22.0f});
    StepPhysics(5);
    EXPECT_TRUE(window->isInside);
    EXPECT_EQ(WindowBehaviour::instance.get(), window);
}

// A wandering nun leaving the doorway of a door that stands open shuts it behind her about half the time,
// and never while she is busy opening a door.
TEST_F(SchoolMechanisms, AWanderingNunShutsADoorBehindHerUnlessSheIsOpeningOne) {
    Random::InitState(11);
    ZombieBehaviour* nun = ZombieBehaviour::instance.get();
    ASSERT_NE(nun, nullptr);
    nun->ResetNun();    // her day begins
    nun->StopSenses();  // she stands where she is put, in the state she is given
    auto* door = Get("door ritual room to nuns corridor leaf");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->startingState, S::CLOSED);
    // Each closer in the school works the door it stands beside.
    int closers = 0;
    for (DoorTrigger* t : GameObject::FindObjectsOfType<DoorTrigger>()) {
        ++closers;
        ASSERT_TRUE(t->door) << t->gameObject()->name;
        EXPECT_EQ(t->door->transform().parent(), t->transform().parent()) << t->gameObject()->name;
    }
    EXPECT_GT(closers, 30);
    const Vector3 gap = level().Placed("door ritual room to nuns corridor")->transform().position();
    const Vector3 across = level().Placed("door ritual room to nuns corridor closer")->transform().forward();
    for (bool opening : {false, true}) {
        int shut = 0;
        for (int exit = 0; exit < 40; ++exit) {
            if (door->state != S::OPENED) {
                door->state = S::CLOSED;
                door->Touched(true, false, nullptr);
                StepPhysics(45);
            }
            ASSERT_EQ(door->state, S::OPENED);
            nun->state = N::RANDOM_WAY;
            nun->openingDoor = opening;
            nun->PlaceFeetAt(gap + Vector3(0, 0.05f, 0));
            StepPhysics(3);
            nun->PlaceFeetAt(gap + across * 2.2f + Vector3(0, 0.05f, 0));  // out through the doorway
            StepPhysics(3);
            shut += door->state == S::CLOSING || door->state == S::CLOSED;
        }
        if (opening)
            EXPECT_EQ(shut, 0) << "a door she is busy opening";
        else {
            EXPECT_GT(shut, 8);
            EXPECT_LT(shut, 32);
        }
    }
    nun->openingDoor = false;
}

// The laundry's own door is the nun's: each of her resets locks it for the player, and whenever she leaves
// it standing open it shuts behind her.
TEST_F(SchoolMechanisms, TheNunsLaundryDoorShutsBehindHerWhenSheLeavesIt) {
    ZombieBehaviour* nun = ZombieBehaviour::instance.get();
    ASSERT_NE(nun, nullptr);
    auto* door = Get("laundry door leaf");
    ASSERT_EQ(nun->laundrydoor.get(), door);
    EXPECT_EQ(door->state, S::CLOSED_BY_MACHINE_CODE);
    door->startingState = S::CLOSED;  // left as a plain door, the new day locks it again
    door->Reset();
    nun->ResetNun();
    nun->StopSenses();
    EXPECT_EQ(door->state, S::CLOSED_BY_MACHINE_CODE);
    door->Touched(true, false, nullptr);
    StepPhysics(60);
    EXPECT_EQ(door->state, S::CLOSED_BY_MACHINE_CODE) << "the player cannot open it";
    const Vector3 gap = level().Placed("laundry door")->transform().position();
    const Vector3 across = level().Placed("laundry door closer")->transform().forward();
    for (N chasing : {N::RANDOM_WAY, N::FOLLOWING_PLAYER}) {
        door->Touched(false, false, nullptr);  // she opens it
        StepPhysics(45);
        ASSERT_EQ(door->state, S::OPENED);
        nun->state = chasing;
        nun->PlaceFeetAt(gap + Vector3(0, 0.05f, 0));
        StepPhysics(3);
        nun->PlaceFeetAt(gap + across * 2.2f + Vector3(0, 0.05f, 0));
        StepPhysics(3);
        EXPECT_EQ(door->state, S::CLOSING) << static_cast<int>(chasing);
        StepPhysics(60);
        EXPECT_EQ(door->state, S::CLOSED_BY_MACHINE_CODE) << "locked again behind her";
    }
}
