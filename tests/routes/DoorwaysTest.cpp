// Every doorway of the school is clear to walk through: nothing of the school (a banner, a shelf, a lamp)
// hangs into a door's gap, where the nun's or the child's capsule would stick on it while the navigation mesh,
// which looks at the floor, leads them through. What stands on the floor in a gap (a shut gate, a leaf) is the
// mesh's business; the doors' bars and locks, the things the child works, loose things and volumes do not count.
#include <gtest/gtest.h>

#include <set>
#include <string>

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

TEST_F(RouteWorld, NothingOfTheSchoolHangsIntoADoorsGap) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    LevelDescription school;
    ASSERT_TRUE(LevelFile::Load(LevelFile::PathOf("school"), LevelLayers::Conventions(), GameComponents::Registry(), school)
                    .empty());
    int doors = 0;
    std::set<std::string> found;
    for (const LevelBlock& block : school.blocks) {
        if (block.kind != LevelBlockKind::Door || block.openingWidth <= 0.5f) continue;
        ++doors;
        const Quaternion turn = Quaternion::Euler(0, block.yaw, 0);
        // Points through the gap, clear of its sides and lintel, in the wall's plane and either side of it; what
        // they meet above the knees and not at the feet hangs into the gap.
        std::set<Collider*> low, high;
        for (float u = -block.openingWidth / 2 + 0.2f; u <= block.openingWidth / 2 - 0.2f; u += 0.2f)
            for (float v = 0.15f; v <= block.openingHeight - 0.15f; v += 0.2f)
                for (float w : {-0.35f, -0.15f, 0.0f, 0.15f, 0.35f}) {
                    const Vector3 at = block.position + turn * Vector3(block.openingOffset + u, v, w);
                    for (Collider* in : Physics::OverlapSphere(at, 0.1f, Physics::kDefaultRaycastLayers,
                                                               QueryTriggerInteraction::Ignore))
                        (v < 0.5f ? low : high).insert(in);
                }
        for (Collider* in : high) {
            GameObject* go = in->gameObject();
            // The doors' own bars and locks, and the things the child works, are his to move.
            if (low.count(in) || go->CompareTag("Player") || go->CompareTag("Nun") || go->GetComponentInParent<TouchableElement>())
                continue;
            if (auto* body = go->GetComponentInParent<Rigidbody>(); body && !body->isKinematic) continue;
            found.insert(go->name + " in " + (block.name.empty() ? "a door" : block.name));
        }
    }
    EXPECT_GT(doors, 20);
    std::string list;
    for (const std::string& f : found) list += "\n  " + f;
    EXPECT_TRUE(found.empty()) << found.size() << " things hang into doorways:" << list;
}
