#include "platform/level/LevelDescription.h"

#include <gtest/gtest.h>

#include "support/LevelFixture.h"

#include <string>
#include <vector>

namespace {

using testlevels::Joined;

// A floor (top at 0, x and z -5..5), stairs of 4 steps rising 2 m towards +z over z 6..10, a ramp rising
// 1 m towards +x over x 6..10, and a box 1 m high: each a place a ladder's end may stand.
LevelDescription Ground() {
    LevelDescription l;
    l.AddFloor({0, 0, 0}, {10, 0.2f, 10});
    l.AddStairs({0, 0, 8}, {2, 2, 4}, 4);
    l.AddRamp({8, 0, 0}, {2, 1, 4}, 90);
    l.AddBox({-8, 0, 0}, {2, 1, 2});
    return l;
}

}  // namespace

TEST(LevelDescription, ALadderEndStandsOnTheTopOfWhateverIsUnderIt) {
    struct Case {
        Vector3 top;
        bool ok;
    } cases[] = {
        {{0, 0.3f, 3}, true},        // the floor, a little above
        {{0, 0.5f, 3}, true},        // as high above it as may be
        {{0, 0.6f, 3}, false},       // higher
        {{0, 0.3f, 5.2f}, false},    // past the floor's edge, before the stairs
        {{0, 1.5f, 8.5f}, true},     // the stairs' third step, 1.5 m up
        {{0, 1.0f, 8.5f}, false},    // inside the stairs, under that step
        {{9, 0.75f, 0}, true},       // the ramp, three quarters of the way up
        {{-8, 1.0f, 0.5f}, true},    // the box's top
        {{-8, 1.0f, 1.2f}, false},   // beside the box
    };
    for (const Case& c : cases) {
        LevelDescription l = Ground();
        l.AddLadder("ladder", {0, 0, -2}, c.top);
        std::vector<std::string> errors = l.Validate(testlevels::Conventions());
        EXPECT_EQ(errors.empty(), c.ok) << c.top.x << " " << c.top.y << " " << c.top.z << "\n" << Joined(errors);
        if (!c.ok) {
            EXPECT_NE(Joined(errors).find("blocks[4] (ladder \"ladder\"): its top end"), std::string::npos);
        }
    }
}

TEST(LevelDescription, LevelsWithNothingToStandOnAreRefused) {
    LevelDescription empty;
    EXPECT_EQ(empty.Validate(testlevels::Conventions()), (std::vector<std::string>{"the level has no blocks"}));

    LevelDescription walls;
    walls.AddWall({0, 0, 0}, {4, 3, 0.2f});
    walls.AddMarker("spot", {1, 0, 1});
    std::string all = Joined(walls.Validate(testlevels::Conventions()));
    EXPECT_NE(all.find("nothing to stand on"), std::string::npos) << all;
}

TEST(LevelDescription, RulesHoldForLevelsWrittenInCodeToo) {
    LevelDescription l = Ground();
    l.AddDoor({0, 0, -5}, {3, 3, 0.2f}, 1.0f, 2.0f).Named("front").WithCut("front door");
    l.AddTrigger("", {0, 0, 0}, {1, 1, 1});
    l.AddMarker("front door", {1, 0, 1}).Tagged("Nobody");
    l.AddBox({2, 0, 2}, {1, 1, 1}).OnLayer(40);
    l.AddStairs({2, 0, -2}, {1, 1, 1}, 0);
    std::string all = Joined(l.Validate(testlevels::Conventions()));
    EXPECT_NE(all.find("blocks[5] (trigger): has no name"), std::string::npos) << all;
    EXPECT_NE(all.find("blocks[6] (marker \"front door\"): unknown tag \"Nobody\""), std::string::npos) << all;
    EXPECT_NE(all.find("blocks[6] (marker \"front door\"): the name \"front door\" is already used by "
                       "blocks[4] (door \"front\")"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("blocks[7] (box): layer 40"), std::string::npos) << all;
    EXPECT_NE(all.find("blocks[8] (stairs): 0 steps"), std::string::npos) << all;
    EXPECT_EQ(l.Validate(testlevels::Conventions()).size(), 5u) << all;
}
