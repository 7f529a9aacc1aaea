/*
 * Checks a rat that runs loops of waypoints: which point comes next, when the player alarms it,
 * when it changes loops at a shared point, how gum holds it and in which chapters it lives. The
 * fixture supplies the player, the path manager and the tips; each test lays its loops first and
 * then adds the rat. Some tests set the rat's path, last and current points and walked count by
 * hand and call UpdateAlert, MoveStep or CheckWaypoint directly. Others let time run with Advance,
 * because the gum, the pause and the start depend on the clock.
 */
#include <gtest/gtest.h>

#include "ai/RatBehaviour.h"
#include "ai/RatPath.h"
#include "ai/RatPathManager.h"
#include "ai/RatPathPoint.h"
#include "chapters/TvBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/TipsManager.h"
#include "support/TestWorld.h"

namespace {

using RS = RatBehaviour::RatState;

// The cellar: the child, the hub, and loops of waypoints laid out by the test.
class RatWorld : public TestWorld {
protected:
    RatWorld() {
        auto* players = Make("players")->AddComponent<PlayersManager>();
        child = Make("child");
        // Far outside the 5 m alarm range of a rat near the origin, so no rat is alarmed until a
        // test moves the child closer.
        child->transform().SetPosition({50, 0, 50});
        players->child = child->AddComponent<PlayerController>();
        manager = Make("rat paths")->AddComponent<RatPathManager>();
        tips = Make("tips")->AddComponent<TipsManager>();
    }

    RatPathPoint* Point(const Vector3& at) {
        GameObject* g = Make("waypoint");
        g->transform().SetPosition(at);
        return g->AddComponent<RatPathPoint>();
    }
    // A loop through `points`, which also learn they lie on it; its centre is the first point.
    RatPath* Loop(const std::vector<RatPathPoint*>& points) {
        GameObject* g = Make("rat path");
        auto* path = g->AddComponent<RatPath>();
        for (RatPathPoint* p : points) {
            path->pathPoints.emplace_back(p);
            // The link runs both ways. A point passed to two Loop() calls ends up with two paths,
            // and that is what makes it a junction. The list must not be empty, since its first
            // point becomes the centre.
            p->paths.emplace_back(path);
        }
        path->centerRef = points.front();
        manager->paths.emplace_back(path);
        return path;
    }
    // A square loop of side 2 with its corner at `corner`.
    RatPath* Square(const Vector3& corner) {
        // The corners are listed going round the square, so neighbours in the list are 2 apart and
        // the last one leads back to the first.
        return Loop({Point(corner), Point(corner + Vector3(2, 0, 0)), Point(corner + Vector3(2, 0, 2)),
                     Point(corner + Vector3(0, 0, 2))});
    }
    RatBehaviour* Rat(const Vector3& at) {
        GameObject* g = Make("rat");
        g->tag = "Rat";
        g->transform().SetPosition(at);
        rat = g->AddComponent<RatBehaviour>();
        rat->idleAnimationNames = {"idle"};
        rat->runAnimationName = "run";
        rat->gumObject = Make("rat gum");
        // Starts hidden, so the tests can tell from activeSelf() whether the gum currently holds
        // the rat.
        rat->gumObject->SetActive(false);
        // The manager refers to the rat made last; a test that calls Rat() again replaces the
        // earlier one here and in `rat`.
        manager->mRat = rat;
        return rat;
    }

    GameObject* child = nullptr;
    RatPathManager* manager = nullptr;
    TipsManager* tips = nullptr;
    RatBehaviour* rat = nullptr;
};

TEST_F(RatWorld, TheNextWaypointFollowsTheLoopBothWays) {
    RatPath* path = Square({0, 0, 0});
    auto p = [&](int i) { return path->pathPoints[static_cast<size_t>(i)].get(); };
    struct Case {
        int last, current, next;
    } cases[] = {
        {0, 1, 2},  // forward
        {2, 3, 0},  // forward wraps to the first
        {3, 0, 1},  // forward across the wrap
        {2, 1, 0},  // backward
        {1, 0, 3},  // backward wraps to the last
        {0, 3, 2},  // backward across the wrap: on backward, not back again
    };
    // The direction comes from the step between last and current, not from which index is larger.
    // Going 0 to 3 is a backward step over the wrap, so 2 follows; comparing indices alone would
    // call it forward and send the rat back to 0.
    for (const Case& k : cases) EXPECT_EQ(path->GetNext(p(k.last), p(k.current)), p(k.next)) << k.last << "->" << k.current;
    // Just started or switched: either neighbour, both in time.
    for (int i : {0, 1, 3}) {
        // With last equal to current there is no direction to keep, so the choice is random. Were
        // both neighbours equally likely, 40 draws would miss one of them about twice in 2^40
        // runs. Indices 0 and 3 put a neighbour across the wrap.
        bool seen[4] = {};
        for (int draw = 0; draw < 40; ++draw) {
            RatPathPoint* next = path->GetNext(p(i), p(i));
            for (int j = 0; j < 4; ++j) seen[j] |= next == p(j);
        }
        // Adding 3 modulo 4 is one step back without a negative index: for 0 it gives 3.
        EXPECT_TRUE(seen[(i + 1) % 4] && seen[(i + 3) % 4]) << i;
        EXPECT_FALSE(seen[i] || seen[(i + 2) % 4]) << i;
    }
    RatPath* two = Loop({Point({10, 0, 0}), Point({11, 0, 0})});
    RatPathPoint *a = two->pathPoints[0].get(), *b = two->pathPoints[1].get();
    EXPECT_EQ(two->GetNext(a, b), a) << "two points: back and forth";
    EXPECT_EQ(two->GetNext(b, a), b);
}

TEST_F(RatWorld, ThePlayerAlarmsItOnlyNearAndOnItsFloor) {
    Square({0, 0, 0});
    Rat({0, 0, 0});
    struct Case {
        Vector3 child;
        bool alarmed;
    } cases[] = {{{4.99f, 0, 0}, true}, {{5, 0, 0}, false}, {{3, 1, 0}, true},
                 {{3, 1.01f, 0}, false}, {{0, -1.01f, 0}, false}, {{0, 0.5f, 0}, true}};
    // The flag is worked out afresh on each call, so the row at exactly 5 m must clear the alarm
    // left by the row before it. The distance limit is strict, while a height difference of
    // exactly 1 still counts as the same floor.
    for (const Case& k : cases) {
        child->transform().SetPosition(k.child);
        rat->UpdateAlert();
        EXPECT_EQ(rat->alertForChangePath, k.alarmed) << k.child.x << "," << k.child.y;
    }
}

TEST_F(RatWorld, ItRunsAtItsSpeedAndHeightAndReachesWaypointsWithinATenth) {
    RatPath* path = Square({0, 0, 0});
    Rat({0, 0, 0});
    // The first step gives the rat its starting waypoint; the points set by hand below would
    // otherwise be overwritten by that choice.
    Step();
    ASSERT_EQ(rat->currentPoint.get(), path->pathPoints[0].get());
    // Coming from 3 to 0 is a forward step over the wrap, so the next waypoint is certain to be 1.
    // With equal points it would be drawn at random.
    rat->lastPoint = path->pathPoints[3];
    rat->currentPoint = path->pathPoints[0];
    rat->transform().SetPosition({-1, 0, 0});
    rat->MoveStep(1.0f);
    EXPECT_NEAR(rat->transform().position().x, -0.25f, 1e-4f) << "0.75 m in a second";
    // Lifted off the ground on purpose: the next move must bring it back to y 0 as well as
    // forward.
    rat->transform().SetPosition({-1, 0.3f, 0});
    rat->MoveStep(0.5f);
    EXPECT_FLOAT_EQ(rat->transform().position().y, 0.0f) << "held at its start height";
    struct Case {
        float away;
        bool reached;
    } cases[] = {{0.11f, false}, {0.1f, true}};
    for (const Case& k : cases) {
        // Reaching a waypoint changes the last point, the current point and the count, so each row
        // sets all three again.
        rat->lastPoint = path->pathPoints[3];
        rat->currentPoint = path->pathPoints[0];
        rat->currentPathWalkedPointsCount = 0;
        rat->transform().SetPosition({-k.away, 0, 0});
        rat->CheckWaypoint();
        EXPECT_EQ(rat->currentPoint.get() == path->pathPoints[1].get(), k.reached) << k.away;
        EXPECT_EQ(rat->currentPathWalkedPointsCount, k.reached ? 1 : 0) << k.away;
    }
}

// Two loops of eight points sharing the junction at the origin.
TEST_F(RatWorld, ARandomPathChangeNeedsMoreThanHalfThePathWalked) {
    // Both lists begin with the same point object, not with two points at one spot; only a shared
    // object belongs to both loops.
    std::vector<RatPathPoint*> a{Point({0, 0, 0})}, b{a.front()};
    for (int i = 1; i < 8; ++i) {
        a.push_back(Point({static_cast<float>(i), 0, 1}));
        b.push_back(Point({static_cast<float>(-i), 0, 1}));
    }
    RatPath* first = Loop(a);
    RatPath* second = Loop(b);
    Rat({0, 0, 0});
    Step();
    struct Case {
        int walked;
        bool lastIsCurrent;
        // Each loop has 8 points, so 4 walked is exactly half and not enough, while 5 is. In the
        // last row 7 are walked, but last equals current, as just after a start or a switch, and
        // that alone forbids another change.
        bool canChange;
    } cases[] = {{4, false, false}, {5, false, true}, {7, true, false}};
    for (const Case& k : cases) {
        int changes = 0;
        // The change is random, so the case is drawn 60 times from the same starting state. The
        // check asks only whether a change can happen, not how often.
        for (int draw = 0; draw < 60; ++draw) {
            rat->currentPath = first;
            rat->currentPoint = a[0];
            rat->lastPoint = k.lastIsCurrent ? a[0] : a[1];
            rat->currentPathWalkedPointsCount = k.walked;
            rat->transform().SetPosition({0, 0, 0});
            rat->CheckWaypoint();
            if (rat->currentPath.get() == second) ++changes;
        }
        EXPECT_EQ(changes > 0, k.canChange) << k.walked;
    }
}

TEST_F(RatWorld, AlarmedAtAJunctionItTakesThePathFarthestFromThePlayer) {
    RatPathPoint* junction = Point({0, 0, 0});
    RatPath* own = Loop({Point({1, 0, 0}), junction, Point({1, 0, 1})});
    RatPath* away = Loop({Point({-4, 0, 0}), junction, Point({-4, 0, 1})});
    Rat({0, 0, 0});
    Step();
    struct Case {
        Vector3 child;
        RatPath* taken;
    } cases[] = {{{3, 0, 0}, away}, {{-3, 0, 0}, own}};
    for (const Case& k : cases) {
        child->transform().SetPosition(k.child);
        rat->currentPath = own;
        rat->currentPoint = junction;
        rat->lastPoint = own->pathPoints[0];
        rat->transform().SetPosition({0, 0, 0});
        rat->UpdateAlert();
        ASSERT_TRUE(rat->alertForChangePath);
        rat->CheckWaypoint();
        EXPECT_EQ(rat->currentPath.get(), k.taken) << k.child.x;
    }
    // At a point of one path only it just goes on.
    child->transform().SetPosition({3, 0, 0});
    rat->currentPath = own;
    // Going from index 1 to 2 is forward in this loop of three, so the next point wraps to 0. The
    // child is still about 2.2 m away, so the rat is alarmed, but this point offers no second
    // path.
    rat->lastPoint = own->pathPoints[1];
    rat->currentPoint = own->pathPoints[2];
    rat->transform().SetPosition(own->pathPoints[2]->transform().position());
    rat->UpdateAlert();
    rat->CheckWaypoint();
    EXPECT_EQ(rat->currentPath.get(), own);
    EXPECT_EQ(rat->currentPoint.get(), own->pathPoints[0].get());
}

TEST_F(RatWorld, GumTrapsARunningRatForTenSecondsAndAQuarter) {
    Square({0, 0, 0});
    Rat({0, 0, 0});
    // The rat begins to run about a second after its start, so the test waits just past that.
    Advance(1.05f);
    ASSERT_EQ(rat->state, RS::Running);
    rat->OnBeHitByGum();
    EXPECT_EQ(tips->used, std::vector<int>{333});
    Advance(5);
    rat->OnBeHitByGum();  // a second hit does not stretch the trap
    EXPECT_TRUE(rat->gumObject->activeSelf());
    // Now 10.1 s after the first hit: the gum is gone, but the rat stays trapped a quarter of a
    // second longer. Had the second hit restarted the time, the gum would still show. At 10.3 s it
    // runs again.
    Advance(5.1f);
    EXPECT_FALSE(rat->gumObject->activeSelf());
    EXPECT_EQ(rat->state, RS::Trapped);
    Advance(0.2f);
    EXPECT_EQ(rat->state, RS::Running);
}

TEST_F(RatWorld, GumOnAnIdleRatDoesNotHoldItPastItsPause) {
    Square({0, 0, 0});
    Rat({0, 0, 0});
    Advance(1.05f);
    rat->ChangeState(RS::Idle);
    Advance(0.1f);
    rat->OnBeHitByGum();
    EXPECT_EQ(rat->state, RS::Trapped);
    // This is 5.2 s after the pause began, past its longest length of 5 s, yet only 5.1 s after
    // the hit. The end of the pause therefore frees the rat and removes the gum well before the
    // usual ten seconds.
    Advance(5.1f);
    EXPECT_EQ(rat->state, RS::Running) << "the pause of 3 to 5 s ends in a run";
    EXPECT_FALSE(rat->gumObject->activeSelf());
}

TEST_F(RatWorld, ItLivesOnlyThroughTheFourthChapterAndAfterIt) {
    struct Case {
        bool playing;
        int current;  // chapter id being played
        bool fourthCompleted;
        // With nothing being played, completing the fourth chapter is enough. While a chapter is
        // being played only its id counts, so chapter 2 switches the rat off even when the fourth
        // is completed.
        bool runs;
    } cases[] = {{false, 0, false, false}, {false, 0, true, true}, {true, 4, false, true},
                 {true, 2, true, false},   {true, 2, false, false}};
    Square({0, 0, 0});
    auto* hub = Make("television")->AddComponent<TvBehaviour>();
    // Sized once before the loop: currentChapter points into this vector, and growing it later
    // could leave that pointer dangling.
    hub->chapters.resize(6);
    for (int i = 0; i < 6; ++i) hub->chapters[static_cast<size_t>(i)].chapterID = i + 1;
    for (const Case& k : cases) {
        hub->playingChapter = k.playing;
        hub->currentChapter = k.playing ? &hub->chapters[static_cast<size_t>(k.current - 1)] : nullptr;
        // Ids start at 1, so index 3 holds chapter 4.
        hub->chapters[3].completed = k.fourthCompleted;
        // Each case needs a new rat, because the check comes once, about a second after its start:
        // still active at 0.95 s, decided by 1.05 s. The old rat is switched off at the end of the
        // case.
        Rat({0, 0, 0});
        Advance(0.95f);
        EXPECT_TRUE(rat->gameObject()->activeSelf());
        Advance(0.1f);
        EXPECT_EQ(rat->gameObject()->activeSelf(), k.runs) << k.playing << " " << k.current << " " << k.fourthCompleted;
        rat->gameObject()->SetActive(false);
    }
}

}  // namespace
