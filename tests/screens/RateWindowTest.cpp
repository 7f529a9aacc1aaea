// The in-game rate prompt clicked with the mouse: its answers show when it opens; "later" only closes
// it, "rate" opens the store page and marks this kind of escape as rated.
#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/device/Application.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "services/RateGameWindowController.h"
#include "support/ClickWorld.h"

namespace {

class RateWindowTest : public ClickWorld {
protected:
    void SetUp() override {
        ui = GameInterfaceScreen::Build(scene());
        window = ui->rateWindow.get();
        rate = window->GetComponent<RateGameWindowController>();
        Step();
    }
    void Click(const char* path) { ClickUnder(window, path); }
    GameObject* Buttons() { return rate->optionsButtons.get(); }

    GameUIController* ui = nullptr;
    GameObject* window = nullptr;
    RateGameWindowController* rate = nullptr;
};

TEST_F(RateWindowTest, LaterClosesTheWindowAndRateOpensTheStorePageAndMarksTheEscape) {
    VariablesGlobales::escapeType = 2;
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(window->activeSelf());
    ui->ShowRateWindow();
    EXPECT_TRUE(Buttons()->activeSelf());
    size_t opened = Application::openedURLs().size();
    Click("Panel/optionsButtons/LaterButton");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("click_rate_2"));
    EXPECT_EQ(Application::openedURLs().size(), opened);

    // Shown again after the next escape of that kind, its answers come back with it.
    ui->ShowRateWindow();
    ASSERT_TRUE(Buttons()->activeSelf());
    Click("Panel/optionsButtons/RateButton");
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("click_rate_2"), 1);
    ASSERT_EQ(Application::openedURLs().size(), opened + 1);
    EXPECT_EQ(Application::openedURLs().back(), rate->storePageAddress);
    ui->ShowRateWindow();
    EXPECT_FALSE(window->activeSelf()) << "rated: not offered again after this kind of escape";
}

}  // namespace
