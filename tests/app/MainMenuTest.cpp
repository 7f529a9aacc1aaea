// The main menu as a player meets it after the logo: what it shows on a fresh install, and where
// each of its buttons leads when clicked with the mouse through the input driver.
#include <string>
#include <vector>

#include "app/scenes/GameScenes.h"
#include "foundation/DeveloperMode.h"
#include "meta/AchievementGroupItem.h"
#include "meta/AchievementsManager.h"
#include "meta/RankingManager.h"
#include "meta/SocialNetworkItemBehaviour.h"
#include "meta/SocialNetworksManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/input/InputDriver.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/ServerManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/StartMenuManager.h"
#include "services/GDPRWindowController.h"
#include "services/SocialManager.h"
#include "support/MenuClickTest.h"

namespace {

// Opens the start menu and checks what its buttons, windows and labels do, through simulated
// clicks and a few direct calls on the managers. Results are read back from widget states, opened
// addresses, stored preferences and the list of loaded scenes. The fixture's base supplies
// OpenMenu, the clicking helpers and the shared menu pointer. A test opens the menu before it
// reads a manager's instance, and takes the menu pointer again after it reloads the scene. Several
// windows hold a button called CloseButton, so such clicks also name the object to search in.
class MainMenuTest : public MenuClickTest {
protected:
    // Returns the localization term instead of the displayed words, so the expectations do not
    // depend on the current language.
    static std::string Shown(const Ref<LocalizedText>& label) { return label->term; }
};

TEST_F(MainMenuTest, AFreshInstallShowsNoCoinsNoIdTheConnectLabelsAndHidesRestoreAndBadge) {
    OpenMenu();
    Advance(2.0f);  // past the start checks
    EXPECT_EQ(menu->currencyTxt->text, "0");
    EXPECT_EQ(menu->playerIdText->text, "-");
    EXPECT_EQ(menu->versionTxt->text, "0.1.0");
    EXPECT_EQ(Shown(menu->providerLoginStateText), "connect");
    EXPECT_EQ(Shown(menu->syncTitleText), "connect_title");
    EXPECT_EQ(Shown(menu->syncHintText), "connect_tip");
    EXPECT_FALSE(menu->restorePurchasesButton->activeSelf());
    EXPECT_FALSE(menu->dailyRewardAlertIcon->activeSelf());
    EXPECT_TRUE(menu->loginButton->activeSelf());
    EXPECT_TRUE(menu->startButton->activeSelf());
    EXPECT_FALSE(menu->settingsWindow->activeSelf());
    EXPECT_FALSE(menu->creditsWindow->activeSelf());
    // Adverts are on by default: the settings window's advert box starts selected.
    EXPECT_TRUE(menu->adsCheckbox->state);
    EXPECT_EQ(menu->providerImage->sprite, menu->gplayIcon);
}

TEST_F(MainMenuTest, TheSignInLabelsAtCreationFollowTheProviderState) {
    OpenMenu();
    struct Case {
        SocialManager::ProviderState state;
        const char* label;
        const char* title;
        const char* hint;
    };
    // CONNECTING shares its labels with NOTCONNECTED: only a finished connection offers to
    // disconnect. The hint terms do not follow one pattern, connect_tip against disconnect_hint.
    const Case cases[] = {
        {SocialManager::ProviderState::CONNECTED, "disconnect", "disconnect_title", "disconnect_hint"},
        {SocialManager::ProviderState::CONNECTING, "connect", "connect_title", "connect_tip"},
        {SocialManager::ProviderState::NOTCONNECTED, "connect", "connect_title", "connect_tip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The state has to be set before the scene loads, because the labels under test are those
        // the new menu picks as it is created.
        SocialManager::instance->SetProviderState(c.state);
        engine().scenes().LoadScene(2);  // the menu comes back, as after a run
        Step(2);
        // The load replaces the menu, so the pointer from before it must not be used for the
        // checks below.
        menu = StartMenuManager::instance;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Shown(menu->providerLoginStateText), c.label);
        EXPECT_EQ(Shown(menu->syncTitleText), c.title);
        EXPECT_EQ(Shown(menu->syncHintText), c.hint);
    }
}

TEST_F(MainMenuTest, TheDebugLabelShowsOnlyWithTheDeveloperSetting) {
    // The false pass comes first and opens the menu the usual way; the true pass then only reloads
    // scene 2, so the label is decided again by a new menu.
    for (bool developer : {false, true}) {
        SCOPED_TRACE(developer);
        DeveloperMode::enabled = developer;
        loads.clear();
        if (developer) {
            engine().scenes().LoadScene(2);
            Advance(0.5f);
            menu = StartMenuManager::instance;
        } else {
            OpenMenu();
        }
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->logText->gameObject()->activeSelf(), developer);
    }
    // The flag is static and would otherwise carry over into later tests of the same process.
    DeveloperMode::enabled = false;
}

TEST_F(MainMenuTest, ThePlayerIdChangesInPlaceWhenTheServerGivesOne) {
    OpenMenu();
    // The number is written straight into the manager in place of a server reply. UpdatePlayerID
    // then has to rewrite the label of the menu already on screen, with no scene load.
    ServerManager::instance->playerID = 4711;
    menu->UpdatePlayerID();
    EXPECT_EQ(menu->playerIdText->text, "4711");
}

TEST_F(MainMenuTest, PlayHidesItselfAndLoadsThePlayMenuOnceWhenPressedTwice) {
    OpenMenu();
    // The centre is taken while the button is still up, since the first click hides it and the
    // second has to land on the same point.
    Vector2 play = Centre(menu->startButton.get());
    ClickAt(play);
    EXPECT_FALSE(menu->startButton->activeSelf());
    ClickAt(play);  // where it was: nothing there now
    Advance(1.5f);
    // Compares the whole history: 0 and 1 come before the menu, 2 is the menu and 3 the play menu.
    // A second load from the second click would show as another 3 at the end.
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(MainMenuTest, SettingsAndCreditsOpenAndCloseTheirWindows) {
    OpenMenu();
    Click("SettingsButton");
    ASSERT_TRUE(menu->settingsWindow->activeSelf());
    // The search starts at the settings panel; the two CloseButton clicks below need this most, as
    // both windows have a button of that name.
    Click("CreditsButton", menu->settingsWindow->transform().Find("Panel")->gameObject());
    ASSERT_TRUE(menu->creditsWindow->activeSelf());
    Click("CloseButton", menu->creditsWindow->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(menu->creditsWindow->activeSelf());
    // Closing the credits must uncover the settings window and not close it as well.
    EXPECT_TRUE(menu->settingsWindow->activeSelf());
    Click("CloseButton", menu->settingsWindow->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(menu->settingsWindow->activeSelf());
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirAddressesThroughTheDeviceOpener) {
    OpenMenu();
    struct Case {
        const char* button;
        // A pointer to member lets each row name the field that holds its address. The expected
        // value is then read from the live menu, so changing an address there needs no change
        // here.
        std::string StartMenuManager::*address;
    };
    const Case cases[] = {
        {"PrivacyButton", &StartMenuManager::privacy},
        {"CrossPromoButton", &StartMenuManager::crossPromoPage},
        {"DeveloperPageButton", &StartMenuManager::developerPage},
        {"RateButton", &StartMenuManager::storePage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        size_t before = Application::openedURLs().size();
        Click(c.button);
        // Exactly one new address per click; this also makes sure that back() below is the one
        // this click opened.
        ASSERT_EQ(Application::openedURLs().size(), before + 1);
        EXPECT_EQ(Application::openedURLs().back(), menu->*c.address);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("tolbrands_account_clicked"), 1);
}

TEST_F(MainMenuTest, RatingTwiceWithoutAnEscapeOpensTheStoreEachTimeAndKeepsTheKeyOfTypeMinusOne) {
    OpenMenu();
    size_t before = Application::openedURLs().size();
    Click("RateButton");
    Click("RateButton");
    EXPECT_EQ(Application::openedURLs().size(), before + 2);
    // The key ends in the escape type, -1 here because no run has been escaped. Two presses gave
    // two openings above, so the stored 1 is no once-only guard.
    EXPECT_EQ(PlayerPrefs::GetInt("click_rate_-1"), 1);
}

// The rankings button opens the window on the hard difficulty's main-door times of the day, over the
// whole world; its close button closes it.
TEST_F(MainMenuTest, TheRankingsButtonOpensTheWindowOnTheHardTimesOfTheDay) {
    OpenMenu();
    RankingManager* ranking = RankingManager::instance;
    ASSERT_NE(ranking, nullptr);
    ASSERT_FALSE(ranking->window->activeSelf());
    Click("RankingsButton");
    ASSERT_TRUE(ranking->window->activeSelf());
    ASSERT_NE(ranking->selectedSection, nullptr);
    EXPECT_EQ(ranking->selectedSection->section, Difficulty::HARD);
    // The selected section and the state of its own tab item are separate values, and the two must
    // agree.
    EXPECT_TRUE(ranking->selectedSection->item->state);
    // The section only tells the difficulty; the door, period and region come from the filter,
    // which is copied here before the window closes.
    const RankingFilter filter = ranking->CurrentFilter();
    EXPECT_EQ(filter.escapeType, EscapeOption::MAINDOOR);
    EXPECT_EQ(filter.time, TimeOption::DAILY);
    EXPECT_EQ(filter.localization, LocalizationOption::WORLD);
    Click("Panel/CloseButton", ranking->window.get());
    EXPECT_FALSE(ranking->window->activeSelf());
}

// The follow-us button opens its window; each row opens its page and a second later pays its coins,
// once: a second tap opens the page again and pays nothing. The badge goes once every row is paid.
TEST_F(MainMenuTest, EachFollowUsRowOpensItsPageAndPaysItsCoinsOnce) {
    OpenMenu();
    SocialNetworksManager* follow = SocialNetworksManager::instance;
    ASSERT_NE(follow, nullptr);
    Advance(1.1f);
    ASSERT_TRUE(follow->alertIcon->activeSelf()) << "rows wait to be paid";
    Click("SocialNetworksButton");
    ASSERT_TRUE(follow->window->activeSelf());
    // Counts the coin payments in the whole stored queue, reading it afresh on each call; every
    // matching event adds 1.
    auto takeCoins = [] {
        int n = 0;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events) n += e.type == DataEventType::TAKE_COIN;
        return n;
    };
    // Running total over the rows: the queue is never emptied here, so each row must raise the
    // count by exactly one, however often it was tapped.
    int paid = 0;
    for (const Ref<SocialNetworkItemBehaviour>& row : follow->items) {
        SCOPED_TRACE(row->name);
        // The balance before this row's first tap, the base for both taps. For a row worth 10 on a
        // balance of 30, the checks right after the taps expect 30 and then 40, and the one after
        // the loop still 40.
        const int coins = VirtualCurrency::instance->coins();
        ASSERT_TRUE(row->rewardLabel->activeSelf());
        for (int tap = 0; tap < 2; ++tap) {
            const size_t opened = Application::openedURLs().size();
            Click(row->gameObject()->name, follow->window->transform().Find("Panel")->gameObject());
            ASSERT_EQ(Application::openedURLs().size(), opened + 1);
            EXPECT_EQ(Application::openedURLs().back(), row->url);
            EXPECT_EQ(VirtualCurrency::instance->coins(), coins + (tap ? row->coins : 0)) << "paid a second after the tap";
            // Outlasts the one-second delay of the payment. The second tap waits as well, so that
            // a wrong second payment would have arrived before the balance is checked.
            Advance(1.1f);
        }
        EXPECT_EQ(VirtualCurrency::instance->coins(), coins + row->coins);
        EXPECT_EQ(takeCoins(), ++paid);
        EXPECT_EQ(PlayerPrefs::GetInt(row->key, 0), 1);
        EXPECT_FALSE(row->rewardLabel->activeSelf());
        // The badge must stay on after every row but the last, so this relies on the rows being
        // tapped in the order of the list.
        EXPECT_EQ(follow->alertIcon->activeSelf(), row.get() != follow->items.back().get());
    }
    Click("Panel/CloseButton", follow->window.get());
    EXPECT_FALSE(follow->window->activeSelf());
}

// The achievements button opens the window on the escapes tab with its first group selected; a tab
// shows its own groups, a tap on a group shows its units, and the close button closes the window.
TEST_F(MainMenuTest, TheAchievementsButtonOpensTheWindowWhoseTabsAndGroupsShowTheirUnits) {
    OpenMenu();
    AchievementsManager* achievements = AchievementsManager::instance;
    ASSERT_NE(achievements, nullptr);
    // Completes one step of the parking escape before the window opens, so that a single unit of
    // that group has a tick to show.
    achievements->OnCompleteAchievementCustomStep(AchievementType::ESCAPE_PARKING, AchievementTarget::COMPLETE, 1);
    GameObject* window = achievements->window.get();
    ASSERT_FALSE(window->activeSelf());
    Click("AchievementsButton");
    ASSERT_TRUE(window->activeSelf());
    // Lists the types of the active items in order; items of the other tabs stay in groupItems but
    // are inactive.
    auto shownGroups = [&] {
        std::vector<AchievementType> out;
        for (const Ref<AchievementGroupItem>& item : achievements->groupItems())
            if (item->gameObject()->activeSelf()) out.push_back(item->groupData->type);
        return out;
    };
    using T = AchievementType;
    EXPECT_EQ(shownGroups(), (std::vector<T>{T::ESCAPE_MAINDOOR, T::ESCAPE_PARKING, T::ESCAPE_RESCUE}));
    ASSERT_NE(achievements->selectedItem(), nullptr);
    EXPECT_EQ(achievements->selectedItem()->groupData->type, T::ESCAPE_MAINDOOR);

    // The laundry van's group: one of its five difficulties done.
    Step();
    // The index counts through all group items, shown or not; 1 is the second of the escapes tab,
    // ESCAPE_PARKING.
    ClickAt(Centre(achievements->groupItems()[1]->gameObject()));
    EXPECT_EQ(achievements->selectedItem()->groupData->type, T::ESCAPE_PARKING);
    Transform* rows = &achievements->unitsLayout->transform();
    int shownRows = 0, ticked = 0;
    for (int i = 0; i < rows->childCount(); ++i) {
        GameObject* row = rows->GetChild(i)->gameObject();
        // Inactive children of the layout are not on show and must not count towards the five.
        if (!row->activeSelf()) continue;
        ++shownRows;
        ticked += row->transform().Find("tick")->gameObject()->activeSelf();
    }
    EXPECT_EQ(shownRows, 5);
    EXPECT_EQ(ticked, 1);

    // Before the bunker is found, the chapters tab lists only the bunker and the history pictures.
    Click("Tab_achievements_tab_chapters");
    EXPECT_EQ(shownGroups(), (std::vector<T>{T::BUNKER, T::HISTORY}));
    achievements->OnCompleteAchievementAll(T::BUNKER, AchievementTarget::DISCOVER);
    // Leaving the tab and coming back makes it choose its groups again, now with the bunker
    // discovered: 2 groups before, 8 after.
    Click("Tab_achievements_tab_escape");
    Click("Tab_achievements_tab_chapters");
    EXPECT_EQ(shownGroups().size(), 8u) << "the six chapters join the bunker and the pictures";

    Click("CloseButton", window->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(MainMenuTest, TheBackKeyQuitsAtOnce) {
    OpenMenu();
    driver.PressKey(KeyCode::Escape);
    Step();
    // Holding the key down is not enough; the quit is requested once it is released.
    EXPECT_FALSE(engine().quitRequested());
    driver.ReleaseKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, TheConsentWindowOpensOnAFreshInstallAndKeepsTheAnswer) {
    // Unlike the other tests, this one passes false, as it needs the consent window still open.
    OpenMenu(false);
    // The outer ConsentWindow object carries the controller; its child Window is the part that
    // opens and closes, so the child's state is checked.
    GameObject* window = Widget("ConsentWindow")->transform().Find("Window")->gameObject();
    ASSERT_TRUE(window->activeSelf());
    Click("AcceptButton", window->transform().Find("Panel")->gameObject());
    EXPECT_FALSE(window->activeSelf());
    // The default of -1 tells a missing answer apart from a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt(GDPRWindowController::pprefsKey, -1), 1);
}

}  // namespace
