// Quality levels by index, each with its shadows; the test world resets them.
#include "platform/render/QualitySettings.h"

#include "platform/core/StaticState.h"
#include "platform/render/RenderSettings.h"
#include "support/TestWorld.h"

namespace {

using QualitySettingsTest = TestWorld;

// Starts from the world's default state, three levels with index 1 chosen, so the fixture must
// have reset the settings before the body runs.
TEST_F(QualitySettingsTest, ALevelAppliesItsShadowsAndIndicesAreClamped) {
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    struct Case {
        int asked, level;
        ShadowQuality shadows;
    };
    // Two indices in range, then one beyond each end: -1 lands on 0 and 9 on 2, the last of three
    // levels. The shadows must follow the clamped index, not the asked one.
    for (Case c : {Case{0, 0, ShadowQuality::Disable}, Case{2, 2, ShadowQuality::HardOnly},
                   Case{-1, 0, ShadowQuality::Disable}, Case{9, 2, ShadowQuality::HardOnly}}) {
        QualitySettings::SetQualityLevel(c.asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.asked;
        EXPECT_EQ(QualitySettings::shadows(), c.shadows) << c.asked;
    }
}

TEST_F(QualitySettingsTest, ShadowsCanBeSwitchedOnTheirOwn) {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
    // Overriding the shadows leaves the chosen level alone, so index and shadows may disagree
    // until a level is set again.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualitySettingsTest, LevelsFromSceneData) {
    QualitySettings::SetLevels({{"Fast", ShadowQuality::Disable}, {"Fancy", ShadowQuality::All}});
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
    // The list shrinks to one entry while index 1 is chosen; the index has to come down to 0 or it
    // would point past the end.
    QualitySettings::SetLevels({{"Only", ShadowQuality::Disable}});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(QualitySettingsTest, TheTestWorldResetsQualityAndFog) {
    QualitySettings::SetLevels({{"Only", ShadowQuality::Disable}});
    // Differs from the only level's own setting, so the reset has to undo an override as well as
    // the list.
    QualitySettings::SetShadows(ShadowQuality::All);
    RenderSettings::fog = true;
    RenderSettings::fogEndDistance = 8;
    StaticState::ResetAll();
    EXPECT_EQ(QualitySettings::levels().size(), 3u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
    EXPECT_FALSE(RenderSettings::fog);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 300.0f);
}

}  // namespace
