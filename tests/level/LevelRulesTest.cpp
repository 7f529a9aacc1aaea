// The level's rule checks: a small level that keeps every rule passes, and each broken copy of it is refused
// with a message naming the object and the rule.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelRules.h"
#include "platform/level/LevelDescription.h"
#include "platform/level/LevelFile.h"
#include "support/LevelFixture.h"
#include "support/TestWorld.h"

namespace {

// A hunting level in miniature: a floor, the places' registry with a hall and a room, the grail cup's start
// place and one object for every id the game looks for. Each field changes one thing.
struct MiniLevel {
    // The hall holds two roles alone, the common zone (COMUN) and the place to start a day
    // (canStartNun), and the gym is the one room to search (LOOK_ROOM). Cases below rewrite
    // markers[0] or drop the last entry to lose exactly one role, so the order of these two
    // matters.
    std::vector<std::string> markers = {
        R"({"name": "hall", "components": [{"class": "PositionBehaviour",
            "fields": {"place": "MAIN_ENTRANCE_ROOM", "type": "COMUN", "isCenter": true, "canStartNun": true}}]})",
        R"({"name": "gym", "components": [{"class": "PositionBehaviour",
            "fields": {"place": "GYM", "type": "LOOK_ROOM", "isCenter": true}}]})",
    };
    // With 0 the markers stand at the top level, and errors call them "hall" instead of
    // "positions/hall". With 2 the second registry is named "positions 2" and has no children.
    int registries = 1;
    bool cupStart = true;                 // the placement names the cup's start place
    bool playerStart = true;
    std::set<int> leftOut;                // fixed ids without their object
    std::set<std::string> collectiblesLeftOut;  // the creators' collectibles not placed
    // The item placement's kinds and items, one manager each; none: no placement.
    std::vector<std::pair<std::string, std::string>> placements = {{R"(["CABLE", "CUP"])", R"(["item 1", "item 995"])"}};
    // Each entry is the JSON of one whole object. They are written last, so when one repeats an id
    // or a class, the level's own object comes first and the extra one is the duplicate that the
    // message names.
    std::vector<std::string> moreObjects;  // placed beside the rest
    // This goes unchanged between the brackets of the templates array, so several templates would
    // have to bring their own commas.
    std::string templates;

    // Builds the level as JSON text instead of filling a LevelDescription, so every case also
    // passes through the parser and the component registry. The objects are written in a fixed
    // order: registries, fixed ids, collectibles, placements, then the extra ones.
    std::string Text() const {
        std::string objects;
        // The comma goes in front of every object but the first, so the list stays valid JSON
        // whichever groups a case leaves out.
        auto add = [&](const std::string& o) { objects += (objects.empty() ? "" : ",\n") + o; };
        std::string children;
        for (const std::string& m : markers) children += (children.empty() ? "" : ",") + m;
        for (int i = 0; i < registries; ++i)
            add(R"({"name": "positions)" + std::string(i ? " 2" : "") +
                R"(", "components": [{"class": "PositionsController"}], "children": [)" + (i ? "" : children) + "]}");
        if (registries == 0)
            for (const std::string& m : markers) add(m);
        // The ids come from the rules' own table, so an id added there gets its object here
        // without touching the fixture. Id 45 becomes "item 45", and id 995 becomes the "item 995"
        // that the CUP entry refers to by name.
        for (const LevelRules::FixedId& f : LevelRules::FixedIds())
            if (!leftOut.count(f.id))
                add(R"({"name": "item )" + std::to_string(f.id) +
                    R"(", "components": [{"class": "TakeableObject", "fields": {"id": )" + std::to_string(f.id) + "}}]}");
        // The class name doubles as the object's name, so a missing or repeated collectible is
        // easy to find in a message.
        for (const char* c : LevelRules::Collectibles())
            if (!collectiblesLeftOut.count(c)) add(R"({"name": ")" + std::string(c) + R"(", "components": [{"class": ")" + c + R"("}]})");
        // Kinds and items are parallel lists: by default index 0 pairs CABLE with "item 1" and
        // index 1 pairs CUP with "item 995".
        for (size_t i = 0; i < placements.size(); ++i)
            add(R"({"name": "placement)" + std::string(i ? " 2" : "") +
                R"(", "components": [{"class": "ItemsManager", "fields": {"reorderableItems.type": )" +
                placements[i].first + R"(, "reorderableItems.item": )" + placements[i].second +
                (cupStart ? R"(, "cupStartPosition": "cup start")" : "") + "}}]}");
        for (const std::string& o : moreObjects) add(o);
        std::string blocks = R"({"kind": "floor", "position": [0, 0, 0], "size": [20, 0.2, 20]})";
        // The cup's marker is written even when cupStart is false. That case therefore tests a
        // placement that names no start place, not a name that leads nowhere.
        blocks += R"(, {"kind": "marker", "name": "cup start", "position": [1, 0.8, 1]})";
        if (playerStart) blocks += R"(, {"kind": "marker", "name": "player start", "position": [2, 0.1, 2]})";
        return R"({"name": "mini", "blocks": [)" + blocks + R"(], "templates": [)" + templates +
               R"(], "objects": [)" + objects + "]}";
    }
};

// Parses the text first and applies the rules only to a level that could be read.
std::vector<std::string> Check(const MiniLevel& mini) {
    LevelDescription level;
    std::vector<std::string> errors =
        LevelFile::Parse(mini.Text(), LevelLayers::Conventions(), GameComponents::Registry(), level);
    // A fixture that does not parse is recorded as a test failure of its own, so a typing error in
    // the JSON cannot pass for a level refused by the rules.
    if (!errors.empty()) {
        ADD_FAILURE() << "the fixture does not read: " << testlevels::Joined(errors);
        return errors;
    }
    return LevelRules::Check(level);
}

// `object` "": a rule of the whole level, named on the level.
bool Says(const std::vector<std::string>& errors, const std::string& object, const std::string& rule) {
    // The closing quote is part of the search text, so "placement" does not match a message about
    // "placement 2". The level's name "mini" is the one written by Text().
    const std::string named = object.empty() ? "level \"mini\": " : "object \"" + object + "\"";
    // Object and rule have to appear in the same message; finding them in two different ones is
    // not enough.
    for (const std::string& e : errors)
        if (e.find(named) != std::string::npos && e.find(rule) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelRulesTest, ALevelThatKeepsEveryRulePasses) {
    // Comparing the joined messages with an empty text makes a failure print what was refused.
    EXPECT_EQ(testlevels::Joined(Check(MiniLevel())), "");
    // Ids that several objects carry by design may repeat.
    MiniLevel shared;
    shared.moreObjects = {R"({"name": "hand 2", "components": [{"class": "TouchableElement", "fields": {"id": 10000}}]})",
                          R"({"name": "piece 2", "components": [{"class": "TakeableObject", "fields": {"id": 1000}}]})"};
    EXPECT_EQ(testlevels::Joined(Check(shared)), "");
}

TEST(LevelRulesTest, EachBrokenRuleRefusesTheLevelNamingTheObject) {
    struct Case {
        const char* what;
        MiniLevel level;
        std::string object, rule;
    };
    std::vector<Case> cases;
    // Every case starts from a fresh valid level, so changes do not add up. `change` is `auto`
    // because each lambda has a type of its own.
    auto add = [&](const char* what, auto change, std::string object, std::string rule) {
        MiniLevel m;
        change(m);
        cases.push_back({what, m, std::move(object), std::move(rule)});
    };
    // BATH1 occurs nowhere else in the small level, so this one marker makes it a place without a
    // centre. The expected name is a path, parent first.
    add("a place without a centre", [](MiniLevel& m) {
        m.markers.push_back(R"({"name": "bath point", "components": [{"class": "PositionBehaviour",
                               "fields": {"place": "BATH1"}}]})");
    }, "positions/bath point", "place BATH1 has no centre marker");
    // The file does hold a centre for BATH1, but on an inactive object, so the result has to be
    // the same as with no centre at all.
    add("an inactive centre never registers", [](MiniLevel& m) {
        m.markers.push_back(R"({"name": "bath", "active": false, "components": [{"class": "PositionBehaviour",
                               "fields": {"place": "BATH1", "isCenter": true}}]})");
        m.markers.push_back(R"({"name": "bath point", "components": [{"class": "PositionBehaviour",
                               "fields": {"place": "BATH1"}}]})");
    }, "positions/bath point", "place BATH1 has no centre marker");
    add("two centres of one place", [](MiniLevel& m) {
        m.markers.push_back(R"({"name": "gym again", "components": [{"class": "PositionBehaviour",
                               "fields": {"place": "GYM", "isCenter": true}}]})");
    }, "positions/gym again", "second centre marker of place GYM");
    // Only the type changes. Place, centre and canStartNun stay, so the other rules about the hall
    // remain satisfied.
    add("no common zone", [](MiniLevel& m) {
        m.markers[0] = R"({"name": "hall", "components": [{"class": "PositionBehaviour",
            "fields": {"place": "MAIN_ENTRANCE_ROOM", "type": "ACTION", "isCenter": true, "canStartNun": true}}]})";
    }, "positions", "common zone");
    add("no room to search", [](MiniLevel& m) { m.markers.pop_back(); }, "positions", "room to search");
    add("no place to start a day", [](MiniLevel& m) {
        m.markers[0] = R"({"name": "hall", "components": [{"class": "PositionBehaviour",
            "fields": {"place": "MAIN_ENTRANCE_ROOM", "type": "COMUN", "isCenter": true}}]})";
    }, "positions", "start a day");
    add("markers without the registry", [](MiniLevel& m) { m.registries = 0; }, "hall", "places' registry");
    add("two registries", [](MiniLevel& m) { m.registries = 2; }, "positions 2", "second places' registry");
    add("an id on two objects", [](MiniLevel& m) {
        m.moreObjects = {R"({"name": "spare code", "components": [{"class": "TakeableObject", "fields": {"id": 45}}]})"};
    }, "spare code", "id 45 (locker code) is already on \"item 45\"");
    // The template says id 7 and the object overrides it with 50. The clash with "item 50" appears
    // only if the check uses the merged value, not the template's.
    add("an id on two objects, one from a template", [](MiniLevel& m) {
        m.templates = R"({"name": "key", "components": [{"class": "TakeableObject", "fields": {"id": 7}}]})";
        m.moreObjects = {R"({"name": "second master key", "template": "key",
                            "components": [{"class": "TakeableObject", "fields": {"id": 50}}]})"};
    }, "second master key", "id 50 (master key)");
    // A missing object cannot be named itself, so the message is placed on the registry,
    // "positions". The missing placement and the missing collectible are reported there too.
    add("an id the game looks for is missing", [](MiniLevel& m) { m.leftOut = {711}; }, "positions",
        "no object with id 711 (chicken food)");
    add("the grail cup has no start place", [](MiniLevel& m) { m.cupStart = false; }, "placement",
        "the grail cup needs its start place: cupStartPosition names no object");
    add("no player start", [](MiniLevel& m) { m.playerStart = false; }, "", "no marker \"player start\"");
    add("the game's level without the nun's places", [](MiniLevel& m) {
        m.registries = 0;
        m.markers.clear();
    }, "", "the game's level needs the nun's places, and it has no places' registry");
    // With the registry gone as well there is no object left to carry the message, so the same
    // missing-id rule is reported on the level.
    add("the game's level with nothing placed", [](MiniLevel& m) {
        m.registries = 0;
        m.markers.clear();
        m.leftOut = {1};
        m.placements.clear();
    }, "", "no object with id 1 (cable)");
    add("no item placement", [](MiniLevel& m) { m.placements.clear(); }, "positions", "no item placement (ItemsManager)");
    add("a placement without a CUP entry", [](MiniLevel& m) { m.placements = {{R"(["CABLE"])", R"(["item 1"])"}}; },
        "placement", "reorderableItems has no CUP entry");
    // The lists are valid and of equal length, but CUP is now at index 0, which pairs it with
    // "item 1", while "item 995" falls to CABLE.
    add("a CUP entry that names another item", [](MiniLevel& m) {
        m.placements = {{R"(["CUP", "CABLE"])", R"(["item 1", "item 995"])"}};
    }, "placement", "CUP entry of reorderableItems names \"item 1\", not the grail cup \"item 995\"");
    add("a collectible missing", [](MiniLevel& m) { m.collectiblesLeftOut.insert("SnorvelItemBehaviour"); }, "positions",
        "no collectible SnorvelItemBehaviour");
    add("a collectible twice", [](MiniLevel& m) {
        m.moreObjects.push_back(R"({"name": "pellow again", "components": [{"class": "PellowItemBehaviour"}]})");
    }, "pellow again", "second collectible PellowItemBehaviour");
    add("two placements", [](MiniLevel& m) { m.placements.push_back(m.placements.front()); }, "placement 2",
        "second item placement");

    // The expected message only has to be among the errors, since one change can break several
    // rules. EXPECT lets the remaining cases run after a failure.
    for (const Case& c : cases) {
        std::vector<std::string> errors = Check(c.level);
        EXPECT_TRUE(Says(errors, c.object, c.rule)) << c.what << ":\n" << testlevels::Joined(errors);
    }
}

// The checks that read a level file make its placed objects off-stage: they need the engine.
class LevelFileRules : public TestWorld {};

// A level without the nun's places (a test room) opened as a trial is held only to the rules every level
// keeps; as the game's own level it is held to them all.
TEST_F(LevelFileRules, ALevelWithoutTheNunsPlacesNeedsNoneOfTheirContentAsATrial) {
    LevelDescription room;
    std::vector<std::string> errors = LevelRules::Load(LevelFile::PathOf("player_test"), room, LevelRules::Scope::Trial);
    EXPECT_EQ(testlevels::Joined(errors), "");
    EXPECT_FALSE(room.blocks.empty());
    // Leaving out the scope applies the full rules. The load is then refused, and the description
    // passed in stays without blocks.
    LevelDescription asGame;
    const std::string full = testlevels::Joined(LevelRules::Load(LevelFile::PathOf("player_test"), asGame));
    EXPECT_NE(full.find("level \"player test\": the game's level needs the nun's places"), std::string::npos) << full;
    EXPECT_TRUE(asGame.blocks.empty());
}

// A trial level opened with --level is held to the rules of what it tries out, not to the whole game's
// items: each one opens, while the school's full rules would refuse the nun's test house for them.
TEST_F(LevelFileRules, EveryTrialLevelOpensUnderTheTrialRules) {
    for (const char* name : {"player_test", "placement_test", "doors_hall", "nun_house"}) {
        SCOPED_TRACE(name);
        LevelDescription level;
        EXPECT_EQ(testlevels::Joined(LevelRules::Load(LevelFile::PathOf(name), level, LevelRules::Scope::Trial)), "");
    }
    // The same file that opened as a trial is refused under the full rules, which shows that the
    // scope makes the difference and not the level.
    LevelDescription house;
    const std::string full = testlevels::Joined(LevelRules::Load(LevelFile::PathOf("nun_house"), house));
    EXPECT_NE(full.find("the level has no item placement (ItemsManager)"), std::string::npos) << full;
}

TEST_F(LevelFileRules, TheSchoolKeepsEveryRule) {
    LevelDescription school;
    EXPECT_EQ(testlevels::Joined(LevelRules::Load(LevelFile::PathOf("school"), school)), "");
    EXPECT_EQ(school.name, "school");
}

// The school with nothing placed is still the game's level: it is refused, not started empty.
TEST_F(LevelFileRules, TheSchoolWithNoObjectsIsRefused) {
    const std::string path = LevelFile::PathOf("school");
    LevelDescription full;
    // LevelFile::Load reads the file without applying LevelRules, which gives a complete
    // description to take apart. ASSERT stops here because the rest means nothing without it.
    ASSERT_EQ(testlevels::Joined(LevelFile::Load(path, LevelLayers::Conventions(), GameComponents::Registry(), full)), "");
    LevelDescription empty = full;
    // Only objects and templates go; the copy keeps its name and its blocks. The three messages
    // below must all come from one check, so it may not stop at the first broken rule.
    empty.scene.objects.clear();
    empty.scene.templates.clear();
    const std::string errors = testlevels::Joined(LevelRules::Check(empty));
    EXPECT_NE(errors.find("level \"school\": the game's level needs the nun's places"), std::string::npos) << errors;
    EXPECT_NE(errors.find("level \"school\": the level has no object with id 995 (grail cup)"), std::string::npos) << errors;
    EXPECT_NE(errors.find("level \"school\": the level has no item placement"), std::string::npos) << errors;
}
