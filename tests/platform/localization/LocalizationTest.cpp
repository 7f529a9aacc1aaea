#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/localization/Localization.h"
#include "support/TestWorld.h"

namespace {

constexpr const char* kEnglish = R"({"language": "English", "terms": {"day": "Day {0}", "blocked": "It's blocked."}})";
constexpr const char* kSpanish = R"({"language": "Spanish", "terms": {"day": "Día {0}"}})";

class LocalizationTest : public TestWorld {
protected:
    void LoadBoth() {
        ASSERT_TRUE(Localization::LoadTable(kEnglish, "en.json"));
        ASSERT_TRUE(Localization::LoadTable(kSpanish, "es.json"));
    }
};

int LinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    int n = 0;
    for (auto& l : lines) n += l.find(fragment) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(LocalizationTest, TranslatesTermsInTheCurrentLanguage) {
    LoadBoth();
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "It's blocked.");
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    ASSERT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    EXPECT_EQ(Localization::GetTranslation("day", "2"), "Día 2");
}

TEST_F(LocalizationTest, AMissingTermReadsAsItselfAndIsLoggedOnce) {
    LoadBoth();
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "blocked");
    EXPECT_EQ(Localization::GetTranslation("blocked"), "blocked");
    EXPECT_FALSE(Localization::HasTranslation("blocked"));
    EXPECT_EQ(LinesWith(logLines(), "[Localization] no term \"blocked\" in Spanish"), 1);
}

TEST_F(LocalizationTest, ReplacesEveryPlaceholder) {
    struct Case {
        const char* text;
        const char* value;
        const char* expected;
    } cases[] = {
        {"Day {0}", "3", "Day 3"},
        {"{0} of {0}", "x", "x of x"},
        {"no slot", "x", "no slot"},
        {"{1} stays", "x", "{1} stays"},
        {"{0}", "{0}", "{0}"},  // the value is not searched again
    };
    for (const Case& c : cases) EXPECT_EQ(Localization::ReplaceValue(c.text, c.value), c.expected) << c.text;
}

TEST_F(LocalizationTest, ChangingTheLanguageRaisesTheEventOnlyForARealChange) {
    LoadBoth();
    int raised = 0;
    Localization::languageChanged.Subscribe([&] { ++raised; });
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(raised, 0);
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, AMalformedTableIsAnErrorNamingTheFile) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"language": "English", "terms": {)", "fr.json: not valid JSON"},
        {R"({"terms": {}})", "fr.json: \"language\" must be the language's name"},
        {R"({"language": "French", "terms": {"day": 3}})", "fr.json: the term \"day\" must have a text"},
        {R"({"language": "French", "terms": []})", "fr.json: \"terms\" must be an object of terms and their texts"},
        {R"({"language": "French", "term": {}})", "fr.json: unknown field \"term\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Localization::LoadTable(c.text, "fr.json", &error));
        EXPECT_EQ(error.substr(0, std::string(c.expected).size()), c.expected);
        EXPECT_TRUE(Logged(std::string("[Localization] ") + c.expected));
    }
    EXPECT_TRUE(Localization::GetAllLanguages().empty());
}

TEST_F(LocalizationTest, AFolderLoadsWholeOrNotAtAll) {
    auto folder = std::filesystem::temp_directory_path() / ("cloister_loc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "en.json") << kEnglish;
    std::ofstream(folder / "es.json") << R"({"language": "Spanish", "terms": {"day": }})";
    std::string error;
    EXPECT_FALSE(Localization::LoadFolder(folder.string(), &error));
    EXPECT_NE(error.find((folder / "es.json").string() + ": not valid JSON"), std::string::npos) << error;
    EXPECT_TRUE(Localization::GetAllLanguages().empty());

    std::ofstream(folder / "es.json") << kSpanish;
    EXPECT_TRUE(Localization::LoadFolder(folder.string(), &error)) << error;
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"English", "Spanish"}));
    std::filesystem::remove_all(folder);
}

// The game's English table holds every term the game names; a few of them, with their placeholder.
TEST_F(LocalizationTest, TheGamesEnglishTableLoads) {
    std::string error;
    ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder(), &error)) << error;
    EXPECT_TRUE(Localization::HasLanguage("English"));
    const std::vector<std::string> named = {
        "black_key_used_message", "blocked", "bunker_need_close_message", "bunker_need_item_message",
        "cant_play_minigame", "cant_remove", "canthide_message", "cardboard_center", "chapter_1_name",
        "chapter_2_name", "chapter_3_name", "chapter_4_name", "chapter_5_name", "chapter_6_name",
        "clock_door_closed_message", "clock_success_message", "clothes_aredirty_message",
        "clothes_dirt_message", "clothes_trunk_try_message", "complete_p_mask_saved_message", "connect",
        "connect_tip", "connect_title", "cookies_box_opened_message", "cookies_box_try_message",
        "correct_code", "daily_rewards_take", "day", "devs_working", "disconnect", "disconnect_hint",
        "disconnect_title", "dreammode_desc3", "drop_item_no_space_message", "elevator_broken",
        "elevator_fix_oil", "elevator_fix_weight", "elevator_items_amount", "elevator_on_use",
        "elevator_on_using", "elevator_works", "enter_safe_key", "entrance_button_description",
        "extra_life_watch", "ghost_ad_message", "hide", "in_use_message", "incomplete_code", "incorrect_code",
        "initial_message", "item_recipe_message", "key_closed", "labyrinth_congrats_message",
        "labyrinth_start_message", "last_day", "laundry_car_called_message", "left_school_time",
        "lever_description", "lever_success", "lever_try", "look", "mannequin", "mannequin_drop", "mask",
        "mask_completed_congrats", "mask_look_message", "mausoleum_door_closed_message",
        "message_balloon_needfire", "message_balloon_needfuel", "message_balloon_notfinished", "message_bc_1",
        "message_bc_vis", "message_car_disabled", "message_child_left", "message_complete_game_basic",
        "message_complete_game_final", "message_craftchild_balloonrecipe", "message_craftchild_trytalk",
        "message_crafter_need_code", "message_cut_cabe_done", "message_cut_cable_info",
        "message_elevator_cantuse", "message_mask_completed_final", "message_mask_need_grial",
        "message_mask_recharge_info", "message_mask_recharge_tip", "message_mask_recharged",
        "message_mask_recharging", "message_mask_startrecharge", "minigame_chicken_message_busy",
        "minigame_chicken_message_ok", "minigame_machine_look", "mold", "muneca_explosiva_broken",
        "must_be_hidden", "need_chapter_message", "need_close_set_mask", "need_code_door", "need_fit_space",
        "need_hammer", "need_item_hole_message", "need_master_key", "need_other_chapter_message",
        "need_safe_key", "need_shovel_message", "new_chapter_tip_message", "notification_01_message",
        "notification_01_title", "notification_dailyreward_desc", "notification_dailyreward_title",
        "notification_dreammode_desc", "notification_dreammode_title", "nun_exploded", "nun_start_pray",
        "phone_need_number_message", "radio_dont_work", "recipe_set_message", "room_button_blocked",
        "search_grial_message", "secretary_roof_try_message", "shop_maskpiece_disabled",
        "shop_progress_maskpiece_locked", "skeleton_completed", "skeleton_description", "skeleton_set_object",
        "skeleton_set_object_fail", "special_stone_success_message", "take", "take_minigamegun_incomplete",
        "take_minigamegun_instructions", "tarrick_item", "tip_close_bunker", "tips_bunker_1",
        "tips_cemetery_0", "tips_cemetery_1", "tips_cemetery_2", "tips_cemetery_3", "tips_cemetery_4",
        "tips_cemetery_5", "tips_cemetery_6", "tips_cemetery_7", "tips_cemetery_8", "tips_doll_1",
        "tips_doll_2", "tips_doll_3", "tips_doll_4", "tips_doll_5", "tips_doll_6", "tips_doll_7",
        "tips_doll_8", "tips_firststeps_1", "tips_firststeps_10", "tips_firststeps_11", "tips_firststeps_2",
        "tips_firststeps_3", "tips_firststeps_4", "tips_firststeps_5", "tips_firststeps_6",
        "tips_firststeps_7", "tips_firststeps_8", "tips_firststeps_9", "tips_gumsgun_1", "tips_gumsgun_2",
        "tips_gumsgun_3", "tips_gumsgun_3.1", "tips_gumsgun_4", "tips_gumsgun_5", "tips_gumsgun_6",
        "tips_labyrinth_0", "tips_labyrinth_1", "tips_labyrinth_2", "tips_labyrinth_3", "tips_labyrinth_4",
        "tips_minigame_2", "tips_minigame_3", "tips_minigame_4", "tips_minigame_5", "tips_minigame_6",
        "tips_skeleton_1", "tips_skeleton_2", "tips_skeleton_3", "tips_skeleton_4", "tips_skeleton_4.1",
        "tips_skeleton_6", "tips_skeleton_7", "tips_skeleton_8", "trampoline_spring_message",
        "trampoline_tip_message", "try_use_machine_message", "try_wrong_hole_message", "tutorial_0",
        "tutorial_1", "tutorial_2", "tutorial_3", "tutorial_4", "tutorial_5", "tutorial_6", "tutorial_7",
        "tutorial_8", "unhide", "use_locker_code", "use_machine_message", "use_pink_key", "water_not_working",
        "water_working", "window_tip",
    };
    for (const std::string& term : named) EXPECT_TRUE(Localization::HasTranslation(term)) << term;
    EXPECT_EQ(Localization::GetTranslation("day", "2"), "Day 2");
    EXPECT_EQ(Localization::GetTranslation("hide"), "Hide");
}
