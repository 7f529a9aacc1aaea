// The room puzzles' level rules: a level that breaks one does not start, and the message names the object
// and the rule.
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

// Feeds small levels written as JSON text to the loader and checks that a broken rule stops the
// level with a message naming the object and the rule. Keypad builds the keypad levels for a
// chosen number of digit labels, and the other levels are written out in the table of cases. The
// single test loads each entry in turn and compares the root and the collected errors with what
// the entry expects.
class RoomPuzzleRules : public RulesWorld {};

// A keypad with `labels` digit labels and one key.
std::string Keypad(int labels) {
    // Two texts grow together: the paths listed in the keypad's `text` field and the child objects
    // those paths point to. They must agree, or a reference would lead nowhere.
    std::string names, children;
    for (int i = 1; i <= labels; ++i) {
        // The comma goes before every path but the first, so two labels give "pad/d1", "pad/d2".
        names += std::string(i > 1 ? ", " : "") + "\"pad/d" + std::to_string(i) + "\"";
        // Each child ends with a comma, even the last, because the key object always follows it in
        // the list.
        children += R"({"name": "d)" + std::to_string(i) + R"(", "components": [{"class": "TextLabel"}]}, )";
    }
    // Gives two objects parted by a comma, the pad and its door, without enclosing brackets, in
    // the same form as the hand-written cases.
    return R"({"name": "pad", "components": [{"class": "RoomCodeBehaviour", "fields": {"door": "door", "text": [)" + names +
           R"(]}}], "children": [)" + children +
           R"({"name": "key", "components": [{"class": "RoomCodeButtonBehaviour", "fields": {"number": 1}}]}]},
              {"name": "door", "components": [{"class": "OpenCloseBehaviour"}]})";
}

}  // namespace

TEST_F(RoomPuzzleRules, EachBrokenRuleNamesItsObject) {
    // The whole keypad comes from the same builder as the one with three digits, so its clean
    // start shows that only the label count makes the other fail. In the clock both fields name
    // the same hand, which cannot be hours and minutes at once; for the piñatas two ropes are
    // listed while ropeCount adds up to 1.
    struct Case {
        const char* what;
        std::string objects;
        std::string message;  // empty: the level starts
    } cases[] = {
        {"a whole keypad", Keypad(4), ""},
        {"a keypad of three digits", Keypad(3), "object \"pad\": RoomCodeBehaviour breaks the rule: four digit labels in text"},
        {"a key away from its keypad",
         R"({"name": "stray key", "components": [{"class": "RoomCodeButtonBehaviour"}]})",
         "object \"stray key\": RoomCodeButtonBehaviour breaks the rule: its parent holds the keypad"},
        {"a clock with two hour hands",
         R"({"name": "clock", "components": [{"class": "ClockBehaviour", "fields": {"hoursHand": "h", "minutesHand": "h",
              "door": "cd", "hoursColumnText": "t", "minutesColumnText": "t"}}]},
            {"name": "h", "components": [{"class": "ClockHandBehaviour", "fields": {"hand": "h"}}]},
            {"name": "cd", "components": [{"class": "ClockDoorBehaviour"}]},
            {"name": "t", "components": [{"class": "TextLabel"}]})",
         "object \"clock\": ClockBehaviour breaks the rule: an HOURS hand in hoursHand and a MINUTES hand"},
        {"a skeleton of two pieces",
         R"({"name": "bones", "components": [{"class": "SkeletonBehaviour", "fields": {"pieces.name": ["a", "b"],
              "pieces.validID": [1, 2], "pieces.item": ["bones", "bones"]}}]})",
         "object \"bones\": SkeletonBehaviour breaks the rule: three pieces"},
        {"piñatas with a rope too many",
         R"({"name": "party", "components": [{"class": "PinatasController", "fields": {"pinatas.pinata": ["p"],
              "pinatas.pinata_broken": ["p"], "pinatas.confeti": ["p"], "pinatas.ropes": ["p", "p"],
              "pinatas.ropeCount": [1], "maskPiece": "p"}}]}, {"name": "p"})",
         "object \"party\": PinatasController breaks the rule: ropeCount counts every rope"},
        {"a labyrinth gate without its cut",
         R"({"name": "button", "components": [{"class": "PulsadorBehaviour", "fields": {"verjas": ["gate"],
              "verjaFinal": "gate"}}]}, {"name": "gate"})",
         "object \"button\": PulsadorBehaviour breaks the rule: every gate carries a navigation cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list for each case, so that one level's errors cannot satisfy the next check.
        std::vector<std::string> errors;
        LevelRoot* root = Load(c.objects, errors);
        if (c.message.empty()) {
            EXPECT_NE(root, nullptr) << Joined(errors);
        } else {
            // Both checks are needed: the level must not start, and it must be refused for the
            // expected rule, not for some other mistake in the JSON.
            EXPECT_EQ(root, nullptr);
            EXPECT_TRUE(Mentions(errors, c.message)) << Joined(errors);
        }
    }
}
