/*
 * Drives the consent window, the rating window and the notifications against scripted services,
 * then checks what PlayerPrefs holds and what reached the service doubles. The consent tests
 * depend on order: a stored answer has to exist before MakeManagers, because the advert service is
 * told the consent while it starts, and the consent window then opens or stays shut by the same
 * key. The doubles record calls in order of arrival, so the vector comparisons check sequence as
 * well as content.
 */
#include <string>
#include <vector>

#include "meta/AchievementsManager.h"
#include "platform/device/Application.h"
#include "platform/localization/Localization.h"
#include "services/GDPRWindowController.h"
#include "services/NotificationsManager.h"
#include "services/RateGameWindowController.h"
#include "services/ServicesWorld.h"

class PromptsTest : public ServicesWorld {
protected:
    // The consent window as the main menu holds it: the window is a hidden child.
    GDPRWindowController* MakeConsentWindow() {
        GameObject* holder = Make("ConsentWindow");
        window = Make("Window");
        window->transform().SetParent(&holder->transform());
        window->SetActive(false);
        auto* c = holder->AddComponent<GDPRWindowController>();
        // Set before Step, because the tests expect the window to be already open or shut when
        // this helper returns.
        c->window = window;
        Step();
        return c;
    }
    // The analytics "GameButton" RateGame values reported so far.
    std::vector<std::string> RateReports() {
        std::vector<std::string> out;
        // Reads the first parameter as a string; std::get throws if it holds another type, so a
        // changed parameter order fails the test.
        for (auto& r : services.analytics.Find("event", "GameButton")) out.push_back(std::get<std::string>(r.parameters[0].value));
        return out;
    }
    // Points at the latest window made, so each MakeConsentWindow call replaces it.
    GameObject* window = nullptr;
};

TEST_F(PromptsTest, WithoutAStoredAnswerThereIsNoConsentAndTheWindowOpens) {
    MakeManagers();
    // Consent and age flags must come before "initialize"; an extra or reordered call fails the
    // comparison too.
    EXPECT_EQ(services.ads.calls, (std::vector<std::string>{"consent:false", "underage:false", "initialize",
                                                            "interstitial callback", "rewarded callback"}));
    GDPRWindowController* consent = MakeConsentWindow();
    EXPECT_TRUE(consent->isNewUser);
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(PromptsTest, TheAnswerIsStoredAndPassedToTheAdvertServiceAtOnce) {
    MakeManagers();
    struct Case {
        bool accept;
        int stored;
        const char* passed;
    };
    for (Case c : {Case{true, 1, "consent:true"}, Case{false, 0, "consent:false"}}) {
        // Removes the answer stored by the previous case, so the second window again starts with a
        // new user.
        PlayerPrefs::DeleteKey("gdpr_consent");
        GDPRWindowController* consent = MakeConsentWindow();
        // Drops the calls made at start-up, leaving only the one the answer itself causes.
        services.ads.calls.clear();
        c.accept ? consent->OnAccept() : consent->OnDecline();
        // The default of -1 differs from both 1 and 0, so a missing key cannot pass for a stored
        // refusal.
        EXPECT_EQ(PlayerPrefs::GetInt("gdpr_consent", -1), c.stored);
        EXPECT_EQ(services.ads.calls, std::vector<std::string>{c.passed});
        EXPECT_FALSE(window->activeSelf());
        EXPECT_FALSE(consent->isNewUser);
    }
}

TEST_F(PromptsTest, AStoredAnswerStartsTheAdvertServiceWithItAndKeepsTheWindowShut) {
    // Stored before the managers exist, since the consent is the first thing passed to the advert
    // service.
    PlayerPrefs::SetInt("gdpr_consent", 1);
    MakeManagers();
    EXPECT_EQ(services.ads.calls.front(), "consent:true");
    MakeConsentWindow();
    EXPECT_FALSE(window->activeSelf());
}

TEST_F(PromptsTest, RateWindowRateOpensTheStorePageAndMarksTheEscapeTypeLaterOnlyReports) {
    MakeManagers();
    OpenAnalyticsGate();
    auto* achievements = Make("Achievements")->AddComponent<AchievementsManager>();
    GameObject* rate = Make("RateWindow");
    GameObject* buttons = Make("Buttons");
    auto* w = rate->AddComponent<RateGameWindowController>();
    w->optionsButtons = buttons;
    // The escape type becomes the key's suffix: 2 gives "click_rate_2", and "click_rate_0" must
    // stay absent.
    VariablesGlobales::escapeType = 2;

    // Later closes the window and hides the buttons but stores no key, so this escape type is
    // still unrated.
    w->ClickRateLater();
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("click_rate_2"));
    EXPECT_TRUE(Application::openedURLs().empty());

    rate->SetActive(true);
    EXPECT_TRUE(buttons->activeSelf()) << "shown with the window";
    w->ClickRateGame();
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{w->storePageAddress});
    EXPECT_EQ(PlayerPrefs::GetInt("click_rate_2"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("click_rate_0"));
    EXPECT_TRUE(achievements->isAchievementCompleted(AchievementType::RATE_GAME));
    // One report per click, in click order: "later" from the first, "complete" from the second.
    EXPECT_EQ(RateReports(), (std::vector<std::string>{"later", "complete"}));
    EXPECT_FALSE(rate->activeSelf());
}

TEST_F(PromptsTest, NotificationsKeepOneIdPerKeyAndCancelTheStoredOne) {
    Localization::LoadTable("term,en\nnotification_dailyreward_title,Daily reward\nnotification_dailyreward_desc,It waits.\n",
                            "test");
    Localization::SetCurrentLanguage("en");
    auto* n = Make("Managers")->AddComponent<NotificationsManager>();
    Step();
    // Two daily rewards on two days: the first notification is cancelled before the second.
    for (int day = 0; day < 2; ++day) {
        // On the first pass no id is stored, so nothing is cancelled and id 1 is sent; the second
        // pass cancels 1 and stores 2.
        n->CancelNotification("notification_dailyreward");
        n->ScheduleLocalizedNotification(86400, "notification_dailyreward", "notification_dailyreward_title",
                                         "notification_dailyreward_desc");
    }
    // An assertion that stops the test, because sent[1] is read below.
    ASSERT_EQ(services.notifications.sent.size(), 2u);
    EXPECT_EQ(services.notifications.cancelled, std::vector<int>{1});
    EXPECT_EQ(PlayerPrefs::GetInt("notification_dailyreward"), 2);
    const NotificationService::Request& r = services.notifications.sent[1];
    EXPECT_EQ(r.delaySeconds, 86400);
    EXPECT_EQ(r.title, Localization::GetTranslation("notification_dailyreward_title"));
    EXPECT_EQ(r.text, Localization::GetTranslation("notification_dailyreward_desc"));
    EXPECT_EQ(r.smallIcon, "bell");
    EXPECT_FLOAT_EQ(r.smallIconTint.g, 0.3f);
    EXPECT_FLOAT_EQ(r.smallIconTint.b, 0.15f);

    n->CancelNotification("notification_bunker");  // never scheduled: nothing
    EXPECT_EQ(services.notifications.cancelled, std::vector<int>{1});
    // Cancels the stored id 2 and removes the key, so a repeated cancel would find nothing.
    n->CancelNotification("notification_dailyreward");
    EXPECT_EQ(services.notifications.cancelled, (std::vector<int>{1, 2}));
    EXPECT_FALSE(PlayerPrefs::HasKey("notification_dailyreward"));
}
