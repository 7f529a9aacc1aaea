// The child's fire tools aimed at what lies on the floor before him: a torch put down is set alight by the
// flame gun (the child lets go of the torch a stride or two ahead of him, takes up the gun, steps a stride back
// from the torch, looks at it and presses the gun's key once; the rescue lights its torch so, on the park's
// grass by the balloon), and a small fire on the floor is put out by the extinguisher, aimed at it alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "level/ExtintorTakeable.h"
#include "level/FireBehaviourCloth.h"
#include "level/FireBehaviourTorch.h"
#include "level/LevelShape.h"
#include "level/TorchesBoxBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "player/PlayerController.h"
#include "player/TorchTakeable.h"
#include "RouteWorld.h"

namespace {

// Floors of the school the tools are tried on: the child stands somewhere in [x0, x1] × [z0, z1].
struct Place {
    const char* name;
    float x0, x1, z0, z1, floor;
};
constexpr Place kPlaces[] = {
    {"the park's grass by the balloon", -3.0f, -1.0f, 47.5f, 50.5f, 0.0f},
    {"the hall's stone", 22.0f, 28.0f, 3.0f, 9.0f, 0.0f},
    {"the park's grass by the school's back", -1.0f, 1.0f, 34.7f, 36.7f, 0.0f},
};

// The child put on a random spot of `place`, facing a random way (radians, returned).
float StandOn(ScriptedPlayer& player, const Place& place) {
    PlayerController* child = player.child();
    const Vector3 feet(Random::Range(place.x0, place.x1), place.floor, Random::Range(place.z0, place.z1));
    child->controller->Teleport(feet + Vector3::up() * (child->controller->height / 2 + 0.05f));
    player.Frame(5);
    return Random::Range(0.0f, 6.2831853f);
}

// The tool put down beside the child, off the way he faces (`heading`), and taken up.
bool TakeUpBeside(ScriptedPlayer& player, GameObject& tool, float heading) {
    tool.transform().SetParent(nullptr);
    tool.transform().SetPosition(player.Feet() + Vector3(std::cos(heading + 2.0f), 0.1f, std::sin(heading + 2.0f)) * 0.8f);
    if (auto* body = tool.GetComponent<Rigidbody>()) body->velocity = Vector3::zero();
    player.Wait(0.5f);
    return player.Take(tool);
}

// A stride (`from` metres) back from `at` on the floor, facing it.
void StepBackFrom(ScriptedPlayer& player, const Vector3& at, float floor, float from) {
    Vector3 back = player.Feet() - at;
    back.y = 0;
    back = back.sqrMagnitude() > 1e-4f ? back.normalized() : Vector3(1, 0, 0);
    player.WalkTo(Vector3(at.x, floor, at.z) + back * from, 0.15f);
}

std::string Missed(ScriptedPlayer& player, const Place& place, const char* what, const Vector3& at) {
    const Vector3 f = player.Feet();
    char line[240];
    std::snprintf(line, sizeof line, "\n  on %s: %s at %.2f %.2f %.2f, the child at %.2f %.2f %.2f", place.name, what,
                  at.x, at.y, at.z, f.x, f.y, f.z);
    return line;
}

}  // namespace

TEST_F(RouteWorld, TheFlameGunAimedAtATorchLyingOnTheFloorSetsItAlight) {
    // The flame gun is in the school only once it is bought.
    ShopItemSaveDataPackage store;
    store.AddItem({204});
    PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    PlayerController* child = player.child();
    GameObject *box = player.Object("torch box"), *gun = player.Object("flame gun");
    ASSERT_TRUE(child && child->controller && box && box->GetComponent<TorchesBoxBehaviour>() && gun && gun->activeSelf());
    Random::InitState(2628);
    std::string missed;
    int tries = 0;
    for (int round = 0; round < 4; ++round)
        for (const Place& place : kPlaces) {
            // A torch from the box, let go of a stride or two ahead of him.
            ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 60)) << player.Journal();
            if (child->hasObjectOnHand) ASSERT_TRUE(player.Drop());
            box->GetComponent<TorchesBoxBehaviour>()->Touched(true, false, nullptr);
            ASSERT_TRUE(player.WaitUntil([&] { return child->hasObjectOnHand && child->objectOnHand; }, 2)) << "the box hands out a torch";
            const Ref<GameObject> torch(child->objectOnHand->gameObject());
            auto* fire = torch->GetComponent<TorchTakeable>()->torchFire.get();
            ASSERT_NE(fire, nullptr);
            const float heading = StandOn(player, place), ahead = Random::Range(0.6f, 1.6f);
            player.LookAt(player.Feet() + Vector3(std::cos(heading) * ahead, 0, std::sin(heading) * ahead), 1.0f);
            ASSERT_TRUE(player.Drop()) << "let go of the torch on " << place.name;
            player.Wait(1.5f);
            ASSERT_TRUE(TakeUpBeside(player, *gun, heading)) << player.Journal();
            // A stride back from the torch (nearer, the spray about the torch reaches his own feet), looking at
            // it, one press.
            ASSERT_TRUE(torch) << "the torch is gone";
            StepBackFrom(player, torch->transform().position(), place.floor, Random::Range(0.9f, 1.2f));
            player.AimAt(*torch);
            player.Tap(KeyCode::V);
            ++tries;
            if (!player.WaitUntil([&] { return fire->startedBurn; }, 2.5f))
                missed += Missed(player, place, "the torch", torch->transform().position());
            // Burnt out at once, so that the box hands out the next.
            if (torch) fire->FinishBurn();
            player.Wait(1.5f);
        }
    EXPECT_TRUE(missed.empty()) << tries << " presses, not lit:" << missed;
}

TEST_F(RouteWorld, TheExtinguisherAimedAtASmallFireOnTheFloorPutsItOut) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    PlayerController* child = player.child();
    GameObject* extinguisher = player.Object("extinguisher");
    ASSERT_TRUE(child && child->controller && extinguisher && extinguisher->GetComponent<ExtintorTakeable>());
    // A burning scrap of cloth a hand across on the floor.
    GameObject* scrap = extinguisher->scene()->CreateGameObject("burning scrap");
    scrap->transform().localScale = {0.1f, 0.06f, 0.1f};
    scrap->AddComponent<LevelShape>()->color = {0.6f, 0.5f, 0.4f};
    scrap->AddComponent<BoxCollider>();
    auto* fire = scrap->AddComponent<FireBehaviourCloth>();
    fire->meshObjects = {Ref<GameObject>(scrap)};
    player.Frame(2);
    Random::InitState(2629);
    std::string missed;
    int tries = 0;
    for (int round = 0; round < 4; ++round)
        for (const Place& place : kPlaces) {
            ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 60)) << player.Journal();
            if (child->hasObjectOnHand) ASSERT_TRUE(player.Drop());
            const float heading = StandOn(player, place), ahead = Random::Range(1.2f, 1.8f);
            const Vector3 at = player.Feet() + Vector3(std::cos(heading) * ahead, 0.03f, std::sin(heading) * ahead);
            scrap->transform().SetPosition(at);
            ASSERT_TRUE(TakeUpBeside(player, *extinguisher, heading)) << player.Journal();
            fire->StartBurn();
            ASSERT_TRUE(player.WaitUntil([&] { return fire->FlameOf(0) != nullptr; }, 2.0f)) << "the scrap is alight";
            // From a short stride to two strides back from it, looking at it, one press.
            StepBackFrom(player, at, place.floor, Random::Range(0.3f, 1.3f));
            player.LookAt(at, 1.0f);
            player.Tap(KeyCode::X);
            ++tries;
            if (!player.WaitUntil([&] { return !fire->startedBurn; }, 1.2f)) missed += Missed(player, place, "the scrap", at);
            fire->Restore();
            player.Wait(2.5f);
        }
    EXPECT_TRUE(missed.empty()) << tries << " presses, not put out:" << missed;
}
