// The nun's ways on the school itself: one held off (a child standing in a doorway or an open door's leaf,
// which the navigation mesh does not know of) is given up after a while, and one under way is not.
#include <gtest/gtest.h>

#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "RouteWorld.h"

TEST_F(RouteWorld, ANunHeldOffHerWayGivesItUpAndOneUnderWayDoesNot) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    using N = ZombieBehaviour::NunState;
    ZombieBehaviour* nun = NunsManager::MainNun();
    ASSERT_NE(nun, nullptr);
    // Through the arch from the ground floor's stair hall to corridor 3 (x = 26, 3 m wide about z = 14).
    const Vector3 from(23.0f, 0.0f, 13.8f), to(29.9f, 0.0f, 14.5f);
    // On a wander, and on her way to where she last saw the child (an open door's leaf held her off it in a
    // corner for good).
    struct Way {
        N state;
        const char* what;
    } ways[] = {{N::RANDOM_WAY, "a wander"}, {N::FOLLOWING_LAST_SEEN_POSITION, "her way to where she last saw him"}};
    for (const Way& way : ways)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(way.what) + (held ? ", held off" : ", under way"));
            GameObject* block = nullptr;
            if (held) {
                // Something standing in the arch, nearly its width across.
                block = Make("in the arch");
                block->transform().SetPosition({24.9f, 0.9f, 14.0f});
                block->AddComponent<BoxCollider>()->size = Vector3(0.3f, 1.8f, 2.6f);
            }
            nun->ChangeState(N::IDLE, "placed");
            nun->PlaceFeetAt(from);
            player.Wait(0.5f);
            nun->TryToSetTargetPosition(to, way.state);
            ASSERT_TRUE(player.WaitUntil([&] { return nun->state == way.state; }, 1.0f));
            const Vector3 wanted = nun->destination;
            // Still on her way after 2.5 s (walking it takes about 4), given up within 6 s when held off.
            const auto onIt = [&] { return nun->state == way.state && Vector3::Distance(nun->destination, wanted) < 0.01f; };
            player.Wait(2.5f);
            if (!held) {
                EXPECT_TRUE(onIt()) << "a way under way given up, the nun at " << nun->Feet().x << " " << nun->Feet().z;
                continue;
            }
            EXPECT_LT(nun->Feet().x, 24.9f) << "the nun got past what stands in the arch";
            EXPECT_TRUE(player.WaitUntil([&] { return !onIt(); }, 3.5f))
                << "the nun stands pressed against what holds her off, at " << nun->Feet().x << " " << nun->Feet().z;
            block->SetActive(false);
        }
}
