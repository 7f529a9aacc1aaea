// The level rules of the openables and hiding places: a level that breaks one does not start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/level/LevelRoot.h"
#include "support/LevelFixture.h"
#include "support/RulesWorld.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;

class OpenableLevelRules : public RulesWorld {};

TEST_F(OpenableLevelRules, EachBrokenRuleIsNamed) {
    struct Case {
        // The objects of a level as JSON text, without the enclosing list. A case can hold
        // several, separated by commas, so that a field such as multipleDoors can name another
        // object.
        std::string objects;
        std::string rule;  // empty: the level starts
    } cases[] = {
        {R"({"name": "door", "components": [{"class": "OpenCloseBehaviour", "fields": {"multipleDoors": ["other"]}}]},
            {"name": "other", "components": [{"class": "OpenCloseBehaviour"}]})", ""},
        {R"({"name": "door", "components": [{"class": "OpenCloseBehaviour", "fields": {"multipleDoors": ["sign"]}}]},
            {"name": "sign", "components": [{"class": "WindowHoleBehaviour"}]})", "multipleDoors"},
        {R"({"name": "door", "components": [{"class": "PinkDoorBehaviour", "fields": {"linkedDoors": ["door"]}}]})",
         "linkedDoors"},
        {R"({"name": "volume", "components": [{"class": "BoxCollider", "fields": {"isTrigger": true}},
                                               {"class": "HiddenTrigger"}]})", "a door"},
        {R"({"name": "volume", "components": [{"class": "BoxCollider"}, {"class": "HiddenTrigger", "fields": {"door": "door"}}]},
            {"name": "door", "components": [{"class": "OpenCloseBehaviour"}]})", "trigger collider"},
        {R"({"name": "spot", "components": [{"class": "FastHide", "fields": {"camPosition": "spot", "nunPositionDiscover": "spot"}}]})",
         "box collider"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so an error from an earlier level cannot satisfy the check of a
        // later one.
        std::vector<std::string> errors;
        LevelRoot* root = Load(c.objects, errors);
        // The row without a rule shows that the check on multipleDoors lets a real openable
        // through; the row after it differs in what that field names.
        if (c.rule.empty()) {
            EXPECT_NE(root, nullptr) << Joined(errors);
        } else {
            EXPECT_EQ(root, nullptr) << c.rule;
            // A null root alone would not be enough, as a slip in the JSON could cause it too. The
            // message has to mention the rule that the row breaks.
            EXPECT_TRUE(Mentions(errors, c.rule)) << Joined(errors);
        }
    }
}

TEST_F(OpenableLevelRules, ASchoolDoorTakesTheOpenablesFields) {
    std::vector<std::string> errors;
    // The fields of the openable, such as startingState and actionTime, stand beside the safe's
    // own, openSafeBox and manivela. The crank is named by its path, parent first, and is a child
    // of the same object.
    LevelRoot* root = Load(R"({"name": "safe", "components": [{"class": "StrongBoxBehaviour", "fields": {
        "type": "DOOR", "startingState": "CLOSED_BY_KEY", "rotationOpened": [0, -140, 0], "actionTime": 0.8,
        "openSafeBox": "openstrongbox", "manivela": "safe/crank"}}], "children": [{"name": "crank"}]})",
                           errors);
    ASSERT_NE(root, nullptr) << Joined(errors);
    // The level names only StrongBoxBehaviour; asking for the base class finds it, and the values
    // are read through that base.
    auto* safe = root->Placed("safe")->GetComponent<OpenCloseBehaviour>();
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->startingState, OpenCloseBehaviour::openState::CLOSED_BY_KEY);
    EXPECT_EQ(safe->rotationOpened, Vector3(0, -140, 0));
    EXPECT_FLOAT_EQ(safe->actionTime, 0.8f);
}

}  // namespace
