/*
 * Checks how a settings slider loads, applies and saves its value, and how it greys itself out at
 * its minimum. A counting subclass records each application, so the tests see how often a value
 * was applied as well as which one. Initialize loads the stored value directly, whereas changes
 * made on the control reach the custom slider only after a Step has run its Start. Storage is
 * written only by the explicit save.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "screens/CustomSlider.h"
#include "support/TestWorld.h"

namespace {

// Counts the applications of the value, as a settings slider would apply it.
class CountingSlider : public CustomSlider {
public:
    void OnValueChange() override {
        // The base runs first, so its own handling of the change still happens and the recorded
        // value is the one it leaves behind.
        CustomSlider::OnValueChange();
        applied.push_back(value());
    }
    std::vector<float> applied;
};

class CustomSliderTest : public TestWorld {
protected:
    CustomSliderTest() {
        GameObject* go = Make("SoundSlider");
        control = go->AddComponent<Slider>();
        fader = go->AddComponent<CanvasGroup>();
        custom = go->AddComponent<CountingSlider>();
        custom->pprefName = "sound_volume";
        custom->mGraphics = fader;
    }
    Slider* control = nullptr;
    CanvasGroup* fader = nullptr;
    CountingSlider* custom = nullptr;
};

}  // namespace

TEST_F(CustomSliderTest, InitializeTakesTheStoredValueOrTheDefaultAndAppliesItOnce) {
    custom->Initialize();
    // Nothing is stored yet, so this is the default.
    EXPECT_FLOAT_EQ(control->value(), 1.0f);
    EXPECT_EQ(custom->applied, (std::vector<float>{1.0f}));

    PlayerPrefs::SetFloat("sound_volume", 0.25f);
    custom->Initialize();
    EXPECT_FLOAT_EQ(control->value(), 0.25f);
    EXPECT_EQ(custom->applied, (std::vector<float>{1.0f, 0.25f}));
}

TEST_F(CustomSliderTest, EveryChangeIsAppliedAndSavingStoresTheValue) {
    Step();  // Start binds the slider
    control->SetValue(0.4f);
    control->SetValue(0.6f);
    // Exactly two entries: Start bound the slider without applying a value of its own.
    EXPECT_EQ(custom->applied, (std::vector<float>{0.4f, 0.6f}));
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_volume"));
    custom->OnSaveChanges();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_volume"), 0.6f);
}

TEST_F(CustomSliderTest, ASliderThatCanDisableIsGreyedAtItsMinimum) {
    custom->canDisable = true;
    Step();
    struct Case {
        float value;
        bool enabled;
        float alpha;
    } cases[] = {{0.5f, true, 1.0f}, {0.0f, false, 0.5f}, {1.0f, true, 1.0f}, {0.0f, false, 0.5f}};
    for (const Case& c : cases) {
        control->SetValue(c.value);
        EXPECT_EQ(custom->isEnabled, c.enabled) << c.value;
        EXPECT_FLOAT_EQ(fader->alpha, c.alpha) << c.value;
    }
}

TEST_F(CustomSliderTest, WithoutCanDisableTheMinimumKeepsItEnabled) {
    Step();
    control->SetValue(0.5f);
    control->SetValue(0.0f);
    EXPECT_TRUE(custom->isEnabled);
    EXPECT_FLOAT_EQ(fader->alpha, 1.0f);
}
