/*
 * Builds small levels from JSON text and checks which ones the builder refuses. Each case splices
 * an object name and its components into the same frame of floor and spot; BuildText then returns
 * the root, or null with the reasons in errors. The refusal must carry both the broken rule and
 * the object's name. A last level, complete this time, shows that the hen's class itself is
 * accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "platform/level/LevelRoot.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;

class CreatureLevel : public TestWorld {};

// A level whose hen has nowhere to feed, whose rat has no path or no idle clip, is refused, naming the object.
TEST_F(CreatureLevel, ACreatureWithoutWhatItNeedsRefusesTheLevelNamingIt) {
    struct Case {
        const char* object;
        // Goes between the brackets of the components array, so a case may give several components
        // separated by commas, as the rat path does.
        std::string components;
        const char* rule;
    } cases[] = {
        {"hen", R"({"class": "ChickenBehaviour", "fields": {"foodPositions": []}})", "at least one food spot"},
        {"rat paths", R"({"class": "RatPathManager"})", "at least one path in paths"},
        {"rat", R"({"class": "RatBehaviour", "fields": {"runAnimationName": "run"}})", "at least one idle clip"},
        {"rat path", R"({"class": "RatPath", "fields": {"pathPoints": ["spot"]}}, {"class": "RatPathPoint"})",
         "at least two points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The spot exists as a RatPathPoint in every case, so the path's reference resolves and
        // its single point is what gets refused.
        const std::string text = R"({"name": "burrow", "blocks": [
            {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [6, 0.2, 6]}],
            "objects": [{"name": "spot", "position": [1, 0.1, 1], "components": [{"class": "RatPathPoint"}]},
                        {"name": ")" + std::string(c.object) + R"(", "components": [)" + c.components + "]}]}";
        // Fresh for each case, so a message from an earlier one cannot satisfy the searches below.
        std::vector<std::string> errors;
        LevelRoot* root = testlevels::BuildText(text, LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
        EXPECT_EQ(root, nullptr);
        const std::string all = Joined(errors);
        EXPECT_NE(all.find(c.rule), std::string::npos) << all;
        EXPECT_NE(all.find(c.object), std::string::npos) << all;
    }
    // With its food spot the hen's level builds.
    std::vector<std::string> errors;
    LevelRoot* root = testlevels::BuildText(R"({"name": "coop", "blocks": [
        {"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [6, 0.2, 6]}],
        "objects": [{"name": "tray", "position": [1, 0.1, 1]},
                    {"name": "hen", "components": [{"class": "ChickenBehaviour", "fields": {"foodPositions": ["tray"]}}]}]})",
        LevelLayers::Conventions(), GameComponents::Registry(), scene(), errors);
    EXPECT_NE(root, nullptr) << Joined(errors);
}

}  // namespace
