// Every doorway of the school is clear to walk through: nothing of the school (a banner, a shelf, a lamp)
// hangs into a door's gap, where the nun's or the child's capsule would stick on it while the navigation mesh,
// which looks at the floor, leads them through; nor does a piece of furniture stand in a gap's way. What shuts a
// gap (a shut gate, a leaf) is the mesh's business; the doors' bars and locks, loose things and volumes do not
// count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "platform/core/Quaternion.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/TouchableElement.h"
#include "RouteWorld.h"

namespace {

// The school's doorways wider than a crawl, as the level describes them.
std::vector<LevelBlock> Doorways() {
    LevelDescription school;
    EXPECT_TRUE(LevelFile::Load(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(), school)
                    .empty());
    std::vector<LevelBlock> doors;
    for (const LevelBlock& block : school.blocks)
        if (block.kind == LevelBlockKind::Door && block.openingWidth > 0.5f) doors.push_back(block);
    return doors;
}

// A point of a doorway: `u` along the wall from the gap's middle, `v` up from its floor, `w` off the wall's
// middle plane.
Vector3 InTheGap(const LevelBlock& block, float u, float v, float w) {
    return block.position + Quaternion::Euler(0, block.yaw, 0) * Vector3(block.openingOffset + u, v, w);
}

// What of the school is met by small spheres through the gap, clear of its sides by 0.2 m, from `low` up to
// its lintel less 0.15 m, at each of the offsets `ws` off the wall; with `f` for each collider and the offset.
void ThroughTheGap(const LevelBlock& block, float low, std::initializer_list<float> ws,
                   const std::function<void(Collider*, float u, float v, float w)>& f) {
    for (float u = -block.openingWidth / 2 + 0.2f; u <= block.openingWidth / 2 - 0.2f; u += 0.2f)
        for (float v = low; v <= block.openingHeight - 0.15f; v += 0.2f)
            for (float w : ws)
                for (Collider* in : Physics::OverlapSphere(InTheGap(block, u, v, w), 0.1f, Physics::kDefaultRaycastLayers,
                                                           QueryTriggerInteraction::Ignore))
                    f(in, u, v, w);
}

// The walkers themselves and what moves when pushed are not the school's.
bool AWalkerOrLoose(Collider* in) {
    GameObject* go = in->gameObject();
    if (go->CompareTag("Player") || go->CompareTag("Nun")) return true;
    Rigidbody* body = go->GetComponentInParent<Rigidbody>();
    return body && !body->isKinematic;
}

}  // namespace

TEST_F(RouteWorld, NothingOfTheSchoolHangsIntoADoorsGap) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    const std::vector<LevelBlock> doors = Doorways();
    std::set<std::string> found;
    for (const LevelBlock& block : doors) {
        // Points through the gap, in the wall's plane and either side of it; what they meet above the knees and
        // not at the feet hangs into the gap.
        std::set<Collider*> low, high;
        ThroughTheGap(block, 0.15f, {-0.35f, -0.15f, 0.0f, 0.15f, 0.35f},
                      [&](Collider* in, float, float v, float) { (v < 0.5f ? low : high).insert(in); });
        for (Collider* in : high) {
            GameObject* go = in->gameObject();
            // The doors' own bars and locks, and the things the child works, are his to move.
            if (low.count(in) || AWalkerOrLoose(in) || go->GetComponentInParent<TouchableElement>()) continue;
            found.insert(go->name + " in " + (block.name.empty() ? "a door" : block.name));
        }
    }
    EXPECT_GT(doors.size(), 20u);
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << found.size() << " things hang into doorways:" << list;
}

// Nor does a piece of furniture stand in a doorway's way, nearly a metre in front of the wall on either side, where the
// nun and the child come up to the gap and go through it: what shuts a gap or holds it shut (a leaf, a shutter, a
// bar, a lock) is thin and lies along the wall; furniture reaches out from it, and a post stands clear of it.
TEST_F(RouteWorld, NoFurnitureStandsInADoorwaysWay) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    std::set<std::string> found;
    for (const LevelBlock& block : Doorways()) {
        const Quaternion back = Quaternion::Inverse(Quaternion::Euler(0, block.yaw, 0));
        // The point of `in` nearest to one seen from far off, in the doorway's axes: x along the wall, z off it.
        const auto seen = [&](Collider* in, float u, float v, float w) {
            return back * (in->ClosestPoint(InTheGap(block, u, v, w)) - block.position);
        };
        ThroughTheGap(block, 0.15f, {-0.85f, -0.7f, -0.55f, -0.4f, -0.25f, 0.25f, 0.4f, 0.55f, 0.7f, 0.85f},
                      [&](Collider* in, float u, float v, float w) {
            if (AWalkerOrLoose(in)) return;
            const float front = seen(in, u, v, 3.0f).z, rear = seen(in, u, v, -3.0f).z;
            const float across = std::fabs(seen(in, 5.0f, v, w).x - seen(in, -5.0f, v, w).x);
            // Wholly on one side, clear of the wall's face, on the floor and narrower than the gap (a shutter
            // down in front of a door spans it): a post, a stand, a pipe in front of the gap.
            const bool post = front * rear > 0 && std::min(std::fabs(front), std::fabs(rear)) > 0.25f && v < 0.5f &&
                              across < block.openingWidth / 2;
            if (std::fabs(front - rear) > 0.2f || post)
                found.insert(in->gameObject()->name + " in " + (block.name.empty() ? "a door" : block.name));
        });
    }
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << found.size() << " things stand in doorways' ways:" << list;
}
