// The level rules of the crafting lift and the shooting gallery: a level that breaks one does not start, and
// the message names the object and the rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "platform/level/LevelRoot.h"
#include "support/LevelFixture.h"
#include "support/RulesWorld.h"
#include "support/TestWorld.h"

namespace {

using testlevels::Joined;

class MachinesLevelRules : public RulesWorld {
protected:
    using RulesWorld::Mentions;
    // A function of the same name would hide the base's version, so that one is brought in by the
    // using line above. The object is searched with both quotes, so "lift" does not match a
    // message about "lift button".
    static bool Mentions(const std::vector<std::string>& errors, const std::string& object, const std::string& rule) {
        for (const auto& e : errors)
            if (e.find("\"" + object + "\"") != std::string::npos && e.find(rule) != std::string::npos) return true;
        return false;
    }

    // A lift with its cage, item point and three tools, with `fields` added to its own.
    static std::string Lift(const std::string& fields) {
        // `fields` follows the last of the lift's own fields, so it has to start with a comma. The
        // three tools are always placed; a case that leaves one out of `fields` tests a missing
        // link, not a missing object.
        return R"({"name": "lift", "components": [{"class": "Animation", "fields": {"clips": "crafting_lift"}},
                     {"class": "ElevatorBehaviour", "fields": {"anim": "lift", "cagetrigger": "lift/cage",
                      "itemPosition": "lift/cage/point")" + fields + R"(}}],
                   "children": [{"name": "cage", "components": [{"class": "ElevatorCageTrigger"}],
                                 "children": [{"name": "point"}]}]},
                  {"name": "doll", "components": [{"class": "ExplosiveDollTakeable"}]},
                  {"name": "gun", "components": [{"class": "GumgunTakeable", "fields": {"shootPoint": "gun",
                                                                                       "shootTemplate": "ball"}}]},
                  {"name": "boots", "components": [{"class": "TakeableBootsOfHaste"}]})";
    }
    // A gallery of `types` targets on four rails, with its start button, machine and door.
    static std::string Gallery(const std::string& types, const std::string& machineId = "3100") {
        // One "rail" object serves as every start, end and resting point, which is enough because
        // the cases vary only the targets and the machine's id.
        std::string objects = R"({"name": "rail"}, {"name": "start", "components": [{"class": "MinigameTargetComponent"}]},
            {"name": "machine", "components": [{"class": "TouchableChickenMachine", "fields": {"id": )" + machineId +
                              R"(, "chickenPosition": "rail"}}]},
            {"name": "door", "components": [{"class": "OpenCloseBehaviour"}]})";
        std::string targets;
        int n = 0;
        // Each character becomes one target with that digit as its type: "11112111" gives t0 to
        // t7, where t4 has type 2 and the others type 1.
        for (char c : types) {
            objects += R"(, {"name": "t)" + std::to_string(n) + R"(", "components": [{"class": "MinigameTargetComponent"}]})";
            targets += std::string(n ? ", " : "") + "\"t" + std::to_string(n) + "\"";
            ++n;
        }
        std::string typeList;
        // Adding a char to a string appends the character itself, so "1111" becomes the list 1, 1,
        // 1, 1.
        for (size_t i = 0; i < types.size(); ++i) typeList += std::string(i ? ", " : "") + types[i];
        return objects + R"(, {"name": "gallery", "components": [{"class": "MiniGameLogicBehaviour", "fields": {
            "movements.start": ["rail", "rail", "rail", "rail"], "movements.end": ["rail", "rail", "rail", "rail"],
            "movements.staticPosition": ["rail", "rail", "rail", "rail"], "targets.obj": [)" + targets +
               R"(], "targets.type": [)" + typeList + R"(], "startButton": "start", "chickenMachine": "machine",
            "door": "door"}}]})";
    }
};

TEST_F(MachinesLevelRules, EachBrokenRuleNamesItsObject) {
    const std::string tools = R"(, "explosiveBomb": "doll", "craftedgun": "gun", "craftedBoots": "boots")";
    // The galleries vary where type 2, the time target, stands. It is accepted once at index 4
    // ("11112111") and refused when missing ("1111"), at index 3 ("11121111"), or at index 0 as
    // well as 4 ("21112").
    struct Case {
        std::string objects;
        std::string object, rule;  // empty: the level starts
    } cases[] = {
        {Lift(tools), "", ""},
        {Lift(R"(, "explosiveBomb": "doll", "craftedgun": "gun")"), "lift", "the three items it crafts"},
        {R"({"name": "lift button", "components": [{"class": "ElevatorButtonBehaviour"}]})", "lift button", "its lift"},
        {Gallery("11112111"), "", ""},
        {Gallery("1111"), "gallery", "the time target"},
        {Gallery("11121111"), "gallery", "the time target"},
        {Gallery("21112"), "gallery", "the time target"},
        {Gallery("11112111", "3101"), "machine", "id 3100"},
        {R"({"name": "board", "components": [{"class": "ShootMinigameCardBoardBehaviour",
              "fields": {"rankingData.saveDataName": ["row", "row"]}}]})", "board", "its own key prefix"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Load returns null for a refused level. A good level must give a root; a broken one must
        // give null and also the expected message, so a refusal for some other reason does not
        // pass.
        LevelRoot* root = Load(c.objects, errors);
        if (c.rule.empty()) {
            EXPECT_NE(root, nullptr) << Joined(errors);
        } else {
            EXPECT_EQ(root, nullptr) << c.rule;
            EXPECT_TRUE(Mentions(errors, c.object, c.rule)) << Joined(errors);
        }
    }
}

}  // namespace
