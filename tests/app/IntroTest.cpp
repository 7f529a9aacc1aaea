// The intro between the play menu and the school: its clip's events, the skip button and the end of
// the clip, which each fade to black once and let the school in once.
#include <algorithm>

#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/SceneManager.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"
#include "screens/GameUIController.h"
#include "screens/StartCinematicManager.h"
#include "support/MenuClickTest.h"

namespace {

class IntroTest : public MenuClickTest {
protected:
    void StartIntro() {
        OpenMenu();
        engine().scenes().LoadScene(4);
        Advance(0.5f);
        ASSERT_EQ(loads.back(), 4);
        intro = GameObject::FindObjectOfType<StartCinematicManager>();
        ASSERT_NE(intro, nullptr);
    }
    int SchoolLoads() const { return static_cast<int>(std::count(loads.begin(), loads.end(), 5)); }
    StartCinematicManager* intro = nullptr;
};

TEST_F(IntroTest, TheClipsEventsPlayTheTaxiMoveTheNunAndSpillTheBlood) {
    StartIntro();
    SoundManager& sound = runtime().sound();
    EXPECT_TRUE(sound.IsSoundGroupPlaying("radio_taxi"));
    Advance(1.0f);
    EXPECT_TRUE(sound.IsSoundGroupPlaying("taxi_pullup_1"));
    Advance(20.0f);  // past the nun's first mark
    EXPECT_LT(Vector3::Distance(intro->nun->transform().position(), intro->pos1->transform().position()), 0.01f);
    Advance(9.0f);  // past her second
    EXPECT_LT(Vector3::Distance(intro->nun->transform().position(), intro->pos2->transform().position()), 0.01f);
    EXPECT_FALSE(intro->bloodDecals->activeSelf());
    Advance(2.5f);
    EXPECT_TRUE(intro->bloodDecals->activeSelf());
    EXPECT_EQ(SchoolLoads(), 0);  // the school waits for the end
}

TEST_F(IntroTest, SkippingFadesToBlackAndLetsTheSchoolInOnce) {
    StartIntro();
    Click("jumpButton");
    EXPECT_TRUE(intro->finishing);
    EXPECT_FALSE(intro->jumpButton->activeSelf());
    ASSERT_TRUE(intro->fadeImage->gameObject()->activeSelf());
    Advance(0.5f);
    EXPECT_GT(intro->fadeImage->color.a, 0.2f);
    EXPECT_EQ(SchoolLoads(), 0);
    Advance(2.0f);
    EXPECT_EQ(SchoolLoads(), 1);
    EXPECT_NE(GameUIController::instance, nullptr);
}

TEST_F(IntroTest, TheEndOfTheClipAndALateSkipFadeOutOnlyOnce) {
    StartIntro();
    // The end timer fires first: the skip button goes, the fade starts.
    intro->FinishAnimation();
    EXPECT_FALSE(intro->jumpButton->activeSelf());
    EXPECT_FALSE(intro->finishing);
    // A skip that still arrives (an advert's close, a key) changes nothing.
    intro->JumpIntro();
    intro->FinishAnimation();
    Advance(2.5f);
    EXPECT_EQ(SchoolLoads(), 1);
    EXPECT_EQ(loads.back(), 5);
}

TEST_F(IntroTest, AtTheLowestQualityTheIntroHasNoShadows) {
    VariablesGlobales::qualityMode = 0;
    StartIntro();
    EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
}

}  // namespace
