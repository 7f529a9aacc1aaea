// Small and thin things let go over the school's floors come to rest on them: a stick, a sheet, a blade and a
// small key, thrown from a child's hand at seeded speeds and turns over the places where floors meet (the
// parking's slabs, the park's and the parking's floors side by side) and the nun room's floor, where a cable
// let go at a catch was seen to sink. And a torch, put down or thrown by the child onto the grounds' grass and
// the school's floors, where the rescue's torch was seen to sink into the grass by the balloon.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TorchTakeable.h"
#include "level/TorchesBoxBehaviour.h"
#include "RouteWorld.h"

namespace {
// The top of the floor under `at` that is not `thing` itself, or -1e9 when there is none.
float FloorUnder(const Vector3& at, const GameObject& thing) {
    for (const RaycastHit& hit : Physics::RaycastAll(Vector3(at.x, at.y + 1.0f, at.z), Vector3::down(), 3.0f))
        if (hit.collider && hit.collider->gameObject() != &thing && hit.collider->CompareTag("Floor")) return hit.point.y;
    return -1e9f;
}

// The lowest corner of the box collider of `thing`, in the world.
Vector3 LowestCorner(const GameObject& thing) {
    const auto* box = thing.GetComponent<BoxCollider>();
    if (!box) return thing.transform().position();
    Vector3 low(0, 1e9f, 0);
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner(box->size.x * ((i & 1) ? 0.5f : -0.5f), box->size.y * ((i & 2) ? 0.5f : -0.5f),
                             box->size.z * ((i & 4) ? 0.5f : -0.5f));
        const Vector3 at = thing.transform().TransformPoint(box->center + corner);
        if (at.y < low.y) low = at;
    }
    return low;
}
}  // namespace

TEST_F(RouteWorld, ThinThingsThrownOntoTheSchoolsFloorsComeToRestOnThem) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    struct Area {
        const char* name;
        float x0, x1, z0, z1, floor;
    } areas[] = {
        {"the nun room", 31.0f, 33.8f, 22.0f, 26.0f, 3.6f},
        // The parking begins at the laundry's wall (z 11.9 to 12.1).
        {"the parking's first seam", 53.0f, 53.7f, 12.5f, 35.0f, 0.0f},
        {"the parking's second seam", 58.3f, 59.0f, 14.0f, 35.0f, 0.0f},
        {"the park's and the parking's floors", 48.2f, 51.8f, 30.5f, 39.5f, 0.0f},
    };
    std::vector<GameObject*> things;
    for (const char* name : {"cable", "locker code", "cutter", "safe key"}) {
        GameObject* o = player.Object(name);
        ASSERT_NE(o, nullptr) << name;
        things.push_back(o);
    }
    Random::InitState(2626);
    std::string sunk;
    int throws = 0;
    for (int round = 0; round < 30; ++round) {
        for (const Area& area : areas) {
            // Each thing from a hand about 1.2 m up, thrown down and forward as a release throws it.
            for (GameObject* thing : things) {
                const Vector3 at(Random::Range(area.x0, area.x1), area.floor + Random::Range(0.9f, 1.3f),
                                 Random::Range(area.z0, area.z1));
                // Never from within a wall (the school's merged solids), where the game lets go of nothing: in a
                // wall's hollow a thing falls through the floor at its foot. Walls are 0.2 m thick: from anywhere
                // inside one, a face of it lies within 0.1 m.
                for (Collider* solid : Physics::OverlapSphere(at, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Ignore))
                    ASSERT_EQ(dynamic_cast<MeshCollider*>(solid), nullptr)
                        << thing->name << " let go of within " << solid->gameObject()->name << " at " << at.x << " " << at.y << " " << at.z;
                thing->SetActive(true);
                thing->transform().SetParent(nullptr);
                thing->transform().SetPosition(at);
                thing->transform().SetRotation(Quaternion::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                                                                 Random::Range(0.0f, 360.0f)));
                auto* body = thing->GetComponent<Rigidbody>();
                ASSERT_NE(body, nullptr);
                body->isKinematic = false;
                body->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
                const float heading = Random::Range(0.0f, 6.2831853f), speed = Random::Range(0.5f, 5.0f);
                body->velocity = Vector3(std::cos(heading), -Random::Range(0.2f, 1.0f), std::sin(heading)).normalized() * speed;
                body->angularVelocity = Vector3(Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f), Random::Range(-5.0f, 5.0f));
                if (auto* c = thing->GetComponent<Collider>()) c->SetEnabled(true);
            }
            player.Wait(2.5f);
            for (GameObject* thing : things) {
                ++throws;
                const Vector3 p = thing->transform().position();
                const float floor = FloorUnder(p, *thing);
                if (p.y < floor - 0.005f || p.y < area.floor - 0.05f) {
                    char line[200];
                    std::snprintf(line, sizeof line, "\n  %s over %s sank to %.3f %.3f %.3f (floor %.3f)", thing->name.c_str(),
                                  area.name, p.x, p.y, p.z, floor);
                    sunk += line;
                }
            }
        }
    }
    EXPECT_TRUE(sunk.empty()) << throws << " throws:" << sunk;
}

TEST_F(RouteWorld, TorchesPutDownOrThrownOntoTheGroundsAndTheSchoolsFloorsComeToRestOnThem) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    PlayerController* child = player.child();
    GameObject* box = player.Object("torch box");
    ASSERT_TRUE(child && child->controller && box && box->GetComponent<TorchesBoxBehaviour>());
    // A torch from the kitchen's box, in the child's hand.
    box->GetComponent<TorchesBoxBehaviour>()->Touched(true, false, nullptr);
    ASSERT_TRUE(player.WaitUntil([&] { return child->hasObjectOnHand && child->objectOnHand; }, 2)) << "the box hands out a torch";
    const Ref<GameObject> torch(child->objectOnHand->gameObject());
    auto* takeable = torch->GetComponent<TorchTakeable>();
    auto* body = torch->GetComponent<Rigidbody>();
    ASSERT_TRUE(takeable && body);
    struct Area {
        const char* name;
        float x0, x1, z0, z1, floor;
    } areas[] = {
        {"the park's grass by the balloon", -3.5f, -0.5f, 47.0f, 51.0f, 0.0f},
        {"the park's grass where four of its pieces meet", -11.7f, -9.7f, 39.7f, 41.7f, 0.0f},
        {"the park's grass by the school's back", -1.0f, 1.0f, 34.7f, 36.7f, 0.0f},
        {"the kitchen's tiles", 1.5f, 5.0f, 6.0f, 10.0f, 0.0f},
        {"the hall's stone", 21.0f, 29.0f, 2.0f, 10.0f, 0.0f},
        {"the first corridor's tiles", 1.0f, 11.0f, 13.0f, 15.0f, 0.0f},
        {"the parking's first seam", 53.0f, 53.7f, 14.0f, 35.0f, 0.0f},
    };
    Random::InitState(2627);
    std::string sunk;
    int drops = 0;
    for (int round = 0; round < 8; ++round)
        for (const Area& area : areas)
            for (const bool thrown : {false, true}) {
                // The child stands in the place, looks at the floor a stride or two ahead and lets go of the
                // torch: standing still (put down), or thrown as hard as the game throws, spinning.
                const Vector3 feet(Random::Range(area.x0, area.x1), area.floor, Random::Range(area.z0, area.z1));
                // Over a new day's morning the child is not in play.
                ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 60)) << player.Journal();
                if (!child->hasObjectOnHand) takeable->Touched(true, false, nullptr);
                child->controller->Teleport(feet + Vector3::up() * (child->controller->height / 2 + 0.05f));
                player.Frame(5);
                const float heading = Random::Range(0.0f, 6.2831853f), ahead = Random::Range(0.4f, 2.5f);
                player.LookAt(player.Feet() + Vector3(std::cos(heading) * ahead, 0, std::sin(heading) * ahead), 1.0f);
                ASSERT_TRUE(player.Drop()) << "the child lets go of the torch over " << area.name << " at " << feet.x << " " << feet.z;
                if (thrown && SimpleSmoothMouseLook::instance) {
                    body->velocity = SimpleSmoothMouseLook::instance->transform().forward().normalized() * Random::Range(0.5f, 8.0f);
                    body->angularVelocity = Vector3(Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f), Random::Range(-8.0f, 8.0f));
                }
                player.Wait(2.5f);
                ASSERT_TRUE(torch) << "the torch is gone";
                ++drops;
                // Its lowest corner, not its middle, against the floor: a torch half sunk rests on its head.
                const Vector3 p = LowestCorner(*torch);
                const float floor = FloorUnder(p, *torch);
                if (p.y < floor - 0.02f || p.y < area.floor - 0.05f) {
                    char line[200];
                    std::snprintf(line, sizeof line, "\n  %s over %s sank to %.3f %.3f %.3f (floor %.3f)", thrown ? "thrown" : "put down",
                                  area.name, p.x, p.y, p.z, floor);
                    sunk += line;
                }
                // Back into his hand for the next.
                takeable->Touched(true, false, nullptr);
                ASSERT_TRUE(player.WaitUntil([&] { return child->hasObjectOnHand; }, 1)) << "the torch is taken up again";
            }
    EXPECT_TRUE(sunk.empty()) << drops << " drops:" << sunk;
}
