/*
 * Checks the reader that turns clip JSON into a ClipSet, and then the clip data of the game
 * itself. ClipFile::Parse and ClipFile::Load fill the set they are given and return a list of
 * messages, where an empty list means the input was accepted. The first tests feed literal,
 * broken, cut and garbled text through Parse. The later ones read the asset files, directly or by
 * set name through ClipLibrary::Get, and compare them with tables of clip names and part paths.
 * Those tables tie the data to the figures and the code, so a renamed clip or part has to change
 * in both places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/animation/ClipFile.h"
#include "platform/animation/ClipLibrary.h"
#include "support/GarbledText.h"
#include "support/TestWorld.h"

namespace {

// Puts the messages into one string, one to a line, so that a failed check can print them all and
// a single find can search them whatever their order.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// Each key is its time followed by three numbers. The clips differ on purpose: "walk" loops and
// has tracks, an empty path and events with and without an argument, "sit" clamps, and "open"
// leaves out wrap, tracks and events to show that they are optional. The truncation and garbling
// test starts from this same text, so an edit here changes its inputs too.
const char* kSample = R"({"clips": [
 {"name": "walk", "length": 1.0, "wrap": "loop",
  "tracks": [{"path": "Hips/LegL", "rotation": [[0, 25, 0, 0], [0.5, -25, 0, 0], [1, 25, 0, 0]]},
             {"path": "", "position": [[0, 0, 0, 0], [0.5, 0, 0.04, 0]], "scale": [[0, 1, 1, 1]]}],
  "events": [{"time": 0, "method": "Step"}, {"time": 0.5, "method": "Step"}, {"time": 1, "method": "Dilate", "argument": 2}]},
 {"name": "sit", "length": 2, "wrap": "clamp", "tracks": [{"path": "Hips", "position": [[0, 0, 0.5, 0]]}]},
 {"name": "open", "length": 0.5}
]})";

}  // namespace

// Sizes are asserted before anything is indexed, because an EXPECT would carry on and read past
// the end of a list that came out short.
TEST(ClipFile, ASampleReadsWhole) {
    ClipSet set;
    auto errors = ClipFile::Parse(kSample, set);
    ASSERT_TRUE(errors.empty()) << Join(errors);
    ASSERT_EQ(set.clips.size(), 3u);
    auto walk = set.Find("walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->wrapMode, WrapMode::Loop);
    ASSERT_EQ(walk->tracks.size(), 2u);
    EXPECT_EQ(walk->tracks[1].path, "");
    EXPECT_EQ(walk->tracks[0].rotation.size(), 3u);
    // The keys at 0 s and 0.5 s have y at 0 and 0.04, so a quarter of a second is halfway between
    // them and gives 0.02.
    EXPECT_NEAR(TransformTrack::Evaluate(walk->tracks[1].position, 0.25f).y, 0.02f, 1e-5f);
    ASSERT_EQ(walk->events.size(), 3u);
    EXPECT_EQ(walk->events[2].floatParameter, 2.0f);
    // An event without an argument leaves the parameter unset, not zero, so a handler can tell the
    // two apart.
    EXPECT_FALSE(walk->events[0].floatParameter);
    EXPECT_EQ(set.Find("sit")->wrapMode, WrapMode::ClampForever);
    // "open" names no wrap mode, which makes this the check of the default.
    EXPECT_EQ(set.Find("open")->wrapMode, WrapMode::Once);
}

TEST(ClipFile, BrokenClipsAreRefusedNamingTheClip) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each row pairs a text with a fragment of the message it must cause. Indices in messages
    // count from zero, and clips are called by name once they have one, by position before that.
    // Keys have to rise strictly: two scale keys that are both at 0.5 s are refused just like a
    // pair that runs backwards.
    const Case cases[] = {
        {R"({"clips": [{"length": 1}]})", "clips[0]: has no \"name\""},
        {R"({"clips": [{"name": "", "length": 1}]})", "clips[0]: \"name\" must be a text that is not empty"},
        {R"({"clips": [{"name": "a", "length": 1, "loop": true}]})", "clip \"a\": unknown field \"loop\""},
        {R"({"clips": [{"name": "a"}]})", "clip \"a\": has no \"length\""},
        {R"({"clips": [{"name": "a", "length": "1"}]})", "clip \"a\": \"length\" must be a number of seconds"},
        {R"({"clips": [{"name": "a", "length": 0}]})", "clip \"a\": \"length\" must be a number of seconds"},
        {R"({"clips": [{"name": "a", "length": 1, "wrap": "bounce"}]})", "\"wrap\" must be \"once\", \"loop\" or \"clamp\""},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips"}]}]})",
         "tracks[0] (\"Hips\") keys none of"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"position": [[0, 0, 0, 0]]}]}]})",
         "clip \"a\": tracks[0] has no \"path\""},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips", "rotaton": [[0, 0, 0, 0]]}]}]})",
         "tracks[0]: unknown field \"rotaton\""},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips", "position": [[0, 0, 0]]}]}]})",
         "tracks[0] (\"Hips\") position key 0 must be [time, x, y, z]"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips", "position": [[0.5, 0, 0, 0], [0.2, 1, 0, 0]]}]}]})",
         "position key 1 at 0.2 s is out of order"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips", "scale": [[0.5, 1, 1, 1], [0.5, 2, 2, 2]]}]}]})",
         "scale key 1 at 0.5 s is out of order"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "Hips", "rotation": [[1.5, 0, 0, 0]]}]}]})",
         "rotation key 0 at 1.5 s lies outside the clip's length"},
        {R"({"clips": [{"name": "a", "length": 1, "tracks": [{"path": "H", "scale": [[0, 1, 1, 1]]}, {"path": "H", "scale": [[0, 1, 1, 1]]}]}]})",
         "tracks[1] (\"H\"): a second track for the same object"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 1.2, "method": "Step"}]}]})",
         "clip \"a\": events[0] (Step) at 1.2 s lies outside the clip's length"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.6, "method": "A"}, {"time": 0.3, "method": "B"}]}]})",
         "events[1] (B) at 0.3 s is out of order"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5}]}]})", "events[0] has no \"method\""},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5, "method": "rm -rf"}]}]})",
         "\"method\" must be a method's name"},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"method": "Step"}]}]})", "events[0] (Step) has no \"time\""},
        {R"({"clips": [{"name": "a", "length": 1, "events": [{"time": 0.5, "method": "S", "argument": "x"}]}]})",
         "\"argument\" must be a number"},
        {R"({"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})", "clip \"a\": a second clip of that name"},
        {R"({"clips": []})", "\"clips\" must be a list of clips"},
        {R"({"clip": []})", "unknown field \"clip\""},
        {R"([1, 2])", "a clip file holds one object"},
        {R"({"clips": [{"name": "a", "length": 1})", "not a clip file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClipSet set;
        set.name = "kept";
        auto errors = ClipFile::Parse(c.text, set);
        ASSERT_FALSE(errors.empty());
        // Looks for the fragment anywhere in the joined messages, so a text may cause further
        // messages without failing its row.
        EXPECT_NE(Join(errors).find(c.message), std::string::npos) << Join(errors);
        // Refusal is all or nothing. In the row with two clips named "a" the first is valid by
        // itself, yet it must not stay in the set either.
        EXPECT_TRUE(set.clips.empty());
    }
}

// A suite of its own, since GoogleTest does not let TEST and TEST_F share a suite name, and only
// the test below needs TestWorld, for its view of the log.
class ClipFileLog : public TestWorld {};

TEST_F(ClipFileLog, AFileThatCannotBeReadIsRefusedByNameAndLogged) {
    ClipSet set;
    auto errors = ClipFile::Load(ClipLibrary::PathOf("no_such_set"), set);
    // Exactly one message is expected, and the assert also guards the errors[0] that follows.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_set.json"), std::string::npos) << errors[0];
    EXPECT_TRUE(Logged("[ClipFile] no_such_set.json"));
    // Set names are names, never paths.
    EXPECT_EQ(ClipLibrary::Get("../levels/test_rooms"), nullptr);
    // A null result alone would not show the reason. The log line shows that the name itself was
    // turned down.
    EXPECT_TRUE(Logged("is not a clip set's name"));
}

// Cut short anywhere, or with bytes overwritten, a clip file is either refused with messages or read as
// clips that keep the rules; the reader never stops the program.
TEST(ClipFile, TruncatedAndGarbledFilesAreRefusedQuietly) {
    const std::string text = kSample;
    // Holds for accepted and refused input alike, as a set without clips passes with nothing to
    // compare. Events may share a time, hence LE, whereas position keys must rise strictly, hence
    // LT. The index starts at 1 so that lists of no or one entry need no special case.
    auto keepsTheRules = [](const ClipSet& set) {
        for (const auto& c : set.clips) {
            EXPECT_FALSE(c->name.empty());
            EXPECT_GT(c->length, 0);
            for (size_t i = 1; i < c->events.size(); ++i) EXPECT_LE(c->events[i - 1].time, c->events[i].time);
            for (const auto& e : c->events) EXPECT_LE(e.time, c->length);
            for (const auto& t : c->tracks)
                for (size_t i = 1; i < t.position.size(); ++i) EXPECT_LT(t.position[i - 1].time, t.position[i].time);
        }
    };
    int refused = 0;
    for (const std::string& cut : TruncatedTexts(text, 3)) {
        ClipSet set;
        auto errors = ClipFile::Parse(cut, set);
        // The bool adds 1 for each text that brought at least one message.
        refused += !errors.empty();
        keepsTheRules(set);
    }
    // Without this the loop would also pass if it had been given no texts, or if the reader had
    // accepted every one of them.
    EXPECT_GT(refused, 0);

    // No refusal is demanded here, because an overwritten byte can leave a valid file: 0.04 turned
    // into 0.05 still reads. What counts is that a message is never blank and that the clips that
    // do come back keep the rules.
    for (const std::string& garbled : GarbledTexts(text, 400, 4321)) {
        ClipSet set;
        auto errors = ClipFile::Parse(garbled, set);
        for (const std::string& e : errors) EXPECT_FALSE(e.empty());
        keepsTheRules(set);
    }
}

// Every clip file of the game reads whole, and every clip that the game plays by name is there.
TEST(ClipFile, TheGamesClipSetsHoldEveryClipItPlays) {
    int files = 0;
    // Walks the folder instead of a list of names, so a clip file that no table below mentions is
    // still read. The extension check passes over whatever else is kept there.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(CLOISTER_ASSETS_DIR) + "/animation")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        ClipSet set;
        auto errors = ClipFile::Load(entry.path().string(), set);
        EXPECT_TRUE(errors.empty()) << Join(errors);
    }
    // An empty folder would skip the loop's checks altogether and pass unnoticed.
    EXPECT_GT(files, 0);

    // Each row gives the least a set must hold; further clips in the file are no error. A clip
    // that the game begins to play by name belongs here as well.
    const std::pair<const char*, std::vector<const char*>> wanted[] = {
        {"camera", {"Boots_Step", "Camera_Idle", "Step", "blackboard"}},
        {"game_over_rig", {"game_over"}},
        {"doll", {"walk"}},
        {"mask_stand", {"use_mask", "charge"}},
        {"nun", {"attack", "cemetery_gameover", "climb", "climb_down", "crawl", "crawl_attack", "crawl_idle", "final1",
                 "gum_feet", "hit_wall", "idle1", "idle2", "idle3", "idle_pray", "look_around", "look_fire", "open", "run",
                 "run_with_gum", "sit_cinematic", "start_pray", "start_room", "walk", "walk_fast"}},
        {"driver_nun", {"idle1", "idle2", "idle_basket", "idle_dirty", "run", "sit", "sit_chair", "sleeping",
                        "take_basket", "walk", "walk_basket", "walk_dirty"}},
        {"child", {"walk", "idle", "apologize_1", "apologize_2", "clean_cloth_start", "clean_cloth_loop_edited",
                   "clean_cloth_end", "crawl_to_sit", "crawl_to_standup", "end_sewing", "idle_carry", "idle_sit_crafter",
                   "idle_think", "planchar_start", "planchar_loop_edited", "planchar_end", "sewing_loop",
                   "sit_relaxing_1", "sit_to_crawl", "sleep_loop", "standup_to_crawl", "start_sewing",
                   "walk_carry_events", "idle_count_childs", "idle_normal", "open_door", "sit", "crafter_discover",
                   "crafter_idle1", "crafter_ordering", "sit_to_standup", "special_idle", "special_idle_sit"}},
        {"chicken", {"eat", "has_gum", "idle1", "idle2", "walk"}},
        {"rat", {"run", "trapped", "idle1", "idle2"}},
        {"shutter", {"open"}},
        {"crafting_lift", {"go_down"}},
        {"exit_padlock", {"unlock"}},
        {"broom", {"use_broom"}},
        {"torch", {"burn"}},
        {"extinguisher", {"use"}},
        {"pot", {"start"}},
        {"laundry_van", {"enter", "exit", "openSchool", "closeSchool"}},
        {"garage_door", {"open"}},
        {"garage_alarm", {"ring"}},
        {"chicken_machine", {"run"}},
        {"television", {"open", "put_cup", "put_cup_final", "spin"}},
        {"cup", {"grial_movement"}},
        {"final_wheel", {"use_mask_completed"}},
        {"balloon", {"start", "prepare_1", "prepare_5", "prepare_6", "prepare_7", "idle_fly", "final_cinematic_OK"}},
        {"pinata", {"movement"}},
        {"labyrinth_button", {"press"}},
        {"cinematic_camera", {"complete_game_01", "cemetery_gameover_anim", "bunker_opening", "gameover1", "laundry_escape"}},
        {"intro", {"cinematic_start"}},
    };
    for (const auto& [setName, clips] : wanted) {
        SCOPED_TRACE(setName);
        auto set = ClipLibrary::Get(setName);
        // A missing set ends the whole test, not just this round, because the next lines go
        // through the pointer. A missing clip is only noted, so one run lists all the gaps of a
        // set.
        ASSERT_TRUE(set);
        for (const char* name : clips) {
            auto c = set->Find(name);
            EXPECT_TRUE(c) << name;
            // The check above does not stop on a null clip, so the pointer is tested again before
            // its length is read.
            if (c) EXPECT_GE(c->length, 0.2f) << name;
        }
    }
    // Waits of the form "its length minus so much" need clips longer than that.
    EXPECT_GT(ClipLibrary::Get("camera")->Find("blackboard")->length, 3);
    // The bound is strict: a clip of exactly 2.5 s, less 2.5 s, would leave a wait of zero.
    EXPECT_GT(ClipLibrary::Get("nun")->Find("cemetery_gameover")->length, 2.5f);
    EXPECT_GT(ClipLibrary::Get("nun")->Find("final1")->length, 2.5f);
    EXPECT_GT(ClipLibrary::Get("cinematic_camera")->Find("complete_game_01")->length, 1);
    EXPECT_GT(ClipLibrary::Get("cinematic_camera")->Find("bunker_opening")->length, 1);
}

// The clips move only the parts of the figure layouts that the figures are built to
// (assets/animation/README.md).
TEST(ClipFile, ClipsKeyOnlyThePartsOfTheirFigure) {
    // Full paths from the figure's root, so a track that says just "ArmL" does not match. Three
    // figures share this list, and its size is also the number of tracks that each of their clips
    // must have.
    const std::vector<std::string> person = {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL",
                                             "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"};
    // A layout that holds only an empty path allows tracks with that path and no others.
    const std::pair<const char*, std::vector<std::string>> layouts[] = {
        {"nun", person}, {"driver_nun", person}, {"child", person},
        {"chicken", {"Body", "Body/Head", "Body/WingL", "Body/WingR", "LegL", "LegR"}},
        {"rat", {"Body", "Body/Head", "Tail"}},
        {"camera", {""}}, {"game_over_rig", {"", "Arm"}}, {"cinematic_camera", {""}}, {"intro", {""}},
        {"doll", {"Body", "LegL", "LegR"}}, {"mask_stand", {"Mask"}}, {"shutter", {"Blind"}},
        {"crafting_lift", {"Platform"}}, {"exit_padlock", {"Shackle"}}, {"broom", {"Head"}}, {"torch", {"Flame"}},
        {"extinguisher", {"Hose"}}, {"pot", {"Lid"}}, {"laundry_van", {"Body", "Passage"}},
        {"garage_door", {"Door"}}, {"garage_alarm", {"Bell"}}, {"chicken_machine", {"Wheel", "Tray"}},
        {"television", {"Screen", "Cup", "Wheel"}}, {"cup", {"Cup"}}, {"final_wheel", {"Wheel"}},
        {"pinata", {"Body"}}, {"labyrinth_button", {"Cap"}}, {"balloon", {"Envelope", "Basket"}},
    };
    // The path check works one way: a track outside the layout fails, a part without a track
    // passes. For people the count closes that gap. The reader refuses a second track for the same
    // path, so seven tracks that all lie in a list of seven parts must cover each part once.
    for (const auto& [setName, parts] : layouts) {
        SCOPED_TRACE(setName);
        auto set = ClipLibrary::Get(setName);
        ASSERT_TRUE(set);
        // Goes through all the clips of the set, including those that the table of played clips
        // does not name.
        for (const auto& c : set->clips)
            for (const auto& t : c->tracks)
                EXPECT_NE(std::find(parts.begin(), parts.end(), t.path), parts.end()) << c->name << ": " << t.path;
        // People's clips key every part, so that no pose is left over from the clip before.
        if (parts == person)
            for (const auto& c : set->clips) EXPECT_EQ(c->tracks.size(), person.size()) << c->name;
    }
}
