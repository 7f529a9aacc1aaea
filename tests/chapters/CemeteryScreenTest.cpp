// The cemetery and the mausoleum drawn at night: the tombs by the lamp posts with one dug out, and the
// mausoleum's front, whose holes show each stone once it is set. The pictures are saved to look at.
#include <gtest/gtest.h>

#include "chapters/MausoleoStonesBehaviour.h"
#include "chapters/TombBehaviour.h"
#include "chapters/TombDoorBehaviour.h"
#include "chapters/TombsManager.h"
#include "platform/core/Random.h"
#include "platform/level/LevelRoot.h"
#include "support/SchoolOnScreen.h"

namespace {

class CemeteryScreenTest : public SchoolOnScreen {
protected:
    CemeteryScreenTest() : SchoolOnScreen(640, 360) {}

    void SetUp() override {
        ScreenTest::SetUp();
        Random::InitState(9);
        BuildSchool();
        Advance(1.5f);  // the tombs' draw, a second in
        tombs = TombsManager::instance;
        ASSERT_NE(tombs, nullptr);
    }
    void Look(const Vector3& eye, const Vector3& euler) {
        camera->transform().SetPosition(eye);
        camera->transform().SetEulerAngles(euler);
        Step(2);
    }
    // How many pixels of the picture are lit above `luma`.
    int Lit(float luma) {
        int n = 0;
        for (int y = 0; y < 360; ++y)
            for (int x = 0; x < 640; ++x) n += Luma(screen().PixelAt(x, y)) > luma;
        return n;
    }

    TombsManager* tombs = nullptr;
};

}  // namespace

// Inside the opened cemetery by its lamp posts: the mounds in their rows, and one tomb dug out, its lid thrown
// off and its coffin open on whoever lies in it.
TEST_F(CemeteryScreenTest, TheCemeteryAtNightShowsItsTombsAndADugOutOne) {
    tombs->OpenCemetery();
    TombBehaviour* dug = built.root->Placed("tomb 2")->GetComponent<TombBehaviour>();
    dug->MakeDigProgression();
    dug->MakeDigProgression();
    dug->ataud_door->Touched(true, false, nullptr);
    Advance(1.5f);
    Look({32.6f, 1.4f, 55.4f}, {24, -135, 0});
    Save("cemetery_at_night.png");
    EXPECT_GT(Lit(0.12f), 2000) << "the lamp-lit cemetery";
}

// The mausoleum's front by its lamp: the holes are dark until the stones are set; then each shows its stone.
TEST_F(CemeteryScreenTest, TheMausoleumsHolesShowTheStonesOnceSet) {
    const Vector3 sun = built.root->Placed("set sun stone")->transform().position();
    Look({39.4f, 1.3f, 51.6f}, {8, 10, 0});
    const Color empty = Brightest(sun, 3);
    Save("mausoleum_before.png");
    tombs->stonesBehaviour->OnChapterIsCompleted();
    Look({39.4f, 1.3f, 51.6f}, {8, 10, 0});
    Save("mausoleum.png");
    const Color set = Brightest(sun, 3);
    EXPECT_GT(Luma(set), Luma(empty) + 0.05f) << "the sun stone in its hole";
    EXPECT_GT(set.r, set.b) << "gold, not grey";
}
