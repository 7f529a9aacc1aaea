// The pause panel's instance belongs to the game scene: what reads it from the persistent objects
// (the zone ambience) finds nothing once that scene is gone.
#include "screens/PauseController.h"
#include "screens/SoundSlider.h"
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class PauseControllerTest : public TestWorld {
protected:
    PauseControllerTest() {
        engine().scenes().Register(1, "level", [](Scene& s) {
            GameObject* panel = s.CreateGameObject("PausePanel");
            panel->AddComponent<PauseController>();
            GameObject* sliderObject = s.CreateGameObject("SoundSlider");
            auto* slider = sliderObject->AddComponent<Slider>();
            slider->SetValue(0.25f);
            auto* settings = sliderObject->AddComponent<SoundSlider>();
            settings->mSlider = slider;
            PauseController::instance->soundSlider = settings;
        });
        engine().scenes().Register(2, "menu", [](Scene&) {});
    }
};

TEST_F(PauseControllerTest, TheInstanceReadsAbsentOnceItsSceneIsUnloaded) {
    engine().scenes().LoadScene(1);
    Step();
    ASSERT_NE(PauseController::instance, nullptr);
    EXPECT_FLOAT_EQ(PauseController::instance->soundSlider->value(), 0.25f);

    engine().scenes().LoadScene(2);
    Step();
    EXPECT_EQ(PauseController::instance, nullptr);
    PauseController* read = PauseController::instance;
    EXPECT_EQ(read, nullptr);
}

}  // namespace
