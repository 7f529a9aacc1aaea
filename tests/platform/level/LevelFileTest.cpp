/*
 * Turns JSON level text into a LevelDescription and checks what comes out: the fields of accepted
 * levels, the messages for refused ones, and the behaviour on damaged copies of a real file. Text
 * goes through Parse and files through Load. Both return a list of messages, empty when the level
 * was accepted, which Joined makes into one string to search. WithBlock puts a sound floor first,
 * so the block under test is blocks[1] in the messages. The parsing tests need no world; the one
 * that looks at the log has a fixture for it.
 */
#include "platform/level/LevelFile.h"

#include <gtest/gtest.h>

#include "support/LevelFixture.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GarbledText.h"
#include "support/TestWorld.h"

namespace {

// The level file read with the test levels' layers and tags.
std::vector<std::string> Parse(std::string_view text, LevelDescription& out) {
    // When the returned list is not empty, `out` must be as the caller left it; the broken-file
    // test below holds the reader to that.
    return LevelFile::Parse(text, testlevels::Conventions(), out);
}
std::vector<std::string> Load(const std::string& path, LevelDescription& out) {
    return LevelFile::Load(path, testlevels::Conventions(), out);
}

// Reads the sample's bytes without LevelFile, so that a test can damage them before parsing. A
// file that cannot be opened gives an empty string rather than a failure, so a caller has to check
// the size.
std::string SampleText() {
    std::ifstream in(LevelFile::PathOf("test_rooms"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A level file whose blocks are a floor and then `block`.
std::string WithBlock(const std::string& block) {
    // The floor covers x and z from -10 to 10 with its top at height 0, which the ladder cases
    // rely on: an end at x 50 has no floor under it. `block` may hold several objects parted by
    // commas; they are then numbered on from 1.
    return R"({"blocks": [{"kind": "floor", "name": "ground", "position": [0, 0, 0], "size": [20, 0.2, 20]}, )" +
           block + "]}";
}

// A 4 m wall 3 m high named "d", as a door block with `fields` added.
std::string Door(const std::string& fields) {
    // A comma already stands before `fields`, so it must hold at least one field and not begin
    // with a comma. The wall reaches 2 m to each side of its middle: an opening 2 m wide moved 1.5
    // m aside would end at 1.5 + 1 = 2.5 and does not fit.
    return WithBlock(R"({"kind": "door", "name": "d", "position": [0, 0, 0], "size": [4, 3, 0.2], )" + fields + "}");
}

int Count(const LevelDescription& l, LevelBlockKind kind) {
    int n = 0;
    // A match adds 1, anything else 0.
    for (const LevelBlock& b : l.blocks) n += b.kind == kind;
    return n;
}

using testlevels::Joined;

}  // namespace

TEST(LevelFile, TheSampleLevelReadsWhole) {
    LevelDescription level;
    std::vector<std::string> errors = Load(LevelFile::PathOf("test_rooms"), level);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(level.name, "test rooms");
    EXPECT_EQ(Count(level, LevelBlockKind::Door), 1);
    EXPECT_EQ(Count(level, LevelBlockKind::Stairs), 1);
    EXPECT_EQ(Count(level, LevelBlockKind::Ladder), 1);
    EXPECT_EQ(Count(level, LevelBlockKind::Trigger), 1);
    // Only a lower bound, so the sample may gain floors without failing here, while the kinds
    // above must match exactly.
    EXPECT_GE(Count(level, LevelBlockKind::Floor), 2);

    // Points into level.blocks, so the list must not change while it is used. The count above
    // found one door, so it does not matter that the loop keeps the last match.
    const LevelBlock* door = nullptr;
    for (const LevelBlock& b : level.blocks)
        if (b.kind == LevelBlockKind::Door) door = &b;
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->cut, "middle door");
    EXPECT_FALSE(door->closed);
    EXPECT_FLOAT_EQ(door->openingWidth, 1.2f);
    EXPECT_FLOAT_EQ(door->yaw, 90.0f);
}

// One text covers the different forms a field can take. It must also pass the level's rules, not
// just the syntax: the ladder's top, for instance, is 0.3 m above the floor, within the 0.5 m
// allowed.
TEST(LevelFile, FieldsReadIntoTheirBlock) {
    LevelDescription level;
    auto errors = Parse(WithBlock(R"({"kind": "trigger", "name": "zone", "position": [1, 2, 3],
        "size": [4, 5, 6], "yaw": 30, "tag": "Zone", "layer": "Ignore Raycast"},
        {"kind": "marker", "name": "spot", "position": [1, 0, 1], "layer": 17},
        {"kind": "ramp", "position": [5, 0, 5], "size": [2, 1, 4], "thickness": 0.3},
        {"kind": "ladder", "name": "up", "bottom": [2, 0, 2], "top": [2, 0.3, 3], "radius": 0.7},
        {"kind": "door", "name": "d", "position": [0, 0, 0], "size": [4, 3, 0.2], "surface": "brick",
         "opening": {"width": 1, "height": 2}})"),
                                   level);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    // The checks below index up to blocks[5], so a short list has to end the test here.
    ASSERT_EQ(level.blocks.size(), 6u);
    EXPECT_EQ(level.blocks[0].surface, "");  // the floor names none
    EXPECT_EQ(level.blocks[5].surface, "brick");
    const LevelBlock& zone = level.blocks[1];
    EXPECT_EQ(zone.kind, LevelBlockKind::Trigger);
    EXPECT_EQ(zone.position, Vector3(1, 2, 3));
    EXPECT_EQ(zone.size, Vector3(4, 5, 6));
    EXPECT_FLOAT_EQ(zone.yaw, 30.0f);
    EXPECT_EQ(zone.tag, "Zone");
    // A layer may be given by name, as here, or by number, as for the marker below.
    EXPECT_EQ(zone.layer, LevelConventions::kIgnoreRaycastLayer);
    EXPECT_EQ(level.blocks[2].layer, 17);
    EXPECT_FLOAT_EQ(level.blocks[3].thickness, 0.3f);
    // A ladder's "bottom" is kept in `position`; it has no "position" field in the file, and
    // writing one is refused as unknown.
    EXPECT_EQ(level.blocks[4].position, Vector3(2, 0, 2));
    EXPECT_EQ(level.blocks[4].top, Vector3(2, 0.3f, 3));
    EXPECT_FLOAT_EQ(level.blocks[4].radius, 0.7f);
}

// Each broken file is refused with a message that names the block (by name, or by index and kind) and
// what is wrong with it.
TEST(LevelFile, BrokenFilesAreRefusedNamingTheBlock) {
    // `fragments` are looked for one by one, so a case fixes the block's label and the fault but
    // not the whole wording of the message.
    struct Case {
        std::string text;
        std::vector<std::string> fragments;
    } cases[] = {
        {"", {"not a level file"}},
        {"[1, 2]", {"one object"}},
        {R"({"name": "x"})", {"no \"blocks\""}},
        {R"({"blocks": {}})", {"\"blocks\" must be a list"}},
        {R"({"blocks": [], "blokcs": []})", {"unknown field \"blokcs\""}},
        {R"({"blocks": []})", {"no blocks"}},
        {WithBlock("7"), {"blocks[1]", "not an object"}},
        {WithBlock(R"({"name": "thing", "position": [0, 0, 0]})"), {"blocks[1] (block \"thing\")", "no \"kind\""}},
        {WithBlock(R"({"kind": "stair", "name": "up"})"), {"blocks[1] (block \"up\")", "unknown kind \"stair\""}},
        {WithBlock(R"({"kind": "wall", "position": [0, 0, 0]})"), {"blocks[1] (wall)", "no \"size\""}},
        {WithBlock(R"({"kind": "wall", "name": "w", "position": [0, 0, 0], "size": [1, "3", 1]})"),
         {"blocks[1] (wall \"w\")", "\"size\" must be three numbers"}},
        {WithBlock(R"({"kind": "wall", "position": [0, 0, 0], "size": [1, 3]})"),
         {"blocks[1] (wall)", "\"size\" must be three numbers"}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 0, 1]})"),
         {"blocks[1] (box)", "must be above 0"}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, -2, 1]})"),
         {"blocks[1] (box)", "above 0"}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "yaw": "north"})"),
         {"blocks[1] (box)", "\"yaw\" must be a number"}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "yaww": 3})"),
         {"blocks[1] (box)", "unknown field \"yaww\""}},
        {WithBlock(R"({"kind": "box", "position": [5000, 0, 0], "size": [1, 1, 1]})"), {"blocks[1] (box)", "outside"}},
        {WithBlock(R"({"kind": "box", "name": "crate", "position": [0, 0, 0], "size": [1, 1, 1],
                      "tag": "Crate"})"),
         {"blocks[1] (box \"crate\")", "unknown tag \"Crate\""}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "layer": "Flor"})"),
         {"blocks[1] (box)", "unknown layer \"Flor\""}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "layer": 32})"),
         {"blocks[1] (box)", "0 to 31"}},
        {WithBlock(R"({"kind": "stairs", "position": [0, 0, 0], "size": [1, 1, 2]})"),
         {"blocks[1] (stairs)", "no \"steps\""}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "surface": 3})"),
         {"blocks[1] (box)", "\"surface\" must be a surface's name"}},
        {WithBlock(R"({"kind": "box", "position": [0, 0, 0], "size": [1, 1, 1], "surface": ""})"),
         {"blocks[1] (box)", "\"surface\" must be a surface's name"}},
        {WithBlock(R"({"kind": "marker", "name": "m", "position": [0, 0, 0], "surface": "tiles"})"),
         {"blocks[1] (marker \"m\")", "unknown field \"surface\""}},
        {WithBlock(R"({"kind": "stairs", "position": [0, 0, 0], "size": [1, 1, 2], "steps": 2.5})"),
         {"blocks[1] (stairs)", "whole number"}},
        {WithBlock(R"({"kind": "door", "name": "d", "position": [0, 0, 0], "size": [4, 3, 0.2]})"),
         {"blocks[1] (door \"d\")", "no \"opening\""}},
        {Door(R"("opening": {"width": 5, "height": 2})"),
         {"blocks[1] (door \"d\")", "wider than its wall"}},
        {Door(R"("opening": {"width": 2, "height": 2, "offset": 1.5})"),
         {"blocks[1] (door \"d\")", "wider than its wall"}},
        {Door(R"("opening": {"width": 1, "height": 3.5})"),
         {"blocks[1] (door \"d\")", "taller than its wall"}},
        {Door(R"("opening": {"width": 1, "height": 2}, "closed": "yes")"),
         {"blocks[1] (door \"d\")", "\"closed\" must be true or false"}},
        {WithBlock(R"({"kind": "trigger", "position": [0, 0, 0], "size": [1, 1, 1]})"),
         {"blocks[1] (trigger)", "has no name"}},
        {WithBlock(R"({"kind": "marker", "name": "ground", "position": [1, 0, 1]})"),
         {"blocks[1] (marker \"ground\")", "\"ground\" is already used by blocks[0] (floor \"ground\")"}},
        {WithBlock(R"({"kind": "marker", "name": "a", "position": [1, 0, 1]},
                      {"kind": "marker", "name": "a", "position": [2, 0, 1]})"),
         {"blocks[2] (marker \"a\")", "already used by blocks[1]"}},
        {Door(R"("opening": {"width": 1, "height": 2}, "cut": "ground")"),
         {"blocks[1] (door \"d\")", "\"ground\" is already used"}},
        {WithBlock(R"({"kind": "ladder", "name": "up", "bottom": [0, 0, 0], "top": [0, 3, 1]})"),
         {"blocks[1] (ladder \"up\")", "top end (0, 3, 1) is not above a floor"}},
        {WithBlock(R"({"kind": "ladder", "name": "up", "bottom": [50, 0, 0], "top": [0, 0.4, 1]})"),
         {"blocks[1] (ladder \"up\")", "bottom end (50, 0, 0) is not above a floor"}},
        {WithBlock(R"({"kind": "ladder", "name": "up", "bottom": [0, 0.3, 0], "top": [0, 0.1, 1]})"),
         {"blocks[1] (ladder \"up\")", "not above its bottom end"}},
        {WithBlock(R"({"kind": "ladder", "name": "up", "position": [0, 0, 0], "top": [0, 0.1, 1]})"),
         {"blocks[1] (ladder \"up\")", "unknown field \"position\"", "no \"bottom\""}},
    };
    for (const Case& c : cases) {
        LevelDescription level;
        // A mark to recognise afterwards: if the reader wrote to the level before finding the
        // fault, the name would be gone.
        level.name = "untouched";
        std::vector<std::string> errors = Parse(c.text, level);
        // Stops the whole test at the first text wrongly accepted, so the cases after it are not
        // run.
        ASSERT_FALSE(errors.empty()) << c.text;
        const std::string all = Joined(errors);
        // The search covers all messages together, so the fragments may come from different ones:
        // the last ladder case expects both an unknown "position" and a missing "bottom".
        for (const std::string& f : c.fragments) EXPECT_NE(all.find(f), std::string::npos) << f << "\nin: " << all;
        EXPECT_EQ(level.name, "untouched") << c.text;
        // Refusal is all or nothing: not even the sound floor before the broken block is handed
        // over.
        EXPECT_TRUE(level.blocks.empty()) << c.text;
    }
}

// Three faults of different sorts follow the floor: a missing size, an unknown kind and a position
// that is text. The reader has to carry on past each to reach the next.
TEST(LevelFile, EveryBrokenBlockIsReportedNotOnlyTheFirst) {
    LevelDescription level;
    auto errors = Parse(WithBlock(R"({"kind": "wall", "position": [0, 0, 0]},
        {"kind": "tunnel"}, {"kind": "marker", "position": "here"})"),
                                   level);
    const std::string all = Joined(errors);
    EXPECT_NE(all.find("blocks[1] (wall)"), std::string::npos) << all;
    // With a kind it does not know, the message can only call it "block".
    EXPECT_NE(all.find("blocks[2] (block)"), std::string::npos) << all;
    EXPECT_NE(all.find("blocks[3] (marker)"), std::string::npos) << all;
}

// Gives the test below the log that Logged searches.
class LevelFileLog : public TestWorld {};

TEST_F(LevelFileLog, AFileThatCannotBeReadIsRefusedByNameAndLogged) {
    LevelDescription level;
    auto errors = Load(LevelFile::PathOf("no_such_level"), level);
    // A file that cannot be read gives one message for the file as a whole, with none about blocks
    // after it.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_level.json"), std::string::npos) << errors[0];
    EXPECT_TRUE(Logged("[LevelFile] no_such_level.json"));
}

// Cut short anywhere, or with bytes overwritten, the sample is either refused with messages or read as a
// level that passes its own rules; the reader never stops the program.
TEST(LevelFile, TruncatedAndGarbledFilesAreRefusedQuietly) {
    const std::string text = SampleText();
    // Guards against a missing or nearly empty sample, with which the loops below would prove
    // little.
    ASSERT_GT(text.size(), 500u);
    int refused = 0;
    for (const std::string& cut : TruncatedTexts(text, 7)) {
        LevelDescription level;
        auto errors = Parse(cut, level);
        refused += !errors.empty();
        // A cut text may still be accepted, for example when only white space after the last brace
        // is lost. What counts is that an accepted level passes Validate.
        if (errors.empty()) {
            EXPECT_TRUE(level.Validate(testlevels::Conventions()).empty());
        }
    }
    // Without this, a reader that reported no errors for any cut could pass the loop whenever the
    // levels it returned were valid.
    EXPECT_GT(refused, 0);

    // No refusals are counted here, because overwritten bytes inside a name, for example, can
    // leave a sound level.
    for (const std::string& garbled : GarbledTexts(text, 400, 12345)) {
        LevelDescription level;
        auto errors = Parse(garbled, level);
        if (errors.empty()) {
            EXPECT_TRUE(level.Validate(testlevels::Conventions()).empty());
        } else {
            // A refusal has to say something: an empty message would tell the level's writer
            // nothing.
            for (const std::string& e : errors) EXPECT_FALSE(e.empty());
        }
    }
}
