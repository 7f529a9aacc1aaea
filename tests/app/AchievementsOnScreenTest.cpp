// The achievements window over the main menu and the completed banner over the school, drawn in a
// real window in each language of the game: tabs, groups and units inside the window with their
// words drawn; the banner's title and line on its strip, the level seen around it, and gone again
// after its run, also while the game is paused. With CLOISTER_SHOT_DIR set, each is saved as a PNG.
#include <string>
#include <vector>

#include "meta/AchievementCompletedBanner.h"
#include "meta/AchievementGroupItem.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/input/InputDriver.h"
#include "platform/ui/Text.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/GameUIController.h"
#include "screens/PauseController.h"
#include "screens/StartMenuManager.h"
#include "support/MenuOnScreen.h"

namespace {

constexpr int W = 1280, H = 720;

class AchievementsOnScreen : public MenuOnScreen<W, H> {
protected:
    void SetUp() override {
        MenuOnScreen::SetUp();
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        PlayerPrefs::SetInt("remove_ads", 1);  // no start-up advert over the menu
    }
    void TearDown() override { GameScenes::SetGameLevel(""); }
    static Rect At(const std::string& path) { return Widget(path)->GetComponent<RectTransform>()->screenRect(); }
    static Rect Of(const Component* c) { return c->gameObject()->GetComponent<RectTransform>()->screenRect(); }
    static bool Inside(const Rect& outer, const Rect& r) {
        return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f && r.xMax() <= outer.xMax() + 0.5f && r.yMax() <= outer.yMax() + 0.5f;
    }
    static bool Gold(const Color& c) { return c.r > 0.5f && c.g > 0.38f && c.b < 0.55f * c.r; }
    AchievementsManager& achievements() { return *AchievementsManager::instance; }
    void OpenTab(int id) {
        achievements().GetAchievementSectionItem(id)->item->OnSwitch();
        Step(2);
    }
    // The open tab's shown groups lie in the list and show their titles; the selected group's unit
    // rows show their names.
    void CheckOpenTab(const std::string& shot) {
        Keep(shot);
        const Rect list = At("Achievements/AchievementsWindow/Panel/AchievementsList");
        int shown = 0;
        for (const Ref<AchievementGroupItem>& item : achievements().groupItems()) {
            if (!item->gameObject()->activeSelf()) continue;
            SCOPED_TRACE(item->groupData->achievementGroupName);
            const Rect r = Of(item.get());
            if (r.yMax() > list.yMax()) continue;  // scrolled out of the list's sight
            ++shown;
            EXPECT_TRUE(Inside(list, r));
            EXPECT_GT(Count(Of(item->nameTxt.get()), LabelInk), 40) << "its title";
            EXPECT_GT(Count(Of(item->descriptionTxt.get()), LabelInk), 20) << "its description";
        }
        EXPECT_GT(shown, 0);
        const Rect units = At("Achievements/AchievementsWindow/Panel/Units");
        Transform& rows = achievements().unitsLayout->transform();
        for (int i = 0; i < rows.childCount(); ++i) {
            GameObject* row = rows.GetChild(i)->gameObject();
            if (!row->activeSelf()) continue;
            SCOPED_TRACE(row->name);
            EXPECT_TRUE(Inside(units, row->GetComponent<RectTransform>()->screenRect()));
            EXPECT_GT(Count(Of(row->transform().Find("name")->gameObject()->GetComponent<Text>()), LabelInk), 20);
        }
    }
};

TEST_F(AchievementsOnScreen, TheWindowShowsItsTabsGroupsAndUnitsInEachLanguage) {
    Open(0);
    Advance(3.0f);
    ASSERT_NE(StartMenuManager::instance, nullptr);
    AchievementsManager& a = achievements();
    a.OnCompleteAchievementCustomStep(AchievementType::ESCAPE_MAINDOOR, AchievementTarget::COMPLETE, 0);
    a.OnCompleteAchievementCustomStep(AchievementType::ESCAPE_MAINDOOR, AchievementTarget::COMPLETE, 1);
    a.OnCompleteAchievementCustomStep(AchievementType::ESCAPE_PARKING, AchievementTarget::COMPLETE, 1);
    for (int i = 0; i < 3; ++i) a.OnCompleteAchievementStep(AchievementType::BE_PUNISHED, AchievementTarget::REPETITION);
    a.OnDiscoverEasterEgg("<i>Marta</i>");
    Advance(6.0f);  // the banner's run

    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        StartMenuManager::instance->ShowAchievementsWindow();
        Step(2);
        ASSERT_TRUE(a.window->activeSelf());
        CheckButtons({"Achievements/AchievementsWindow/Panel/CloseButton"});
        EXPECT_GT(Count(At("Achievements/AchievementsWindow/Panel/Title"), LabelInk), 100);
        for (const AchievementSectionItem& tab : a.sections) {
            SCOPED_TRACE(tab.name);
            const Rect r = Of(tab.item.get());
            EXPECT_TRUE(Inside(At("Achievements/AchievementsWindow/Panel"), r));
            EXPECT_GT(Count(r, LabelInk), 20) << "its label";
            EXPECT_EQ(Count(r, LabelInk, true, 4), 0) << "its label spills out";
        }
        // The first group is selected: its medal filled and its bar whole where its units are done.
        ASSERT_NE(a.selectedItem(), nullptr);
        EXPECT_EQ(a.selectedItem()->icon->sprite, a.selectedIcon);
        EXPECT_FLOAT_EQ(a.selectedItem()->progress_foreground->fillAmount, 2.0f / 5.0f);
        EXPECT_GT(Count(Of(a.selectedItem()->progress_foreground.get()), Gold), 100) << "the bar's done part";
        CheckOpenTab("achievements-escapes-" + language);

        OpenTab(2);
        CheckOpenTab("achievements-nun-" + language);
        OpenTab(3);
        // The easter egg is the third group of this tab; its name shows as it was found, not as markup.
        for (const Ref<AchievementGroupItem>& item : a.groupItems())
            if (item->groupData->type == AchievementType::EASTEREGG) a.OnSelectAchievement(item.get());
        Step(2);
        EXPECT_EQ(a.unitsLayout->transform().GetChild(0)->Find("name")->gameObject()->GetComponent<Text>()->text,
                  Text::EscapeMarkup("<i>Marta</i>"));
        CheckOpenTab("achievements-pro-" + language);
        a.CloseWindow();
        OpenTab(0);
    }
}

TEST_F(AchievementsOnScreen, TheBannerAnnouncesACompletionOverTheSchoolAndGoesAwayAlsoWhilePaused) {
    PlayerPrefs::SetFloat("sensivityFactor", 15.0f);
    GameScenes::SetGameLevel("player_test");
    Open(0);
    Advance(3.0f);
    Open(5);
    Advance(7.0f);  // the first day text, then the hand-over
    GameUIController* ui = GameUIController::instance;
    ASSERT_NE(ui, nullptr);
    AchievementCompletedBanner* banner = achievements().completedBanner.get();
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->gameObject()->activeSelf());

    int difficulty = 0;
    for (const std::string& language : Localization::GetAllLanguages()) {
        SCOPED_TRACE(language);
        Localization::SetCurrentLanguage(language);
        achievements().OnCompleteAchievementCustomStep(AchievementType::ESCAPE_MAINDOOR, AchievementTarget::COMPLETE, difficulty++);
        ASSERT_TRUE(banner->gameObject()->activeSelf());
        Advance(1.5f);
        Keep("banner-over-level-" + language);
        const Rect strip = Of(banner);
        EXPECT_GE(strip.x, 0);
        EXPECT_LE(strip.xMax(), W);
        EXPECT_GT(Count(Of(banner->titleTxt.get()), Gold), 80) << "the title in gold";
        EXPECT_GT(Count(Of(banner->nameTxt.get()), LabelInk), 80) << "the achievement's line";
        EXPECT_TRUE(Inside(strip, Of(banner->nameTxt.get())));
        // The school is seen under the rest of the screen.
        const Rect above(0, strip.y - 200, W, 160);
        EXPECT_GT(Count(above, [](const Color& c) { return Luma(c) > 0.01f; }), 2000);
        // A second completion during the banner's run gets none of its own.
        const std::string line = banner->nameTxt->text;
        achievements().OnCompleteAchievementCustomStep(AchievementType::ESCAPE_RESCUE, AchievementTarget::COMPLETE, 0);
        Step();
        EXPECT_EQ(banner->nameTxt->text, line);
        Advance(4.5f);
        EXPECT_FALSE(banner->gameObject()->activeSelf()) << "the banner ends after its run";
    }

    // Paused, the game's clock stands still; the banner still runs its course.
    PauseController::instance->OnPaused();
    ASSERT_EQ(Time::timeScale(), 0);
    achievements().OnCompleteAchievementCustomStep(AchievementType::ESCAPE_MAINDOOR, AchievementTarget::COMPLETE, 4);
    Advance(1.5f);
    Keep("banner-over-pause");
    EXPECT_GT(Count(Of(banner->nameTxt.get()), LabelInk), 80);
    Advance(4.5f);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

}  // namespace
