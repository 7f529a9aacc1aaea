// The child in the school as the level builds it: a shut door's leaf holds him back until it swings open, and
// a door he swings open never shuts him off its doorway; he fits inside a locker and is hidden once its door
// swings shut on him; a quick spot lays him where its place says.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "level/ElevatorDoorBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/TorchesBoxBehaviour.h"
#include "platform/level/LevelRoot.h"
#include "player/FastHide.h"
#include "player/HiddenTrigger.h"
#include "level/FireBehaviourBase.h"
#include "level/FireBehaviourTorch.h"
#include "level/LevelLayers.h"
#include "platform/render/ParticleSystem.h"
#include "player/TorchTakeable.h"
#include "player/PlayerWorld.h"
#include "services/AnalyticsController.h"
#include "support/ScriptedAnalytics.h"

namespace {

using S = OpenCloseBehaviour::openState;

class SchoolWithTheChild : public PlayerWorld {
protected:
    GameObject* Object(const std::string& path) {
        if (Transform* found = level().gameObject()->transform().Find(path)) return found->gameObject();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    // A torch from the school's box, in the child's hand; null when none came.
    TorchTakeable* TorchFromTheBox() {
        torchBox = Object("torch box")->GetComponent<TorchesBoxBehaviour>();
        torchBox->Touched(true, false, nullptr);
        Advance(0.05f);
        auto* torch = dynamic_cast<TorchTakeable*>(child->objectOnHand.get());
        return torch && torch->torchFire ? torch : nullptr;
    }
    TorchesBoxBehaviour* torchBox = nullptr;
};

}  // namespace

TEST_F(SchoolWithTheChild, TheChildFitsInALockerAndIsHiddenOnceItsDoorSwingsShut) {
    OnLevel("school");
    for (const char* name : {"locker corridor 1", "wardrobe dormitory", "locker bunker"}) {
        SCOPED_TRACE(name);
        GameObject* locker = Object(name);
        ASSERT_NE(locker, nullptr);
        auto* door = locker->transform().Find("door")->gameObject()->GetComponent<OpenCloseBehaviour>();
        auto* volume = locker->transform().Find("hiding place")->gameObject()->GetComponent<HiddenTrigger>();
        ASSERT_EQ(door->state, S::CLOSED);
        door->Touched(true, false, nullptr);
        StepPhysics(45);
        ASSERT_EQ(door->state, S::OPENED);
        // Inside, facing out through the door.
        const Vector3 inside = locker->transform().TransformPoint({0, 0, -0.02f});
        PutAt(inside, locker->transform().eulerAngles().y);
        StepPhysics(10);
        EXPECT_LT(std::hypot(Feet().x - inside.x, Feet().z - inside.z), 0.1f) << "the body does not fit inside";
        EXPECT_FALSE(child->isHidden);

        door->Touched(true, false, nullptr);
        StepPhysics(2);
        EXPECT_TRUE(child->isHidden) << "hidden as soon as the door starts closing";
        EXPECT_EQ(child->currentHide.get(), volume);
        StepPhysics(45);
        EXPECT_EQ(door->state, S::CLOSED);
        EXPECT_TRUE(child->isHidden);

        door->Touched(true, false, nullptr);
        StepPhysics(2);
        EXPECT_FALSE(child->isHidden) << "out as soon as the door starts opening";
        door->Touched(true, false, nullptr);  // back as it was
        StepPhysics(45);
    }
}

TEST_F(SchoolWithTheChild, AQuickSpotLaysTheChildInItsPlaceAndLetsHimOut) {
    OnLevel("school");
    for (const char* name : {"hide under kitchen table", "bed 3/hiding place"}) {
        SCOPED_TRACE(name);
        GameObject* spot = Object(name);
        ASSERT_NE(spot, nullptr);
        auto* hide = spot->GetComponent<FastHide>();
        PutAt(spot->transform().position(), 0);
        StepPhysics(5);
        ASSERT_EQ(child->currentHide.get(), hide) << "standing in the spot's volume offers it";
        hide->OnHide();
        StepPhysics(2);
        EXPECT_TRUE(child->isHidden);
        const Vector3 lying = hide->nunPositionDiscover->transform().position();
        EXPECT_LT(std::hypot(child->transform().position().x - lying.x, child->transform().position().z - lying.z), 0.05f);
        hide->OnExitHide();
        StepPhysics(5);
        EXPECT_FALSE(child->isHidden);
    }
}

TEST_F(SchoolWithTheChild, AShutDoorHoldsHimBackUntilItSwingsOpen) {
    OnLevel("school");
    GameObject* leaf = Object("pink door/pink door leaf");
    ASSERT_NE(leaf, nullptr);
    auto* door = leaf->GetComponent<OpenCloseBehaviour>();
    ASSERT_EQ(door->state, S::CLOSED_FOREVER);
    PutAt({14.0f, 3.6f, 13.4f}, 180);  // in the corridor, facing the pink room's door
    Hold(KeyCode::W, 90);
    EXPECT_GT(Feet().z, 12.0f) << "through a shut door";
    door->Touched(true, false, nullptr);  // without the key: it rattles and stays shut
    StepPhysics(45);
    EXPECT_EQ(door->state, S::CLOSED_FOREVER);

    door->state = S::CLOSED;  // as the pink key leaves it
    door->Touched(true, false, nullptr);
    StepPhysics(45);
    ASSERT_EQ(door->state, S::OPENED);
    PutAt({14.0f, 3.6f, 13.4f}, 180);
    Hold(KeyCode::W, 90);
    EXPECT_LT(Feet().z, 11.0f) << "the open door lets him into the pink room";
}

// Out of the dormitory where he wakes, through its door into the corridor: the first time on this
// install, and only then, the second analytics service hears that he left the first room.
TEST_F(SchoolWithTheChild, WalkingOutOfTheDormitoryReportsLeavingTheFirstRoomOnce) {
    ScriptedAnalytics service;
    runtime().services().analytics = &service;
    runtime().services().customEvents = &service;
    Make("Managers")->AddComponent<AnalyticsController>();
    OnLevel("school");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PutAt({7.0f, 3.6f, 10.5f}, 0);  // in the dormitory, facing its door
        Hold(KeyCode::W, 90);
        EXPECT_GT(Feet().z, 13.5f) << "out in the corridor";
        EXPECT_EQ(service.Find("custom", "Exit_First_Room").size(), 1u);
    }
    runtime().services() = ServicePorts();
}

// A door the child opens standing in its swing does not sweep him behind its leaf: from either side of every
// door of the school that a touch opens, he shuts it, opens it again from half a metre in front and walks on through the
// doorway.
TEST_F(SchoolWithTheChild, HeWalksThroughEveryDoorwayOfTheSchoolAfterOpeningItsDoorFromEitherSide) {
    OnLevel("school");
    SendTheNunsOff();
    int doorways = 0;
    for (OpenCloseBehaviour* door : GameObject::FindObjectsOfType<OpenCloseBehaviour>()) {
        if (door->type != OpenCloseBehaviour::objectType::DOOR) continue;
        if (dynamic_cast<ElevatorDoorBehaviour*>(door)) continue;  // the lift's door opens on the cabinet, not on a way through
        if (door->state == S::CLOSED) {  // a room's door that starts shut is opened first
            door->Touched(true, false, nullptr);
            StepPhysics(45);
        }
        if (door->state != S::OPENED) continue;
        ASSERT_EQ(door->openPositionForEnemie.size(), 2u) << door->gameObject()->name;
        const Vector3 a = door->openPositionForEnemie[0]->transform().position();
        const Vector3 b = door->openPositionForEnemie[1]->transform().position();
        const Vector3 gap = (a + b) * 0.5f;
        ++doorways;
        for (const Vector3& dir : {(b - a).normalized(), (a - b).normalized()}) {
            SCOPED_TRACE(door->gameObject()->name + (dir == (b - a).normalized() ? " from its first side" : " from its second side"));
            door->Touched(true, false, nullptr);
            StepPhysics(45);
            ASSERT_EQ(door->state, S::CLOSED);
            PutAt(gap - dir * 0.6f, std::atan2(dir.x, dir.z) * 57.29578f);
            door->Touched(true, false, nullptr);
            StepPhysics(45);
            ASSERT_EQ(door->state, S::OPENED);
            Keys().PressKey(KeyCode::W);
            for (int i = 0; i < 40; ++i) {
                child->fireCOllisionAmount = 0;  // a room's candles do not end the walk
                StepPhysics(1);
            }
            Keys().ReleaseKey(KeyCode::W);
            StepPhysics(1);
            ASSERT_FALSE(child->blocked);
            EXPECT_GT(Vector3::Dot(Feet() - gap, dir), 0.5f) << "held back at the doorway";
        }
    }
    EXPECT_GE(doorways, 20);
}

// The school's torch box hands out ten torches at most; a used-up one makes room for the next.
TEST_F(SchoolWithTheChild, TheTorchBoxHandsOutTenTorchesAtMost) {
    OnLevel("school");
    auto* box = Object("torch box")->GetComponent<TorchesBoxBehaviour>();
    ASSERT_NE(box, nullptr);
    auto torches = [] { return GameObject::FindObjectsOfType<TorchTakeable>().size(); };
    const size_t before = torches();
    for (int n = 1; n <= 10; ++n) {
        box->Touched(true, false, nullptr);
        Advance(0.05f);
        ASSERT_TRUE(child->Holds());
        EXPECT_NE(dynamic_cast<TorchTakeable*>(child->objectOnHand.get()), nullptr) << "torch " << n << " in the hand";
    }
    EXPECT_EQ(torches(), before + 10);
    EXPECT_FALSE(box->interactuable);
    box->Touched(true, false, nullptr);
    Advance(0.05f);
    EXPECT_EQ(torches(), before + 10) << "no eleventh torch";
    box->OnWastedTorch();
    EXPECT_TRUE(box->interactuable);
    box->Touched(true, false, nullptr);
    Advance(0.05f);
    EXPECT_EQ(torches(), before + 11);
}

// A torch from the school's box is the level's burning torch: lit in the hand, its flame moves with it, and the
// child then carries fire.
TEST_F(SchoolWithTheChild, ATorchFromTheBoxLightsInTheHand) {
    OnLevel("school");
    TorchTakeable* torch = TorchFromTheBox();
    ASSERT_NE(torch, nullptr);
    EXPECT_FALSE(ui->WearingTorchWithFire());
    torch->torchFire->StartBurn();  // as a flame's touch lights it
    ASSERT_NE(torch->torchFire->fireEmitter, nullptr);
    torchBox->Touched(true, false, nullptr);  // a second torch, and the lit one back into the hand
    Advance(0.05f);
    torch->Touched(true, false, nullptr);
    Step();
    auto* flame = torch->torchFire->fireEmitter->GetComponent<ParticleSystem>();
    EXPECT_EQ(flame->main.simulationSpace, ParticleSystem::SimulationSpace::Local);
    EXPECT_TRUE(ui->WearingTorchWithFire());
}

// A lit torch in the hand never burns the child who holds it, and still sets alight what its flame licks; let
// go, once it has landed, its flame burns whoever it touches again, the child too.
TEST_F(SchoolWithTheChild, ALitTorchInTheHandSparesItsHolderAndSetsThingsAlight) {
    OnLevel("school");
    TorchTakeable* torch = TorchFromTheBox();
    ASSERT_NE(torch, nullptr);
    torch->torchFire->StartBurn();
    ASSERT_NE(torch->torchFire->fireEmitter, nullptr);
    auto* flame = torch->torchFire->fireEmitter->GetComponent<ParticleSystem>();
    const int player = 1 << LevelLayers::kPlayer, things = 1 << LevelLayers::kDefault;
    EXPECT_EQ(flame->collision.collidesWith & player, 0) << "in the hand it passes through its holder";
    EXPECT_NE(flame->collision.collidesWith & things, 0);
    EXPECT_EQ(flame->collision.collidesWith & (1 << LevelLayers::kWall), 0) << "as every flame, not the building";

    // A cardboard box held over the flame.
    auto* cloth = Object("gym box 1")->GetComponent<FireBehaviourBase>();
    ASSERT_NE(cloth, nullptr);
    cloth->transform().SetPosition(flame->transform().position() + look->transform().forward() * 0.15f +
                                   Vector3::up() * 0.5f);
    for (int i = 0; i < 180 && !cloth->startedBurn; ++i) StepPhysics(1);
    EXPECT_TRUE(cloth->startedBurn) << "the flame in the hand lights it";
    cloth->Restore();
    cloth->transform().SetPosition({0, -50, 0});
    for (int i = 0; i < 120; ++i) StepPhysics(1);
    EXPECT_EQ(child->fireCOllisionAmount, 0) << "three seconds with a lit torch in the hand";
    EXPECT_FALSE(child->blocked);

    ui->OnClickRelease();
    for (int i = 0; i < 90; ++i) StepPhysics(1);
    EXPECT_FALSE(child->Holds());
    EXPECT_NE(flame->collision.collidesWith & player, 0) << "landed, it burns the child again";
    EXPECT_NE(flame->collision.collidesWith & things, 0);
}
