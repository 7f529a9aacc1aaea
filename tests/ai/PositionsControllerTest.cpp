/*
 * Checks how a registry merges place markers into one record per place and answers nearest and
 * random queries about them. The fixture makes the registry first; every test then adds its
 * markers, calls Step() and only afterwards reads the records or queries them. The last test
 * repeats this on a built level and compares the centres with its navigation mesh.
 */
#include <gtest/gtest.h>

#include "ai/PositionBehaviour.h"
#include "ai/PositionsController.h"
#include "platform/core/Random.h"
#include "player/BabyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "support/LevelFixture.h"

namespace {

using P = PositionPlace;
using T = PositionType;

class PlacesTest : public LevelFixture {
protected:
    PlacesTest() { registry = Make("places")->AddComponent<PositionsController>(); }
    // The fields are filled in after AddComponent has returned, so the registry gets the right
    // values only if it reads them later. That is why Step() must come between the last Place()
    // and the first query.
    PositionBehaviour* Place(P place, const Vector3& at, bool centre, T type = T::COMUN, bool canStart = false,
                              bool onlyFollowing = false) {
        GameObject* g = Make("marker");
        g->transform().SetPosition(at);
        auto* m = g->AddComponent<PositionBehaviour>();
        m->place = place;
        m->isCenter = centre;
        m->type = type;
        m->canStartNun = canStart;
        m->onlyIfFollowingPlayer = onlyFollowing;
        return m;
    }
    PositionsController* registry = nullptr;
};

TEST_F(PlacesTest, MarkersOfOnePlaceMakeOneRecordWithTheCentresKindAndFlags) {
    // The marker that is not the centre goes in first, with the default kind and flags. A record
    // that copied its first marker instead of its centre would then fail the checks below.
    Place(P::GYM, {1, 0, 1}, false);
    Place(P::GYM, {2, 0, 2}, true, T::LOOK_ROOM, true, true);
    Place(P::BATHS, {9, 0, 9}, true);
    Step();
    ASSERT_EQ(registry->positions.size(), 2u);
    // Records stand in the order in which their places were first registered, so GYM is at index
    // 0.
    const PositionData& gym = registry->positions[0];
    EXPECT_EQ(gym.place, P::GYM);
    EXPECT_EQ(gym.points.size(), 2u);
    EXPECT_EQ(gym.type, T::LOOK_ROOM);
    EXPECT_TRUE(gym.canStartNun);
    EXPECT_TRUE(gym.onlyIfFollowingPlayer);
    EXPECT_EQ(gym.centerPosition->transform().position(), Vector3(2, 0, 2));
}

TEST_F(PlacesTest, NearestQueriesKeepTheirKindAndFavourTheEarlierOnATie) {
    Place(P::CLASSROOM1, {5, 0, 0}, true, T::LOOK_ROOM);
    Place(P::CLASSROOM2, {-5, 0, 0}, true, T::LOOK_ROOM);                     // same distance, registered later
    Place(P::PINK_ROOM, {1, 0, 0}, true, T::LOOK_ROOM, false, true);          // kept for chases only
    Place(P::FLOOR1_PASS1, {0, 0, 2}, true, T::COMUN);
    Place(P::SWITCH_ZONE, {0, 0, 0.5f}, true, T::ACTION, true);
    Step();
    // PINK_ROOM is only 1 away but is kept for chases, so this query skips it. The two classrooms
    // tie at 5, and the one registered first wins.
    EXPECT_EQ(registry->GetNearRoomTo({0, 0, 0})->place, P::CLASSROOM1);
    EXPECT_EQ(registry->GetComunZoneTo({0, 0, 0})->place, P::FLOOR1_PASS1);
    // FLOOR1_PASS1 is the only COMUN place, so the random pick has one possible outcome and needs
    // no seed.
    EXPECT_EQ(registry->GetRandomComunZoneTo({})->place, P::FLOOR1_PASS1);
    // This query returns a position instead of a record, and it does not skip chase-only places:
    // PINK_ROOM's centre, 0.1 from the noise, is the answer.
    EXPECT_EQ(registry->GetNearestPositionToNoise({0.9f, 0, 0}), Vector3(1, 0, 0));
    // Only the action place may start her day.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(registry->GetRandomAvailableComunPosition()->transform().position(), Vector3(0, 0, 0.5f));

    // The room nearest the player may be one kept for chases.
    auto* players = Make("players")->AddComponent<PlayersManager>();
    GameObject* childObject = Make("child");
    childObject->transform().SetPosition({-4, 0, 0});
    players->child = childObject->AddComponent<PlayerController>();
    EXPECT_EQ(registry->GetRoomNearPlayer()->place, P::CLASSROOM2);
    childObject->transform().SetPosition({1.2f, 0, 0});
    EXPECT_EQ(registry->GetRoomNearPlayer()->place, P::PINK_ROOM);
    // Measured from the doll's feet while the player drives it.
    GameObject* dollObject = Make("doll");
    dollObject->transform().SetPosition({-4.5f, 0, 0});
    players->doll = dollObject->AddComponent<BabyController>();
    players->isBaby = true;
    // The child still stands at x 1.2, beside PINK_ROOM. Only a distance taken from the doll, 0.5
    // from CLASSROOM2, can give this answer.
    EXPECT_EQ(registry->GetRoomNearPlayer()->place, P::CLASSROOM2);
}

TEST_F(PlacesTest, WithoutAPlaceOfTheKindTheQueriesAnswerNone) {
    // An ACTION place without the start flag fits neither the common zone, the room nor the
    // starting queries. Those return nullptr in that case, so a caller has to test the pointer
    // before using it.
    Place(P::SWITCH_ZONE, {0, 0, 0}, true, T::ACTION);
    Step();
    EXPECT_EQ(registry->GetComunZoneTo({}), nullptr);
    EXPECT_EQ(registry->GetRandomComunZoneTo({}), nullptr);
    EXPECT_EQ(registry->GetNearRoomTo({}), nullptr);
    EXPECT_EQ(registry->GetRandomAvailableComunPosition(), nullptr);
    EXPECT_EQ(registry->GetNearestPositionToNoise({3, 0, 3}), Vector3::zero());
}

TEST_F(PlacesTest, CentresOfASmallLevelLieOnItsNavigationMesh) {
    BuildLevel(testlevels::TwoRooms());
    Place(P::CLASSROOM1, Marker("room A"), true, T::LOOK_ROOM);
    Place(P::CLASSROOM2, Marker("room B"), true, T::LOOK_ROOM);
    Step();
    ASSERT_EQ(registry->positions.size(), 2u);
    for (const PositionData& p : registry->positions) {
        const Vector3 centre = p.centerPosition->transform().position();
        const NavMesh::Hit hit = navMesh().NearestPoint(centre);
        // ASSERT leaves the test at once, so the distance below is not measured to a point that
        // was never found.
        ASSERT_TRUE(hit.found && hit.walkable) << static_cast<int>(p.place);
        EXPECT_LT(Vector3::Distance(hit.position, centre), 0.3f) << static_cast<int>(p.place);
    }
    EXPECT_EQ(registry->GetNearRoomTo({14, 0, 4})->place, P::CLASSROOM2);
}

}  // namespace
