// A torch put down on the floor is set alight by the flame gun aimed at it: the child lets go of the torch a
// stride or two ahead of him, takes up the gun, steps a stride back from the torch, looks at it and presses
// the gun's key once. The rescue lights its torch so, on the park's grass by the balloon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "level/FireBehaviourTorch.h"
#include "level/TorchesBoxBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "player/PlayerController.h"
#include "player/TorchTakeable.h"
#include "RouteWorld.h"

TEST_F(RouteWorld, TheFlameGunAimedAtATorchLyingOnTheFloorSetsItAlight) {
    // The flame gun is in the school only once it is bought.
    ShopItemSaveDataPackage store;
    store.AddItem({204});
    PlayerPrefs::SetString(ShopManager::shopdata_key, store.ToJSON());
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    PlayerController* child = player.child();
    GameObject *box = player.Object("torch box"), *gun = player.Object("flame gun");
    ASSERT_TRUE(child && child->controller && box && box->GetComponent<TorchesBoxBehaviour>() && gun && gun->activeSelf());
    struct Place {
        const char* name;
        float x0, x1, z0, z1, floor;
    } places[] = {
        {"the park's grass by the balloon", -3.0f, -1.0f, 47.5f, 50.5f, 0.0f},
        {"the hall's stone", 22.0f, 28.0f, 3.0f, 9.0f, 0.0f},
        {"the park's grass by the school's back", -1.0f, 1.0f, 34.7f, 36.7f, 0.0f},
    };
    Random::InitState(2628);
    std::string missed;
    int tries = 0;
    for (int round = 0; round < 4; ++round)
        for (const Place& place : places) {
            // A torch from the box, let go of a stride or two ahead of him.
            ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 60)) << player.Journal();
            if (child->hasObjectOnHand) ASSERT_TRUE(player.Drop());
            box->GetComponent<TorchesBoxBehaviour>()->Touched(true, false, nullptr);
            ASSERT_TRUE(player.WaitUntil([&] { return child->hasObjectOnHand && child->objectOnHand; }, 2)) << "the box hands out a torch";
            const Ref<GameObject> torch(child->objectOnHand->gameObject());
            auto* fire = torch->GetComponent<TorchTakeable>()->torchFire.get();
            ASSERT_NE(fire, nullptr);
            const Vector3 feet(Random::Range(place.x0, place.x1), place.floor, Random::Range(place.z0, place.z1));
            child->controller->Teleport(feet + Vector3::up() * (child->controller->height / 2 + 0.05f));
            player.Frame(5);
            const float heading = Random::Range(0.0f, 6.2831853f), ahead = Random::Range(0.6f, 1.6f);
            player.LookAt(player.Feet() + Vector3(std::cos(heading) * ahead, 0, std::sin(heading) * ahead), 1.0f);
            ASSERT_TRUE(player.Drop()) << "let go of the torch on " << place.name;
            player.Wait(1.5f);
            // The gun beside him, taken up.
            gun->transform().SetParent(nullptr);
            gun->transform().SetPosition(player.Feet() + Vector3(std::cos(heading + 2.0f), 0.1f, std::sin(heading + 2.0f)) * 0.8f);
            if (auto* body = gun->GetComponent<Rigidbody>()) body->velocity = Vector3::zero();
            player.Wait(0.5f);
            ASSERT_TRUE(player.Take(*gun)) << player.Journal();
            // A stride back from the torch (nearer, the spray about the torch reaches his own feet), looking at
            // it, one press.
            ASSERT_TRUE(torch) << "the torch is gone";
            const Vector3 at = torch->transform().position();
            Vector3 back = player.Feet() - at;
            back.y = 0;
            back = back.sqrMagnitude() > 1e-4f ? back.normalized() : Vector3(1, 0, 0);
            player.WalkTo(Vector3(at.x, place.floor, at.z) + back * Random::Range(0.9f, 1.2f), 0.15f);
            player.AimAt(*torch);
            player.Tap(KeyCode::V);
            ++tries;
            if (!player.WaitUntil([&] { return fire->startedBurn; }, 2.5f)) {
                const Vector3 t = torch->transform().position(), f = player.Feet();
                char line[240];
                std::snprintf(line, sizeof line, "\n  on %s: the torch at %.2f %.2f %.2f, the child at %.2f %.2f %.2f", place.name,
                              t.x, t.y, t.z, f.x, f.y, f.z);
                missed += line;
            }
            // Burnt out at once, so that the box hands out the next; the gun let go of only once its spray is
            // over (let go while it sprays, it goes on spraying where it lies, and the child burns).
            if (torch) fire->FinishBurn();
            player.Wait(1.5f);
        }
    EXPECT_TRUE(missed.empty()) << tries << " presses, not lit:" << missed;
}
