/*
 * Pins down how SoundLibrary turns JSON text into groups, playlists, snapshots and buses, and what
 * it says when the text is wrong. The first tests parse small inline libraries, built from a
 * shared bus fragment, to show the defaults a group gets and the wording of each fault. The last
 * one loads the game's own table and checks that the names the game relies on can be found.
 * Parsing reports a fault by an empty result together with a message in the error string, so the
 * tests look at both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundLibrary.h"

namespace {

// Expects the parse to fail and returns its message. The check does not end the test, so an input
// that is wrongly accepted still comes back, and its error string then fails the caller's
// comparison as well.
std::string ParseError(const std::string& text) {
    std::string error;
    auto lib = SoundLibrary::Parse(text, "sounds.json", error);
    EXPECT_FALSE(lib.has_value());
    return error;
}

// Ends in a comma so that it can stand between an opening brace and the rest of an object. It has
// no bus called "Voices" or "Music", which the fault cases below depend on.
constexpr const char* kBuses = R"("buses": [{"name": "SFX"}, {"name": "AMBIENT"}], "defaultBus": "SFX", )";

}  // namespace

TEST(SoundLibraryTest, AGroupWithoutVariationsPlaysOneNamedAfterIt) {
    std::string error;
    auto lib = SoundLibrary::Parse(std::string("{") + kBuses +
                                       R"("groups": [{"name": "button", "duration": 0.2, "volume": 0.5}],
                                          "playlists": [], "snapshots": []})",
                                   "t", error);
    ASSERT_TRUE(lib) << error;
    // Looked up in capitals although the table has "button": group names match without regard to
    // case.
    const SoundLibrary::Group* g = lib->FindGroup("BUTTON");
    ASSERT_NE(g, nullptr);
    // The group names no bus, so it gets the library's "defaultBus".
    EXPECT_EQ(g->bus, "SFX");
    EXPECT_FLOAT_EQ(g->volume, 0.5f);
    // Fatal, because the lines below read the first variation.
    ASSERT_EQ(g->variations.size(), 1u);
    EXPECT_EQ(g->variations[0].name, "button");
    // With no "clip" given, the file is the group's name with ".ogg" added. The one variation also
    // takes over the group's duration of 0.2 s.
    EXPECT_EQ(g->variations[0].clip, "button.ogg");
    EXPECT_FLOAT_EQ(g->variations[0].duration, 0.2f);
}

TEST(SoundLibraryTest, AGroupMayNameTheFileItPlays) {
    std::string error;
    auto lib = SoundLibrary::Parse(std::string("{") + kBuses +
                                       R"("groups": [{"name": "02 Theme", "clip": "theme.ogg", "duration": 40}],
                                          "playlists": [], "snapshots": []})",
                                   "t", error);
    ASSERT_TRUE(lib) << error;
    const SoundLibrary::Group* g = lib->FindGroup("02 Theme");
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->variations.size(), 1u);
    // "clip" replaces only the file; the variation is still named after the group.
    EXPECT_EQ(g->variations[0].name, "02 Theme");
    EXPECT_EQ(g->variations[0].clip, "theme.ogg");
}

// Each case breaks one rule and is otherwise complete, so the message can only come from that
// rule. A message starts with the source name passed to Parse, then the entry by its index and
// name, then the field. In the case of "Hide" and "hide" the names differ only in case, and the
// fault is laid on the second entry, groups[1].
TEST(SoundLibraryTest, FaultsNameTheFileTheEntryAndTheField) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::string open = std::string("{") + kBuses;
    const std::vector<Case> cases = {
        {"{ \"buses\": [", "sounds.json: not valid JSON"},
        {open + R"("groups": [{"name": "a", "duration": 1, "bus": "Voices"}], "playlists": [], "snapshots": []})",
         "sounds.json: groups[0] \"a\": \"bus\" names the bus \"Voices\", which is not in \"buses\""},
        {open + R"("groups": [{"name": "a", "duration": "long"}], "playlists": [], "snapshots": []})",
         "sounds.json: groups[0] \"a\": \"duration\" must be a number"},
        {open + R"("groups": [{"name": "a"}], "playlists": [], "snapshots": []})",
         "sounds.json: groups[0] \"a\": needs \"duration\" (or \"loop\": true)"},
        {open + R"("groups": [{"name": "Hide", "duration": 1}, {"name": "hide", "duration": 1}], "playlists": [], "snapshots": []})",
         "sounds.json: groups[1] \"hide\": the name \"hide\" is used twice"},
        {open + R"("groups": [{"name": "a", "duration": 1, "volum": 1}], "playlists": [], "snapshots": []})",
         "sounds.json: groups[0] \"a\": unknown field \"volum\""},
        {open + R"("groups": [], "playlists": [{"name": "Menu Music", "songs": [{"name": "s"}]}], "snapshots": []})",
         "sounds.json: playlists[0] \"Menu Music\" songs[0] \"s\": needs \"duration\""},
        {open + R"("groups": [], "playlists": [], "snapshots": [{"name": "Paused", "levels": {"Music": 0.5}}]})",
         "sounds.json: snapshots[0] \"Paused\": \"levels\" names the bus \"Music\", which is not in \"buses\""},
        {open + R"("groups": [], "playlists": []})", "sounds.json: top level: needs \"snapshots\""},
    };
    for (const Case& c : cases) {
        std::string error = ParseError(c.text);
        // Only the start is compared, so a message may carry further detail after the expected
        // text. If the message is shorter than expected, substr returns it whole and the
        // comparison fails.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << "for " << c.text;
    }
}

TEST(SoundLibraryTest, AMissingFileIsAnError) {
    std::string error;
    // FromFile puts the path in front of its message, where Parse puts the name it was given.
    EXPECT_FALSE(SoundLibrary::FromFile("/nonexistent/sounds.json", error));
    EXPECT_EQ(error, "/nonexistent/sounds.json: cannot be read");
}

// The game's own data file: every sound group the game plays by name, the two playlists and the
// mixer snapshots the music manager and the hiding bodies move to.
TEST(SoundLibraryTest, TheGamesSoundFileHoldsEveryGroupTheGameNames) {
    std::string error;
    auto lib = SoundLibrary::FromFile(SoundLibrary::DefaultPath(), error);
    ASSERT_TRUE(lib) << error;
    // Both "fallBody2" and "fallbody2" are listed, as the game uses both spellings. They find the
    // same group, since the lookup ignores case and the parser refuses two groups whose names
    // differ only in that. Take a name out only when no code plays it any more; a group renamed in
    // the data file has to be renamed here and in the code that plays it.
    const std::vector<std::string> named = {
    "02 Introspective Theme Short", "Alarm_Fail", "Alarm_Garage", "ascensor_button", "blue_cough",
    "blue_speak", "blue_surprise", "breath", "broom_hit1", "broom_hit3", "bunker_door_open", "button",
    "buy_item", "caer_objeto_03", "car_horn", "car_leave", "car_motor", "chicken_noise", "child_brush",
    "child_iron", "child_step", "clock_alarm", "clockhand", "close_drawer_01", "close_faucet", "close_gate",
    "code_button_press", "coin_pickup", "coin_spread", "crawl_floor", "crunch_chicken", "cut_alarm",
    "day_sound", "dirt_cloth", "doll_music_countdown", "door_old", "dragbigwood", "driver_nun_scream",
    "elevator_door_open", "end_labyrinth", "explosion", "fall_metal_trapdoor", "fall_metal_trapdoor_touch",
    "fall_padlock", "fall_wood", "fallbody1", "fallBody2", "fallbody2", "fallbody3", "faucet_loop",
    "fit_fueltank", "flick_door", "gameplay_stinger", "garage_door", "GarageDoorButton", "gears",
    "gears_working", "generator_on", "grab", "greek_padlock", "grial_sound", "heart", "hide", "hit_machine",
    "hit_nun", "hit_tube", "insert_coin", "jump_land", "jump_scare", "jump_up", "kid_scream", "ladder_step",
    "lever_end_movement", "lever_movement_7s", "LockerLocked", "loop_labyrinth", "mask_charge_end",
    "mask_charge_start", "mask_place_anim", "mausoleum_door", "minigame_lose_points", "minigame_motor",
    "minigame_start", "minigame_win_points", "minigame_win_reward", "nun_resurect", "nun_scream",
    "nun_scream_burn", "nun_snoring", "open_device", "open_drawer_01", "open_faucet", "open_gate",
    "openstrongbox", "PadlockOpen", "pedestal", "persecution_high", "persecution_low", "phone_tone",
    "phone_used", "place_challace", "place_stone", "player_crawl", "player_jump_trampoline", "player_step",
    "player_step_boots", "pray", "puzle_complete", "radio", "radio_taxi", "rat_noise", "remove_nail", "rope",
    "SafeBoxUseKey", "scream", "set_recipe", "sewer_grate_close_1", "sewer_grate_open_1", "sewer_water_1",
    "shovel", "special_scream", "spin_device_loop", "spin_device_stop", "start_extinguisher", "start_fire",
    "start_fire_torch", "start_labyrinth", "stop_extinguisher", "susurrar", "take_letter", "tarareo",
    "target_popup", "taxi_door_close", "taxi_door_close_cinematic", "taxi_door_open",
    "taxi_door_open_cinematic", "taxi_driveby_1", "taxi_driveoff_1", "taxi_driveoff_2", "taxi_idle_1",
    "taxi_pullup_1", "tension", "tiza", "trampoline_break", "tryexitdoor", "tv_popup", "tv_static", "unhide",
    "use_extinguisher", "use_mask_power", "whisper", "window_close", "window_open", "wood_trapdoor",
    "woodPlankDoorOpen",
    };
    // Not fatal, so one run reports every missing group by name.
    for (const std::string& name : named) EXPECT_NE(lib->FindGroup(name), nullptr) << name;

    const SoundLibrary::Playlist* menu = lib->FindPlaylist("Menu Music");
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->songs.front().name, "music_mainmenu_01");
    EXPECT_NE(lib->FindPlaylist("Game Music"), nullptr);
    for (const char* s : {"MusicNormal", "MusicPaused", "SoundNormal", "SoundPaused", "Normal", "Hidden"})
        EXPECT_NE(lib->FindSnapshot(s), nullptr) << s;
    // Two failed lookups would also compare equal, as both give null; the line after this one
    // rules that out.
    EXPECT_EQ(lib->FindBus("Ambient"), lib->FindBus("AMBIENT"));
    EXPECT_NE(lib->FindBus("Ambient"), nullptr);
    // playlistBus holds a name and not a pointer, so it has to be looked up like any other bus.
    EXPECT_NE(lib->FindBus(lib->playlistBus), nullptr);
}
