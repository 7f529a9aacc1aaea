// A first launch as a new player meets it, in a window, on this machine's own services (the drawn advert
// panel), clicked and keyed through the input driver: the consent window comes first and alone, the back
// key quits nothing while a window covers the main menu, the answer is clicked where it is drawn, the
// start-up advert follows and is closed by its own button, the first day's reward window comes next and
// is closed, and only then the back key quits.
// With CLOISTER_SHOT_DIR set, each step is also saved as a PNG to look at.
#include <cstdlib>
#include <string>

#include "app/LocalServices.h"
#include "app/scenes/GameScenes.h"
#include "meta/DailyRewardManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/AdPanelPresenter.h"
#include "services/GDPRWindowController.h"
#include "support/ClickWorld.h"
#include "support/ScreenTest.h"

namespace {

class FirstLaunch : public ClickWorldOf<ScreenTest> {
protected:
    // Frames drawn by the software renderer are slow: the waits run at 10 frames a second.
    static constexpr float kLongStep = 0.1f;
    FirstLaunch() : ClickWorldOf<ScreenTest>(1280, 720) {}
    void SetUp() override {
        ClickWorldOf<ScreenTest>::SetUp();
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        Localization::SetCurrentLanguage("English");
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        GameScenes::RegisterAll(engine().scenes());
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("CLOISTER_SHOT_DIR")) {
            std::string error;
            screen().SaveScreenshot(std::string(dir) + "/first-launch-" + name + ".png", error);
        }
    }
    static GameObject* Advert() { return GameObject::Find(AdPanelPresenter::kCanvasName); }
    static bool ConsentShown() {
        auto* consent = GameObject::Find("ConsentWindow")->GetComponent<GDPRWindowController>();
        return consent->window && consent->window->activeInHierarchy();
    }

    LocalServices services{runtime()};
};

TEST_F(FirstLaunch, TheConsentWindowComesFirstAndAloneAndTheBackKeyBelongsToTheWindowOnTop) {
    ASSERT_FALSE(PlayerPrefs::HasKey(GDPRWindowController::pprefsKey));
    engine().scenes().LoadScene(0);
    Advance(5.0f, kLongStep);  // the logo, the configuration scene, the main menu, and time for a start-up advert
    Keep("consent");
    ASSERT_TRUE(ConsentShown());
    EXPECT_EQ(Advert(), nullptr) << "an advert over the consent window";

    Tap(KeyCode::Escape);
    EXPECT_FALSE(engine().quitRequested()) << "the back key quit through the consent window";

    GameObject* decline = GameObject::Find("DeclineButton");
    ASSERT_NE(decline, nullptr);
    ClickAt(Centre(decline));
    EXPECT_FALSE(ConsentShown());
    EXPECT_EQ(PlayerPrefs::GetInt(GDPRWindowController::pprefsKey, -1), 0) << "the click missed Decline";

    // Answered: the start-up advert comes now, over the menu.
    Advance(0.5f, kLongStep);
    Keep("advert");
    ASSERT_NE(Advert(), nullptr);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(engine().quitRequested()) << "the back key quit through the advert";
    Advance(6.0f, kLongStep);  // its countdown
    Transform* close = Advert()->transform().Find("CloseButton");
    ASSERT_NE(close, nullptr);
    ClickAt(Centre(close->gameObject()));
    Step(2);
    EXPECT_EQ(Advert(), nullptr);

    // A first start: day 1's reward waits, and its window came once the question was answered.
    DailyRewardManager* daily = DailyRewardManager::instance;
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->window->activeInHierarchy());
    Keep("daily-reward");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(engine().quitRequested()) << "the back key quit through the daily reward's window";
    Transform* closeDaily = daily->window->transform().Find("Panel/CloseButton");
    ASSERT_NE(closeDaily, nullptr);
    ClickAt(Centre(closeDaily->gameObject()));
    Step(2);
    EXPECT_FALSE(daily->window->activeInHierarchy());
    Keep("menu");

    Tap(KeyCode::Escape);
    EXPECT_TRUE(engine().quitRequested()) << "the main menu on top: the back key quits";
}

}  // namespace
