// The mausoleum as a returning player finds it once he has completed the cemetery's chapter: the hub opens
// the cemetery's gate as the level starts, the three special stones already sit in the plaque by the
// mausoleum's door, the loose ones are gone and the nun's safe stands open. A hole touched with an empty hand
// asks for a stone; one touch on a leaf opens both, and the child walks into the mausoleum. On the ghost's
// mode, and on normal, where a catch costs a day and the route goes on from the new day. (The three stones
// found and set one by one are the cemetery chapter's own route.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chapters/MausoleoDoorBehaviour.h"
#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/MausoleumStoneHole.h"
#include "chapters/TombsManager.h"
#include "level/StrongBoxBehaviour.h"
#include "platform/core/Quaternion.h"
#include "progress/VirtualCurrency.h"
#include "PuzzleRouteWorld.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class MausoleumRoute : public PuzzleRouteWorld, public ::testing::WithParamInterface<Difficulty> {
protected:
    bool FindTheMausoleum() {
        plaque = TombsManager::instance ? TombsManager::instance->stonesBehaviour.get() : nullptr;
        int k = 0;
        for (const char* kind : {"sun", "moon", "ground"}) {
            loose[k] = player.Object(std::string(kind) + " stone");
            shown[k] = player.Object(std::string("set ") + kind + " stone");
            GameObject* hole = player.Object(std::string("stone hole ") + kind);
            holes[k] = hole ? hole->GetComponent<SpecialStoneHoleBehaviour>() : nullptr;
            if (!loose[k] || !shown[k] || !holes[k]) return false;
            ++k;
        }
        GameObject* door = player.Object("safe door");
        safe = door ? door->GetComponent<StrongBoxBehaviour>() : nullptr;
        return plaque && plaque->doors.size() == 2 && safe;
    }
    // Neither leaf is left to touch and both stand at their open turn.
    bool Open() const {
        for (const Ref<MausoleoDoorBehaviour>& leaf : plaque->doors)
            if (leaf->interactuable ||
                Quaternion::Angle(leaf->transform().localRotation, Quaternion::Euler(leaf->rotationOpened)) > 2.0f)
                return false;
        return true;
    }
    // The child's feet within the mausoleum's walls.
    bool Inside() const {
        const Vector3 f = player.Feet();
        return f.x > 34.3f && f.x < 41.7f && f.z > 54.5f && f.z < 61.7f && std::fabs(f.y) < 0.5f;
    }

    MausoleoStonesBehaviour* plaque = nullptr;
    GameObject *loose[3] = {}, *shown[3] = {};
    SpecialStoneHoleBehaviour* holes[3] = {};
    StrongBoxBehaviour* safe = nullptr;
};

}  // namespace

TEST_P(MausoleumRoute, WithItsChapterCompletedTheStonesSitInThePlaqueAndOneTouchOpensBothLeaves) {
    const Difficulty mode = GetParam();
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    ASSERT_TRUE(player.WaitUntil([] { return TombsManager::instance && !TombsManager::instance->puzzle_code.empty(); }, 3))
        << "the tombs are drawn";
    ASSERT_TRUE(TombsManager::instance->cemeteryOpen()) << "the hub opens the gate of a completed cemetery";
    ASSERT_TRUE(FindTheMausoleum());
    // What the level starts with: the three stones in the plaque, the loose ones gone, the safe open.
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shown[k]->activeInHierarchy()) << shown[k]->name;
        EXPECT_FALSE(loose[k]->activeInHierarchy()) << loose[k]->name;
    }
    EXPECT_EQ(plaque->stoneAmount(), 3);
    EXPECT_EQ(safe->state, S::OPENED) << "the safe is shown open";
    const int coins = VirtualCurrency::instance->coins();
    const size_t queued = DataSyncController::StoredQueue().events.size();
    const int punished = AchievementSteps(AchievementType::BE_PUNISHED);

    bool asked = false;  // a hole asked for a stone
    Route route(player);
    route.Then("touch a stone's hole with an empty hand", [&] { return asked || Open(); },
               [&] {
                   player.ActOn(*holes[0]->gameObject(), [&] {
                       return asked = MessagesManager::instance->shownTerm == "need_item_hole_message";
                   });
               })
        .Then("open the mausoleum with one touch on a leaf", [&] { return Open(); },
              [&] {
                  GameObject& leaf = *plaque->doors.front()->gameObject();
                  player.ActOn(leaf, [&] { return !plaque->doors.front()->interactuable; });
                  player.WaitUntil([&] { return Open(); }, plaque->doors.front()->actionTime + 1);
              })
        .Then("walk into the mausoleum", [&] { return Inside(); }, [&] { player.WalkTo(Vector3(38.0f, 0.0f, 58.0f), 0.5f); });
    if (!route.Play(600)) {
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the route's end (" << route.failure << ")\n"
                         << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal();
    }

    EXPECT_TRUE(asked) << "an empty hand at a hole is asked for a stone";
    for (const Ref<MausoleoDoorBehaviour>& leaf : plaque->doors)
        EXPECT_FALSE(leaf->interactuable) << leaf->gameObject()->name << " opened with the other";
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(shown[k]->activeInHierarchy());
        EXPECT_TRUE(holes[k]->interactuable) << "a hole the level filled stays to be touched";
    }
    EXPECT_TRUE(Inside());
    EXPECT_EQ(VirtualCurrency::instance->coins(), coins) << "the mausoleum pays no coins";
    // Nor saves anything but what a catch on normal reports: the step of the punishment's achievement.
    for (const LocalSaveDataEvent& e : SavedBesidesTheCatches(queued, punished)) ADD_FAILURE() << "saved: " << e.properties;
    ExpectACleanEnd(mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, MausoleumRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
