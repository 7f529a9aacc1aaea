// The drawn rate window clicked with the mouse: its answers show when it opens; "later" only closes
// it, "rate" opens the store page and marks this kind of escape as rated.
#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/input/InputDriver.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/RateWindowScreen.h"
#include "services/RateGameWindowController.h"
#include "support/ClickWorld.h"

namespace {

// Builds the rate window alone on a canvas and clicks its buttons by their path below the window,
// checking the active objects, the opened addresses and PlayerPrefs. The window is opened here by
// activating it directly, without the game's interface around it.
class RateWindowScreenTest : public ClickWorld {
protected:
    void SetUp() override {
        Make("EventSystem")->AddComponent<EventSystem>();
        GameObject* canvas = Make("Interface");
        canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1.0f;
        rate = RateWindowScreen::Build(scene(), canvas);
        window = rate->gameObject();
    }
    void Click(const char* path) { ClickUnder(window, path); }
    GameObject* Buttons() { return rate->optionsButtons.get(); }

    RateGameWindowController* rate = nullptr;
    GameObject* window = nullptr;
};

TEST_F(RateWindowScreenTest, LaterClosesTheWindowAndRateOpensTheStorePageAndMarksTheEscape) {
    // The kind of escape becomes the end of the stored key, here click_rate_2.
    VariablesGlobales::escapeType = 2;
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(Buttons()->activeSelf());
    window->SetActive(true);
    EXPECT_TRUE(Buttons()->activeSelf());
    // The list of opened addresses is static, so the checks compare with its size at this point
    // and not with zero.
    size_t opened = Application::openedURLs().size();
    Click("Panel/optionsButtons/LaterButton");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("click_rate_2"));
    EXPECT_EQ(Application::openedURLs().size(), opened);

    // Closing with "later" hid the answers too, so the click below also needs them to return on a
    // second opening.
    window->SetActive(true);
    Click("Panel/optionsButtons/RateButton");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("click_rate_2"), 1);
    // Fatal, so that back() is not read when no address was added.
    ASSERT_EQ(Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(Application::openedURLs().back(), rate->storePageAddress);
}

}  // namespace
