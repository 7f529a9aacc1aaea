// The scene changes and fades between the game's scenes, on small scenes built here.
#include "foundation/GameManager.h"
#include "foundation/TransitionManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"
#include "support/TestWorld.h"

namespace {

class SceneFlowTest : public TestWorld {
protected:
    SceneFlowTest() {
        auto& scenes = engine().scenes();
        // The flag is read when the scene loads, not when it is registered, so a test can still
        // clear it in its body.
        scenes.Register(0, "Logo", [this](Scene& s) { if (withTransition) BuildTransition(s); });
        scenes.Register(1, "Configuration", [](Scene& s) {
            GameObject* m = s.CreateGameObject("Managers");
            m->AddComponent<AdsManager>();
            m->AddComponent<GameManager>();
        });
        for (int i = 2; i <= 5; ++i) scenes.Register(i, "Scene" + std::to_string(i), [](Scene&) {});
    }

    // Builds the fade canvas: a background image beside a content group that holds the information
    // texts. Both start fully transparent, so whatever opacity a test sees comes from a fade.
    void BuildTransition(Scene& s) {
        GameObject* root = s.CreateGameObject("Transition");
        root->AddComponent<Canvas>();
        GameObject* bg = s.CreateGameObject("Background");
        bg->transform().SetParent(&root->transform(), false);
        background = bg->AddComponent<Image>();
        background->color = Color(0, 0, 0, 0);
        GameObject* content = s.CreateGameObject("Content");
        content->transform().SetParent(&root->transform(), false);
        group = content->AddComponent<CanvasGroup>();
        group->alpha = 0;
        GameObject* info = s.CreateGameObject("Info");
        info->transform().SetParent(&content->transform(), false);
        auto* tm = root->AddComponent<TransitionManager>();
        tm->fadeBackground = background;
        tm->content = content;
        tm->informationTexts = info;
        infoTexts = info;
    }

    int activeIndex() { return engine().scenes().GetActiveScene()->buildIndex(); }
    TransitionManager& tm() { return *TransitionManager::instance; }
    bool canvasOn() { return TransitionManager::instance->mCanvas->enabled(); }

    // Runs frames until the active scene has the index, or the time runs out; returns the time taken.
    float RunUntilScene(int index, float limit = 5.0f) {
        // Unscaled time keeps the limit working even if the time scale is zero. On a timeout it
        // simply returns, so callers check the active scene where it matters.
        double start = engine().unscaledTime();
        while (activeIndex() != index && engine().unscaledTime() - start < limit) Step(1, 0.01f);
        return static_cast<float>(engine().unscaledTime() - start);
    }

    // Launch: the logo scene, then the configuration scene, whose game manager loads the main menu.
    void Launch() {
        engine().scenes().LoadScene(0);
        Step();
        // The transition manager exists only after the Step above has loaded the logo scene.
        TransitionManager::instance->FadeOut(1, 0.35f);
        RunUntilScene(2);
    }

    TweenManager& tweens = runtime().tweens();
    SoundManager& sound = runtime().sound();
    bool withTransition = true;
    Image* background = nullptr;
    CanvasGroup* group = nullptr;
    GameObject* infoTexts = nullptr;
};

TEST_F(SceneFlowTest, WithoutATransitionManagerTheLogoSceneIsLoadedWhateverWasAsked) {
    // Must stay false to the end, as the logo scene loaded at the finish would otherwise build a
    // transition.
    withTransition = false;
    engine().scenes().LoadScene(1);
    Step();
    // The game manager's start asks for the main menu; with no fade canvas it goes to build index 0.
    Step(3);
    EXPECT_EQ(activeIndex(), 0);
}

TEST_F(SceneFlowTest, MenusFadeOutInATenthOfASecondOtherScenesTakeTheTimeAsked) {
    struct Case {
        int index;
        float asked;
        float expected;
    };
    // A negative value means not loaded yet. The loop waits on this and not on the active index,
    // because the last case reloads scene 5 from scene 5 and the index never changes.
    double loadedAt = -1;
    engine().scenes().sceneLoaded.Subscribe([&](Scene*, LoadSceneMode) { loadedAt = engine().unscaledTime(); });
    Launch();
    // Scenes 2 and 3 are menus and take 0.1 s although 0.3 is asked; 4 and 5 use the time given,
    // as 0.8 for scene 5 confirms.
    for (Case c : {Case{3, 0.3f, 0.1f}, Case{2, 0.3f, 0.1f}, Case{4, 0.3f, 0.3f}, Case{5, 0.3f, 0.3f},
                   Case{5, 0.8f, 0.8f}}) {
        Step(60, 0.01f);  // let the last fade-in end
        double asked = engine().unscaledTime();
        loadedAt = -1;
        tm().FadeOut(c.index, c.asked);
        while (loadedAt < 0 && engine().unscaledTime() - asked < 2.0) Step(1, 0.01f);
        // Frames are 0.01 s, so the tolerance allows for about two frames of rounding and load
        // delay.
        EXPECT_NEAR(loadedAt - asked, c.expected, 0.025) << "scene " << c.index << " asked " << c.asked;
        EXPECT_EQ(activeIndex(), c.index);
    }
}

TEST_F(SceneFlowTest, ContentFadesInOverAThirdOfASecondWhileTheMenuBackgroundTakesATenth) {
    Launch();
    ASSERT_EQ(activeIndex(), 2);
    // Chosen to fall between the two fades: the 0.1 s background is over while the 0.3 s content
    // is about halfway. The 20 frames further down bring it to 0.35 s, past both.
    Step(15, 0.01f);  // 0.15 s into the fade-in
    EXPECT_FALSE(canvasOn()) << "the background fade-in (0.1 s) disabled the canvas";
    EXPECT_FALSE(tm().loading);
    EXPECT_GT(group->alpha, 0.2f) << "the content still fades (0.3 s)";
    Step(20, 0.01f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(SceneFlowTest, TheConfigurationSceneStaysOpaqueUntilTheMainMenuHasFadedIn) {
    engine().scenes().LoadScene(0);
    Step();
    tm().FadeOut(1, 0.35f);
    RunUntilScene(1);
    ASSERT_EQ(activeIndex(), 1);
    EXPECT_TRUE(canvasOn());
    // The configuration scene starts no fade-in of its own, so the cover stays up and loading
    // stays true until the next scene.
    EXPECT_FLOAT_EQ(background->color.a, 1.0f);
    EXPECT_TRUE(tm().loading);
    RunUntilScene(2);
    EXPECT_TRUE(canvasOn()) << "the main menu has only just loaded";
    Step(12, 0.01f);
    EXPECT_FALSE(canvasOn());
    EXPECT_FLOAT_EQ(background->color.a, 0.0f);
}

TEST_F(SceneFlowTest, TouchesAreBlockedFromTheFadeOutUntilTheFadeInBegins) {
    Launch();
    Step(60, 0.01f);
    EXPECT_FALSE(background->raycastTarget);
    tm().FadeOut(5, 0.3f);
    // Checked before any frame runs: FadeOut itself must block touches, or a tap in the same frame
    // could still get through.
    EXPECT_TRUE(background->raycastTarget);
    EXPECT_TRUE(tm().loading);
    Step(10, 0.01f);
    EXPECT_TRUE(background->raycastTarget);
    RunUntilScene(5);
    // The load's fade-in has begun: touches pass again, though the fade still runs.
    EXPECT_FALSE(background->raycastTarget);
    // Loading outlasts the touch block: the background lets touches pass as soon as the fade-in
    // starts, but loading stays true while that fade runs.
    EXPECT_TRUE(tm().loading);
}

TEST_F(SceneFlowTest, InformationTextsShowOnlyAroundTheIntro) {
    Launch();
    Step(60, 0.01f);
    // The texts appear on the way into scene 4 and remain after it loads; the fade towards scene 5
    // hides them at once, before any frame is run.
    tm().FadeOut(4, 0.3f);
    EXPECT_TRUE(infoTexts->activeSelf());
    RunUntilScene(4);
    EXPECT_TRUE(infoTexts->activeSelf());
    Step(60, 0.01f);
    tm().FadeOut(5, 0.3f);
    EXPECT_FALSE(infoTexts->activeSelf());
}

TEST_F(SceneFlowTest, EachReturnFromTheGameToTheMainMenuTellsTheAdvertServiceOnce) {
    // Counts exact matches over the whole log, so the result is a running total and not a count
    // per round.
    auto backToMenu = [this] {
        int n = 0;
        for (auto& l : logLines()) n += l == "[AdsManager] back to menu";
        return n;
    };
    Launch();
    EXPECT_EQ(GameManager::instance->lastScene, 2);
    EXPECT_EQ(backToMenu(), 0) << "the first main menu is no return from the game";
    // Two rounds of 2, 3, 5 and back to 2. The total must equal the round number, so a notice sent
    // twice, or one sent only the first time, fails. Loads go through the game manager, since it
    // keeps lastScene.
    for (int round = 1; round <= 2; ++round) {
        Step(60, 0.01f);
        GameManager::instance->OnLoadScene(3);
        RunUntilScene(3);
        Step(60, 0.01f);
        GameManager::instance->OnLoadScene(5);
        RunUntilScene(5);
        Step(60, 0.01f);
        EXPECT_EQ(GameManager::instance->lastScene, 5);
        GameManager::instance->OnLoadScene(2);
        RunUntilScene(2);
        Step(60, 0.01f);
        EXPECT_EQ(backToMenu(), round);
    }
}

}  // namespace
