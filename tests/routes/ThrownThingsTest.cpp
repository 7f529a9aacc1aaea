// Small and thin things let go over the school's floors come to rest on them: a stick, a sheet, a blade and a
// small key, thrown from a child's hand at seeded speeds and turns over the places where floors meet (the
// parking's slabs, the park's and the parking's floors side by side) and the nun room's floor, where a cable
// let go at a catch was seen to sink.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "RouteWorld.h"

namespace {
// The top of the floor under `at` that is not `thing` itself, or -1e9 when there is none.
float FloorUnder(const Vector3& at, const GameObject& thing) {
    for (const RaycastHit& hit : Physics::RaycastAll(Vector3(at.x, at.y + 1.0f, at.z), Vector3::down(), 3.0f))
        if (hit.collider && hit.collider->gameObject() != &thing && hit.collider->CompareTag("Floor")) return hit.point.y;
    return -1e9f;
}
}  // namespace

TEST_F(RouteWorld, ThinThingsThrownOntoTheSchoolsFloorsComeToRestOnThem) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    struct Area {
        const char* name;
        float x0, x1, z0, z1, floor;
    } areas[] = {
        {"the nun room", 31.0f, 33.8f, 22.0f, 26.0f, 3.6f},
        {"the parking's first seam", 53.0f, 53.7f, 10.0f, 35.0f, 0.0f},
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
