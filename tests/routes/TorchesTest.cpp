// The child's fire tools aimed at what lies on the floor before him: a torch put down is set alight by the
// flame gun (the child lets go of the torch a stride or two ahead of him, takes up the gun, steps a stride back
// from the torch, looks at it and presses the gun's key once; the rescue lights its torch so, on the park's
// grass by the balloon), and a small fire on the floor is put out by the extinguisher, aimed at it alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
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

// Four rounds over the places, the child playing and empty-handed before each try of `attempt` (one press of
// a tool at what lies on the floor before him, returning what it missed); what the tries missed, line by line,
// or what stopped them.
constexpr int kRounds = 4;
template <class Attempt>
std::string OnEveryPlace(ScriptedPlayer& player, uint32_t seed, Attempt attempt) {
    Random::InitState(seed);
    std::string missed;
    for (int round = 0; round < kRounds; ++round)
        for (const Place& place : kPlaces) {
            if (!player.WaitUntil([&] { return player.Playing(); }, 60)) return missed + "\n  not playing:\n" + player.Journal();
            if (player.child()->hasObjectOnHand && !player.Drop()) return missed + "\n  he cannot let go of what he holds";
            missed += attempt(place);
        }
    return missed;
}
constexpr int kTries = kRounds * static_cast<int>(std::size(kPlaces));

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
    const std::string missed = OnEveryPlace(player, 2628, [&](const Place& place) -> std::string {
        // A torch from the box, let go of a stride or two ahead of him.
        box->GetComponent<TorchesBoxBehaviour>()->Touched(true, false, nullptr);
        if (!player.WaitUntil([&] { return child->hasObjectOnHand && child->objectOnHand; }, 2)) return "\n  the box hands out no torch";
        const Ref<GameObject> torch(child->objectOnHand->gameObject());
        auto* fire = torch->GetComponent<TorchTakeable>()->torchFire.get();
        if (!fire) return "\n  a torch without its fire";
        const float heading = StandOn(player, place), ahead = Random::Range(0.6f, 1.6f);
        player.LookAt(player.Feet() + Vector3(std::cos(heading) * ahead, 0, std::sin(heading) * ahead), 1.0f);
        if (!player.Drop()) return std::string("\n  he cannot let go of the torch on ") + place.name;
        player.Wait(1.5f);
        if (!TakeUpBeside(player, *gun, heading)) return "\n  he cannot take up the gun:\n" + player.Journal();
        // A stride back from the torch (nearer, the spray about the torch reaches his own feet), looking at it,
        // one press.
        if (!torch) return "\n  the torch is gone";
        StepBackFrom(player, torch->transform().position(), place.floor, Random::Range(0.9f, 1.2f));
        player.AimAt(*torch);
        player.Tap(KeyCode::V);
        const std::string miss = player.WaitUntil([&] { return fire->startedBurn; }, 2.5f)
                                     ? "" : Missed(player, place, "the torch", torch->transform().position());
        // Burnt out at once, so that the box hands out the next.
        if (torch) fire->FinishBurn();
        player.Wait(1.5f);
        return miss;
    });
    EXPECT_TRUE(missed.empty()) << kTries << " presses, not lit:" << missed;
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
    const std::string missed = OnEveryPlace(player, 2629, [&](const Place& place) -> std::string {
        const float heading = StandOn(player, place), ahead = Random::Range(1.2f, 1.8f);
        const Vector3 at = player.Feet() + Vector3(std::cos(heading) * ahead, 0.03f, std::sin(heading) * ahead);
        scrap->transform().SetPosition(at);
        if (!TakeUpBeside(player, *extinguisher, heading)) return "\n  he cannot take up the extinguisher:\n" + player.Journal();
        fire->StartBurn();
        if (!player.WaitUntil([&] { return fire->FlameOf(0) != nullptr; }, 2.0f)) return "\n  the scrap is not alight";
        // From a short stride to two strides back from it, looking at it, one press.
        StepBackFrom(player, at, place.floor, Random::Range(0.3f, 1.3f));
        player.LookAt(at, 1.0f);
        player.Tap(KeyCode::X);
        const std::string miss = player.WaitUntil([&] { return !fire->startedBurn; }, 1.2f) ? "" : Missed(player, place, "the scrap", at);
        fire->Restore();
        player.Wait(2.5f);
        return miss;
    });
    EXPECT_TRUE(missed.empty()) << kTries << " presses, not put out:" << missed;
}
