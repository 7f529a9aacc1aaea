// The grounds' mechanisms one at a time in the loaded school: the garage door's two buttons, the telephone's
// call, the trunk's answers, the blast that kills the driver nun in her seat and freezes the van.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ai/NunDriverController.h"
#include "level/BaulBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "level/LaundryCarController.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationState.h"
#include "platform/audio/PlayingSound.h"
#include "platform/level/LevelRoot.h"
#include "platform/navigation/NavMeshCut.h"
#include "platform/navigation/NavPath.h"
#include "platform/physics/CharacterController.h"
#include "player/PlayerWorld.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {

class GroundsMechanisms : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        van = LaundryCarController::instance.get();
        driver = NunDriverController::instance.get();
        ASSERT_NE(van, nullptr);
        ASSERT_NE(driver, nullptr);
        trunk = van->baul.get();
        inside = level().Placed("garage button inside")->GetComponent<GarageDoorButtonBehaviour>();
        outside = level().Placed("garage button outside")->GetComponent<GarageDoorButtonBehaviour>();
        ASSERT_NE(inside, nullptr);
        ASSERT_NE(outside, nullptr);
    }
    std::string Message() const { return MessagesManager::instance ? MessagesManager::instance->shownTerm : ""; }
    void Hold(int id) {
        auto* item = Make("held")->AddComponent<TakeableObject>();
        item->id = id;
        child->objectOnHand = item;
        child->hasObjectOnHand = true;
    }
    float DoorSeconds() { return inside->doorAnimation->GetState("open")->length(); }

    LaundryCarController* van = nullptr;
    NunDriverController* driver = nullptr;
    BaulBehaviour* trunk = nullptr;
    GarageDoorButtonBehaviour* inside = nullptr;
    GarageDoorButtonBehaviour* outside = nullptr;
};

TEST_F(GroundsMechanisms, TheGarageButtonsWorkTheDoorTogether) {
    EXPECT_FALSE(inside->opened);
    inside->Touched(true, false, nullptr);
    EXPECT_TRUE(inside->inUse);
    EXPECT_TRUE(outside->inUse);
    // While the door moves a player's press is refused with a message, a nun's is ignored.
    outside->Touched(true, false, nullptr);
    EXPECT_EQ(Message(), "in_use_message");
    MessagesManager::HideMessage();
    MessagesManager::instance->shownTerm.clear();
    outside->Touched(false, false, nullptr);
    EXPECT_EQ(Message(), "");
    Advance(DoorSeconds() - 0.2f);
    EXPECT_FALSE(outside->opened);
    Advance(0.4f);
    EXPECT_TRUE(inside->opened);
    EXPECT_TRUE(outside->opened);
    EXPECT_FALSE(inside->inUse || outside->inUse);
    // Shut again from outside, by a nun this time.
    outside->Touched(false, false, nullptr);
    EXPECT_TRUE(inside->inUse);
    Advance(DoorSeconds() + 0.2f);
    EXPECT_FALSE(inside->opened || outside->opened);
    EXPECT_FALSE(inside->inUse || outside->inUse);
}

TEST_F(GroundsMechanisms, TheTelephoneBringsTheVanOnlyWhileItWaitsOutside) {
    EXPECT_FALSE(van->carOnSchool);
    PutAt({30.0f, 0, 36.0f}, 90);  // in the park, some fifty metres from the east gate
    Step(5);
    van->CallCar();
    Step(2);
    EXPECT_TRUE(van->carOnSchool);  // it drives in at once
    // Its motor is heard across the grounds.
    float heard = 0;
    for (const PlayingSound& v : runtime().sound().PlayingVoices())
        if (v.group() == "car_motor") heard = std::max(heard, v.audibleVolume());
    EXPECT_GT(heard, 0.0f);
    EXPECT_FLOAT_EQ(van->timeToEnterCar, LaundryCarController::kWaitOutside);  // and waits 200 s again next time
    const bool wasEntering = van->IsRoutineRunning("CarEntering");
    van->CallCar();  // in the grounds already: nothing
    EXPECT_EQ(van->IsRoutineRunning("CarEntering"), wasEntering);
    EXPECT_FLOAT_EQ(van->timeToEnterCar, LaundryCarController::kWaitOutside);
}

// The trunk's answers, each from a fresh trunk set as the case says.
TEST_F(GroundsMechanisms, TheTrunkAnswersByItsLidItsClothesAndWhoSeesThePlayer) {
    struct Case {
        const char* what;
        bool lidOpen, clothInside, clothDirty, seen;
        int held;  // 0: nothing in the hand
        bool driverDead;
        const char* message;
        bool dirtied, hidden;
    } cases[] = {
        {"a shut lid only opens", false, true, false, false, 8888, false, "", false, false},
        {"clean clothes, empty hand", true, true, false, false, 0, false, "clothes_trunk_try_message", false, false},
        {"clean clothes, another item", true, true, false, false, 20, false, "clothes_trunk_try_message", false, false},
        {"clean clothes, the dirty item", true, true, false, false, 8888, false, "clothes_dirt_message", true, false},
        {"seen, the dirty item", true, true, false, true, 8888, false, "clothes_dirt_message", true, false},
        {"dirty clothes", true, true, true, false, 8888, false, "clothes_aredirty_message", true, false},
        {"empty and seen", true, false, true, true, 0, false, "canthide_message", true, false},
        // Nobody would shut the back doors on him.
        {"empty, unseen, the driver dead", true, false, true, false, 0, true, "canthide_message", true, false},
        {"empty and unseen", true, false, true, false, 0, false, "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trunk->tapaAbierta = c.lidOpen;
        trunk->clothInside = c.clothInside;
        trunk->clothDirty = c.clothDirty;
        trunk->hidden = false;
        driver->seePlayer = c.seen;
        child->objectOnHand = nullptr;
        child->hasObjectOnHand = false;
        if (c.held) Hold(c.held);
        driver->state = c.driverDead ? NunDriverController::NunDriverState::DEAD : NunDriverController::NunDriverState::NONE;
        MessagesManager::instance->shownTerm.clear();
        trunk->Touched(true, false, nullptr);
        EXPECT_EQ(Message(), c.message);
        EXPECT_TRUE(trunk->tapaAbierta);
        EXPECT_EQ(trunk->clothDirty, c.dirtied);
        EXPECT_EQ(trunk->hidden, c.hidden);
    }
}

// Clothes dirtied on one visit and left in the trunk are gone when the van next drives in.
TEST_F(GroundsMechanisms, DirtyClothesLeftInTheTrunkAreGoneWhenTheVanComesBack) {
    trunk->clothDirty = true;
    trunk->nunDirtyClothes->SetActive(true);
    van->CallCar();
    Step(2);
    EXPECT_FALSE(trunk->clothInside);
    for (const Ref<GameObject>& pack : trunk->dirtyClothPacks) EXPECT_FALSE(pack->activeSelf());
}

// A blast: 2 m away (floor-aware) she is untouched; closer she dies, and in her seat the van freezes where it
// is with its navigation cut on, for good.
TEST_F(GroundsMechanisms, ABlastKillsHerInHerSeatAndFreezesTheVan) {
    const Vector3 at = driver->transform().position();
    driver->OnExplode(at + Vector3(2.0f, 0, 0));
    EXPECT_NE(driver->state, NunDriverController::NunDriverState::DEAD);
    driver->OnExplode(at + Vector3(1.9f, 0, 0));
    EXPECT_EQ(driver->state, NunDriverController::NunDriverState::DEAD);
    EXPECT_TRUE(van->stopped);
    EXPECT_TRUE(van->nmc->gameObject()->activeSelf());
    EXPECT_GT(van->nmc->rectangle().x, 0.0f);
    van->CallCar();
    Step(2);
    EXPECT_FALSE(van->carOnSchool);
    driver->OnArrive();  // she never leaves death
    Advance(3);
    EXPECT_EQ(driver->state, NunDriverController::NunDriverState::DEAD);
}

// Her sight: the player within 90 degrees of where she faces and in clear view, never behind her, never in
// ghost mode.
TEST_F(GroundsMechanisms, SheSeesThePlayerAheadOfHerOnly) {
    struct Case {
        const char* what;
        Vector3 offset;  // the child's feet from hers, she facing +z
        int difficulty;
        bool seen;
    } cases[] = {
        {"ahead", {0, 0, 4}, 1, true},
        {"ahead to the side", {3, 0, 3.2f}, 1, true},
        {"beside and a little behind", {4, 0, -0.5f}, 1, false},
        {"right behind", {0, 0, -3}, 1, false},
        {"ahead in ghost mode", {0, 0, 4}, 3, false},
        {"ahead, too far", {0, 0, 11}, 1, false},
    };
    const Vector3 feet(66.0f, 0, 20.0f);
    driver->transform().SetParent(nullptr, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VariablesGlobales::difficultyMode = c.difficulty;
        driver->seePlayer = false;
        driver->SetSimulatedPosition(feet + Vector3::up() * 0.8f);
        driver->transform().SetEulerAngles({0, 0, 0});
        PutAt(feet + c.offset, 180);
        Step(3);
        driver->CheckCanSeePlayer();
        EXPECT_EQ(driver->seePlayer, c.seen);
    }
    VariablesGlobales::difficultyMode = 1;
}

// Her way test: a path whose first segments cross a wall fails, except that a path of two points passes
// unlooked-at one time in three; a path of one point always passes, no path never.
TEST_F(GroundsMechanisms, TheWayTestLetsAShortPathThroughOneTimeInThree) {
    Box("wall across", {66.0f, 0.5f, 21.0f}, {4.0f, 1.0f, 0.2f}, LevelLayers::kWall);
    Step();
    NavPath two, three, one, none;
    two.corners = {{66, 0, 20}, {66, 0, 22}};
    three.corners = {{64, 0, 20}, {66, 0, 20}, {66, 0, 22}};
    one.corners = {{66, 0, 20}};
    int twoPass = 0, threePass = 0;
    for (int i = 0; i < 600; ++i) {
        twoPass += driver->IsWayInDirection(two);
        threePass += driver->IsWayInDirection(three);
        EXPECT_TRUE(driver->IsWayInDirection(one));
    }
    EXPECT_FALSE(driver->IsWayInDirection(none));
    EXPECT_GT(twoPass, 150);  // a third of 600, give or take
    EXPECT_LT(twoPass, 250);
    EXPECT_EQ(threePass, 0);  // three points: always looked at
}

// The security zones: the player in the laundry counts as in the laundry, and out of it in the garage's.
TEST_F(GroundsMechanisms, TheLaundrysZoneMarksThePlayerInTheLaundry) {
    PutAt({53.0f, 0, 6.0f}, 0);
    Step(5);
    EXPECT_TRUE(child->isOnLaundry);
    PutAt({74.0f, 0, 8.0f}, 0);
    Step(5);
    EXPECT_FALSE(child->isOnLaundry);
}

// The sink: a child at work takes the sponge and lays the cloth of its kind; done, the sponge is back.
TEST_F(GroundsMechanisms, TheSinkShowsTheClothAChildWashes) {
    auto* sink = level().Placed("laundry sink")->GetComponent<FregaderoBehaviour>();
    ASSERT_NE(sink, nullptr);
    ASSERT_EQ(sink->clothes.size(), 7u);
    sink->StartTaskWithCloth(clothType::ROJA);
    EXPECT_FALSE(sink->esponjaItem->activeSelf());
    ASSERT_TRUE(sink->clothInUse);
    ASSERT_NE(sink->currentCloth.get(), nullptr);
    EXPECT_EQ(sink->currentCloth->name, "cloth roja");
    EXPECT_TRUE(sink->currentCloth->activeSelf());
    GameObject* red = sink->currentCloth.get();
    sink->StartTaskWithCloth(clothType::BLANCA);  // the next cloth takes its place
    EXPECT_FALSE(red->activeSelf());
    sink->EndTask();
    EXPECT_TRUE(sink->esponjaItem->activeSelf());
    EXPECT_FALSE(sink->clothInUse);
    for (const ClothVariant& v : sink->clothes) EXPECT_FALSE(v.cloth->activeSelf());
}

// A shut door of the kind DOOR on her way and within 1 m she opens, and shuts behind her 0.8 s later; a
// locked one, or one farther away, she leaves alone.
TEST_F(GroundsMechanisms, SheOpensAShutDoorOnHerWayOnlyWhenItIsNearAndNotLocked) {
    struct Case {
        const char* what;
        float feetZ;  // she stands in the corridor, north of the kitchen's door at z 12
        bool lock;
        bool opens;
    } cases[] = {
        {"a shut door at hand", 12.7f, false, true},
        {"a locked door at hand", 12.7f, true, false},
        {"a shut door two metres off", 13.9f, false, false},
    };
    auto* door = level().Placed("door kitchen to corridor 1 leaf")->GetComponent<OpenCloseBehaviour>();
    ASSERT_NE(door, nullptr);
    driver->transform().SetParent(nullptr, true);
    driver->gameObject()->GetComponent<CharacterController>()->SetEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        door->state = OpenCloseBehaviour::openState::OPENED;
        door->Reset();
        Advance(1);
        driver->openingDoor = false;
        driver->canMove = false;
        driver->canSearch = true;
        driver->SetSimulatedPosition({9.0f, 0.8f, c.feetZ});
        driver->TryToSetTargetPosition({9.0f, 0, 10.0f});
        Step(5);
        ASSERT_TRUE(driver->hasPath());
        driver->canSearch = false;  // the way she planned while the door stood open
        door->Touched(false, false, nullptr);
        Advance(1);
        ASSERT_EQ(door->state, OpenCloseBehaviour::openState::CLOSED);
        if (c.lock) door->state = OpenCloseBehaviour::openState::CLOSED_BY_KEY;
        driver->CheckDoorInNextNodes();
        EXPECT_EQ(driver->openingDoor, c.opens);
        Advance(0.7f);  // she touches it half a second after she meets it
        EXPECT_EQ(door->state != OpenCloseBehaviour::openState::CLOSED &&
                      door->state != OpenCloseBehaviour::openState::CLOSED_BY_KEY,
                  c.opens);
        Advance(1.5f);
        EXPECT_FALSE(driver->openingDoor);
        EXPECT_NE(door->state, OpenCloseBehaviour::openState::OPENED);  // shut behind her
    }
}

// In dream mode the garage door stands open from the start, while its buttons still take it for shut.
class GroundsInDreamMode : public GroundsMechanisms {
protected:
    void SetUp() override {
        VariablesGlobales::difficultyMode = 5;
        GroundsMechanisms::SetUp();
    }
    void TearDown() override { VariablesGlobales::difficultyMode = 1; }
};

TEST_F(GroundsInDreamMode, TheGarageDoorStandsOpen) {
    Step(2);
    Transform* door = level().Placed("garage door")->transform().Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_GT(door->localPosition.y, 2.0f);
    EXPECT_FALSE(inside->opened);
}

}  // namespace
