// Every cut-scene of the level, started in the school headless and run to its hand-back: where its camera
// ends, whether the player and the nun are let go, the run-wide flag, and the screen it hands over to.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "chapters/DreamModeManager.h"
#include "chapters/MuseumBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "level/CarboardController.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextLabel.h"
#include "player/TakeableObject.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "player/CameraMoveAnimation.h"
#include "screens/GameUIController.h"
#include "screens/SchoolScenes.h"

namespace {

// Declared ahead because the table's functions take the fixture by reference, while the fixture in
// turn is parameterised by the table's row type.
class CutScenes;

// One row of the table: how to start a scene, how long to run it, and what must hold when it hands
// back.
struct CutScene {
    const char* name;
    std::function<void(CutScenes&)> start;
    // Includes a small margin past the scene's own end. Where one scene leads into another the
    // times add up: the bunker opening follows the escape, so it runs 11.3 + 8.3 = 19.6 s.
    float seconds;  // from the start to the hand-back
    bool flagAfter;     // isShowingCinematic once handed back
    bool playerFree;    // the player drives the child again
    bool nunRuns;       // the nun goes on with her day
    // A pointer to member, since the table is built before any GameUIController exists; the test
    // applies it to the live instance. Null means that no screen is checked.
    Ref<GameObject> GameUIController::*screen;  // the screen handed over to, or none
    // Where the scene's camera should end, and where it is.
    std::function<Vector3(CutScenes&)> cameraShouldBe;
    // Both positions are functions and not fixed vectors because eyes, mounts and clips can be
    // found only once the school is open. They are called after the run, so a mount that moved is
    // read where it ended.
    std::function<Vector3(CutScenes&)> cameraIs;
};

// GoogleTest finds this by its name and signature and prints the scene's name in failure messages
// instead of the raw bytes of the row.
void PrintTo(const CutScene& s, std::ostream* os) { *os << s.name; }

class CutScenes : public SchoolScenes, public ::testing::WithParamInterface<CutScene> {
protected:
    void SetUp() override {
        // The seed and the difficulty are set before the school opens, so anything drawn or
        // configured during opening is the same on each run.
        Random::InitState(11);
        VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
        OpenSchool();
        ui = GameUIController::instance;
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(cinematics->cam, nullptr);
    }

public:
    // The table's scenes reach the world through these.
    using SchoolScenes::cinematics;
    using SchoolScenes::nun;
    using SchoolScenes::progress;
    using TestWorld::Make;
    // A mark of the test's own, for the scenes another part of the game aims.
    Transform& Mark(const Vector3& at, float yaw) {
        // The yaw varies by scene while the pitch stays at 15 degrees. The returned reference
        // stays usable after the call because the object belongs to the world, not to this
        // function.
        GameObject* g = Make("test camera point");
        g->transform().SetPosition(at);
        g->transform().SetEulerAngles(Vector3(15, yaw, 0));
        return g->transform();
    }
    // The bunker opened on an earlier run: an escape goes straight to its screen.
    void BunkerOpen() {
        ASSERT_NE(MuseumBehaviour::instance, nullptr);
        // With the lights at 1 the escape screen does not go on to the bunker opening, which would
        // replace the scene under test and clear its cinematic flag.
        MuseumBehaviour::instance->turnedOnLights = 1;
    }
    // Two different cameras are compared in the table: this one for scenes that end on the
    // cinematic camera, and CameraRoot for those that end on the player's own view.
    Vector3 CinematicCamera() { return cinematics->cam->transform().position(); }
    Vector3 CameraRoot() { return look->transform().position(); }
    Vector3 Eyes() { return child->eyesTrans->transform().position(); }
    Vector3 Of(const std::string& path) { return Object(path)->transform().position(); }
    // The last pose of a clip of the cinematic camera, as the school's clip set keys it.
    Vector3 ClipEnd(const std::string& clip) {
        // The expected end is read from the clip itself, so re-keying the clip does not require
        // new numbers here. The clip must have at least one track with a position key.
        const AnimationClip* c = cinematics->cam->gameObject()->GetComponent<Animation>()->GetClip(clip);
        const auto& keys = c->tracks.at(0).position;
        return keys.back().value;
    }

    // The pointers below the UI are filled in by a row's start function and read again by its
    // camera functions after the run, which is why they live in the fixture.
    GameUIController* ui = nullptr;
    Transform* point = nullptr;
    Animation* balloon = nullptr;
};

// After the start function, each row reads: seconds, flag afterwards, player free, nun running,
// screen, expected camera position, actual camera position.
const CutScene kScenes[] = {
    {"NewDay",
     [](CutScenes& t) {
         t.progress->day = 2;
         t.ui->OnStartNewDay();
         // She is blocked on purpose before the scene, so finding her released afterwards proves
         // that the hand-back let her go.
         t.nun->BlockNun();
         t.cinematics->StartNewDayCinematic();
     },
     8.3f, false, true, true, nullptr, [](CutScenes& t) { return t.Eyes(); }, [](CutScenes& t) { return t.CameraRoot(); }},
    {"GameOver", [](CutScenes& t) { t.cinematics->StartGameOverCinematic(); }, 10.3f, true, false, false,
     &GameUIController::gameOverPanel,
     [](CutScenes& t) { return t.Of("game over classroom/rig/mount/camera mount"); },
     [](CutScenes& t) { return t.CinematicCamera(); }},
    {"CemeteryGameOver", [](CutScenes& t) { t.cinematics->StartCemeteryGameOverCinematic(); }, 10.3f, true, false,
     false, &GameUIController::gameOverPanel, [](CutScenes& t) { return t.ClipEnd("cemetery_gameover_anim"); },
     [](CutScenes& t) { return t.CinematicCamera(); }},
    {"ExitSchool",
     [](CutScenes& t) {
         t.BunkerOpen();
         t.cinematics->PrepareExitSchoolCinematic();
     },
     11.3f, true, false, false,
     &GameUIController::gamecompletePanel, [](CutScenes& t) { return t.ClipEnd("complete_game_01"); },
     [](CutScenes& t) { return t.CinematicCamera(); }},
    // The bunker opening comes after an escape, when the escape screen finds the bunker dark, as it is on
    // a first run.
    {"OpeningBunker", [](CutScenes& t) { t.cinematics->PrepareExitSchoolCinematic(); },
     11.3f + 8.3f, false, false, false, &GameUIController::exitTxt,
     [](CutScenes& t) { return t.ClipEnd("bunker_opening"); }, [](CutScenes& t) { return t.CinematicCamera(); }},
    {"BoardBalloon", [](CutScenes& t) { t.cinematics->BlockPlayerBeforeStartBalloonCinematic(); }, 1.2f, true, false,
     true, nullptr, [](CutScenes& t) { return t.Of("balloon boarding view"); },
     [](CutScenes& t) { return t.CameraRoot(); }},
    {"Balloon",
     [](CutScenes& t) {
         GameObject* g = t.Make("balloon clips");
         t.balloon = g->AddComponent<Animation>();
         // Automatic play is switched off before the clips are added, so the balloon moves only
         // when the cinematic plays it.
         t.balloon->playAutomatically = false;
         t.balloon->AddClips("balloon");
         t.BunkerOpen();
         // Boarding is what blocks the player, and the flight is then started directly on top of
         // it without waiting out the boarding's 1.2 s.
         t.cinematics->BlockPlayerBeforeStartBalloonCinematic();
         t.cinematics->StartBalloonCinematic(t.balloon);
     },
     62.3f, false, false, false, &GameUIController::gamecompletePanel,
     [](CutScenes& t) { return t.Of("balloon camera mount"); }, [](CutScenes& t) { return t.CinematicCamera(); }},
    {"SecurityCamera",
     [](CutScenes& t) {
         // The address is kept so that the expected position can be read from the same mark after
         // the run.
         t.point = &t.Mark({30.0f, 2.5f, 20.0f}, 135);
         t.cinematics->ShowSecurityCamera(*t.point);
     },
     8.8f, false, false, true, &GameUIController::gameOverPanel,
     [](CutScenes& t) { return t.point->position(); }, [](CutScenes& t) { return t.CinematicCamera(); }},
    {"Crafter",
     [](CutScenes& t) {
         // Here the mark only gives the scene something to show. The camera is expected back at
         // the child's eyes, so the mark does not appear in the row's end position.
         t.point = &t.Mark({8.0f, 5.0f, 20.0f}, 90);
         t.cinematics->ShowCrafterCinematic(*t.point);
     },
     5.3f, false, true, true, nullptr, [](CutScenes& t) { return t.Eyes(); },
     [](CutScenes& t) { return t.CameraRoot(); }},
    {"LostDreamMode", [](CutScenes& t) { t.cinematics->LostDreamMode(); }, 3.8f, false, false, true,
     &GameUIController::gameOverPanel, [](CutScenes& t) { return t.Eyes(); },
     [](CutScenes& t) { return t.CameraRoot(); }},
    {"DreamModeComplete", [](CutScenes& t) { t.cinematics->DreamModeCompleted(); }, 0.3f, false, false, true,
     &GameUIController::dreamCompletePanel, [](CutScenes& t) { return t.Eyes(); },
     [](CutScenes& t) { return t.CameraRoot(); }},
};

}  // namespace

TEST_P(CutScenes, RunsToItsHandBackWithItsCameraAtItsEndAndThePlayerAndNunLetGoOrHeld) {
    const CutScene& s = GetParam();
    s.start(*this);
    RunFor(s.seconds);
    EXPECT_EQ(cinematics->isShowingCinematic, s.flagAfter);
    EXPECT_EQ(!child->blocked, s.playerFree);
    // Being unblocked is not enough for a free player: the view must accept looking around too.
    // Held players are not checked for it.
    if (s.playerFree) EXPECT_TRUE(look->canLook);
    EXPECT_EQ(NunReleased(), s.nunRuns);
    if (s.screen) EXPECT_TRUE(GameUIController::Shown(ui->*s.screen));
    // A tolerance of 0.05 units absorbs the last step of a blend while still catching a camera
    // left at another point.
    EXPECT_LT(Vector3::Distance(s.cameraIs(*this), s.cameraShouldBe(*this)), 0.05f)
        << "the camera ends at " << s.cameraIs(*this).x << ", " << s.cameraIs(*this).y << ", " << s.cameraIs(*this).z;
}

// The scene's name becomes part of the test's name, so it must be unique and made of letters and
// digits only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(School, CutScenes, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<CutScene>& info) { return std::string(info.param.name); });

// What the table does not show, scene by scene.
TEST_F(SchoolScenes, TheNewDayStartsAtTheBlackboardPitchedByTheDayAndWritesItsLineInFourSeconds) {
    OpenSchool();
    CarboardController* board = CarboardController::instance;
    ASSERT_NE(board, nullptr);
    progress->day = 3;
    GameUIController::instance->OnStartNewDay();
    // The board has to be configured after the day is set and before the scene starts, because the
    // full line is copied from its label to compare with later.
    board->ConfigCardboard();
    TextLabel* line = board->WritingLabel(3);
    ASSERT_NE(line, nullptr);
    const std::string greeting = line->text;
    EXPECT_NE(greeting.find(board->matchPlayerName), std::string::npos);
    // A leftover {0} would mean that the player's name had not been put into the sentence.
    EXPECT_EQ(greeting.find("{0}"), std::string::npos);
    cinematics->StartNewDayCinematic();
    StepPhysics(1);
    EXPECT_TRUE(CinematicsManager::Showing());
    EXPECT_LT(Vector3::Distance(look->transform().position(), cinematics->camRootStartPosition), 0.01f);
    EXPECT_NEAR(look->transform().eulerAngles().x, 20.0f, 0.1f) << "day 3 looks 20 degrees down";
    EXPECT_TRUE(Playing("tiza"));
    EXPECT_TRUE(CameraMoveAnimation::instance->anim->IsPlaying("blackboard"));
    RunFor(2.0f);
    EXPECT_GT(line->text.size(), 0u);
    EXPECT_LT(line->text.size(), greeting.size()) << "half written after two seconds";
    // That makes 4.1 s in all, just past the four seconds of writing. The 4.2 s that follow bring
    // the total to 8.3 s, the length the table gives this scene.
    RunFor(2.1f);
    EXPECT_EQ(line->text, greeting);
    // Back level with the eyes 3 s after the blackboard's clip less 3 s.
    RunFor(4.2f);
    EXPECT_FALSE(CinematicsManager::Showing());
    EXPECT_NEAR(look->transform().eulerAngles().x, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(look->desiredY, 0.0f);
    EXPECT_FALSE(child->blocked);
}

TEST_F(SchoolScenes, TheCemeteryGameOverOpensTheGraveWithItsSoundAndANunLyingDeadIsPutTogetherFirst) {
    OpenSchool();
    // Both the current state and the one remembered from before the player's death are set to
    // dead, so neither can bring her back to her feet by itself.
    nun->beforePlayerDiedState = ZombieBehaviour::NunState::DEAD;
    nun->state = ZombieBehaviour::NunState::DEAD;
    cinematics->StartCemeteryGameOverCinematic();
    GameObject* grave = Object("game over grave");
    EXPECT_FALSE(grave->activeSelf());
    bool heard = false;
    // The scene is stepped by hand rather than with RunFor because the sound may be over before
    // the end; checking after each step and keeping any hit catches it whenever it plays.
    for (int i = 0; i < static_cast<int>(10.3f / kStep); ++i) {
        StepPhysics();
        heard |= Playing("woodPlankDoorOpen");
    }
    EXPECT_TRUE(grave->activeSelf());
    EXPECT_TRUE(heard) << "the grave's sound at the tomb";
    // Her feet are measured, not her origin, so this also shows that she was moved to the mark and
    // stands on it.
    EXPECT_LT(Vector3::Distance(nun->Feet(), Object("nun mark cemetery")->transform().position()), 0.1f);
    EXPECT_TRUE(nun->anim->IsPlaying("cemetery_gameover") || GameUIController::Shown(GameUIController::instance->gameOverPanel));
}

TEST_F(SchoolScenes, TheMainDoorEscapeWhileHoldingAnItemTakesItFromTheHandWithoutDroppingIt) {
    OpenSchool();
    TakeableObject* pan = Object("frying pan")->GetComponent<TakeableObject>();
    pan->Touched(true, false, nullptr);
    // Without this guard the checks below would pass for a child who never held anything.
    ASSERT_TRUE(child->hasObjectOnHand);
    cinematics->PrepareExitSchoolCinematic();
    // No step runs between the call and these checks, so the hand must be emptied within the call
    // itself.
    EXPECT_FALSE(child->hasObjectOnHand);
    EXPECT_EQ(child->objectOnHand, nullptr);
    EXPECT_FALSE(pan->gameObject()->activeSelf());
    EXPECT_FALSE(RenderSettings::fog) << "the fog lifts at once";
}

TEST_F(SchoolScenes, TheClassroomGameOverLooksUpAtTheNunStandingOverTheChildAndOpensTheLaundryDoor) {
    OpenSchool();
    OpenCloseBehaviour* laundry = nun->laundrydoor.get();
    ASSERT_NE(laundry, nullptr);
    cinematics->StartGameOverCinematic();
    RunFor(1.0f + 2.0f + 0.1f);  // to black, then the scene is set behind it
    // The scene works the door by touching it: the first touch opens it here, and a second one
    // closes it later on.
    EXPECT_EQ(laundry->state, OpenCloseBehaviour::openState::OPENING);
    EXPECT_TRUE(nun->anim->IsPlaying("final1"));
    EXPECT_NEAR(nun->nunModel->transform().localPosition.y, -0.86f, 1e-4f);
    RunFor(2.5f + 2.0f);
    const Transform& view = cinematics->cam->transform();
    const Vector3 head = nun->transform().position() + Vector3::up() * 0.6f;
    const Vector3 toHer = (head - view.position()).normalized();
    // For unit vectors a dot product of 0.85 means she is within about 32 degrees of the centre of
    // the view. The next check wants the view tilted up by more than about 11 degrees.
    EXPECT_GT(Vector3::Dot(view.forward(), toHer), 0.85f) << "the camera looks at her";
    EXPECT_GT(view.forward().y, 0.2f) << "from the floor, up";
    // The total is now 9.1 s, by which time the screen must be up.
    RunFor(1.5f);
    EXPECT_TRUE(GameUIController::Shown(GameUIController::instance->gameOverPanel));
    EXPECT_TRUE(laundry->state == OpenCloseBehaviour::openState::CLOSING ||
                laundry->state == OpenCloseBehaviour::openState::CLOSED)
        << "touched again, it closes";
}

TEST_F(SchoolScenes, InDreamModeTheNewDayHandsBackWithoutResettingTheNuns) {
    OpenSchool();
    DreamModeManager* dream = Make("dream mode")->AddComponent<DreamModeManager>();
    dream->modeEnabled = true;
    // The same start as the table's NewDay row, but here she must still be blocked at the end:
    // with dream mode on, the hand-back frees the child only.
    nun->BlockNun();
    cinematics->StartNewDayCinematic();
    RunFor(8.3f);
    EXPECT_FALSE(CinematicsManager::Showing());
    EXPECT_FALSE(child->blocked);
    EXPECT_FALSE(NunReleased()) << "she stays as she was";
}
