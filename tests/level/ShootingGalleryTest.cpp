// The shooting gallery in the loaded school: the chicken machine fed, the gym's door barred, the start button
// shot; targets rise in rounds, hits score, a pause holds the game's end, and the board keeps the best games in
// the preferences store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/CarboardController.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/PlayerWorld.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class ShootingGallery : public PlayerWorld {
protected:
    void SetUp() override {
        OnLevel("school");
        Make("run")->AddComponent<ProgressManager>();
        SendTheNunsOff();
        StepPhysics(2);
        gallery = MiniGameLogicBehaviour::instance;
        gun = MiniGameGunBehaviour::instance;
        board = ShootMinigameCardBoardBehaviour::instance;
        ASSERT_TRUE(gallery && gun && board);
        machine = gallery->chickenMachine.get();
        door = gallery->door.get();
        ASSERT_TRUE(machine && door);
    }

    // The door shut and the plank swung across it.
    void BarTheDoor() {
        door->Touched(true, false, nullptr);
        StepPhysics(60);
        ASSERT_EQ(door->state, S::CLOSED);
        PlacedComponent<OpenCloseBehaviour>("gym door bar")->Touched(true, false, nullptr);
        StepPhysics(60);
        ASSERT_EQ(door->state, S::CLOSED_WITH_PLANK);
    }
    void FeedTheMachine(bool chicken = true, bool food = true) {
        if (chicken) {
            TakeFromLevel("chicken");
            machine->Touched(true, false, nullptr);
        }
        if (food) {
            TakeFromLevel("chicken food");
            machine->Touched(true, false, nullptr);
        }
        StepPhysics(5);
    }
    // Shoots the start button and waits for its push to end.
    void ShootStart() {
        gallery->startButton->OnHit();
        StepPhysics(30);
    }
    // Every points target of this game that stands up is hit once; returns the points they were worth.
    int HitWhatIsUp() {
        int points = 0;
        for (TargetData* t : gallery->matchTargets()) {
            MinigameTargetComponent* target = t->obj.get();
            if (t->type != MiniGameTargetType::Game || t->points <= 0 || !target->gameObject()->activeSelf() ||
                target->hit || !target->IsUp())
                continue;
            target->OnHit();
            points += t->points;
        }
        return points;
    }
    const std::string& Message() const { return MessagesManager::instance->shownTerm; }

    MiniGameLogicBehaviour* gallery = nullptr;
    MiniGameGunBehaviour* gun = nullptr;
    ShootMinigameCardBoardBehaviour* board = nullptr;
    TouchableChickenMachine* machine = nullptr;
    OpenCloseBehaviour* door = nullptr;
};

}  // namespace

// A whole game from scripted hits: the score is the sum of the targets hit, a pause of 5 s moves neither the
// end time nor the seconds left, the game ends 30 s of game time after its start, uses the food up and puts
// its score on the board and in the preferences store.
TEST_F(ShootingGallery, AGameScoresItsHitsAndAPauseKeepsItsEnd) {
    BarTheDoor();
    FeedTheMachine();
    EXPECT_TRUE(machine->hasChicken && machine->hasFood);
    ShootStart();
    ASSERT_TRUE(gallery->isPlaying);
    EXPECT_TRUE(gallery->minigameEnabled) << "the start takes the gun for the child";
    const float started = Time::time();
    EXPECT_NEAR(gallery->endTime, started + 30.0f, 0.6f);

    int expected = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        StepPhysics(1);
        expected += HitWhatIsUp();
    }
    EXPECT_GT(expected, 0) << "targets rose and were hit";
    EXPECT_EQ(gallery->currentPoints, expected);

    const float end = gallery->endTime;
    const int seconds = gallery->gameTimeSeconds();
    Time::SetTimeScale(0);
    StepPhysics(60 * 5);
    EXPECT_FLOAT_EQ(gallery->endTime, end) << "a pause does not move the end";
    EXPECT_EQ(gallery->gameTimeSeconds(), seconds);
    EXPECT_TRUE(gallery->isPlaying);
    Time::SetTimeScale(1);

    while (gallery->isPlaying && Time::time() < started + 60) {
        StepPhysics(1);
        expected += HitWhatIsUp();
    }
    EXPECT_FALSE(gallery->isPlaying);
    EXPECT_NEAR(Time::time() - started, 31.0f, 0.6f) << "30 s of game and the last second's pause";
    EXPECT_EQ(gallery->currentPoints, std::min(expected, 1000));
    // The shown score counts on, a point every 0.1 s.
    StepPhysics(6 * (gallery->currentPoints - gallery->uiPoints) + 30);
    EXPECT_EQ(gallery->uiPoints, gallery->currentPoints) << "the shown score has caught up";
    EXPECT_FALSE(machine->hasFood) << "the game used the food up";
    EXPECT_EQ(board->rankingData.front().points, gallery->currentPoints);
    EXPECT_EQ(PlayerPrefs::GetInt("shoot_minigame_row_1_points"), gallery->currentPoints);
}

// The start needs the chicken and its food in the machine and the door barred; refused, the button comes back
// and the game does not start.
TEST_F(ShootingGallery, TheStartWaitsForTheMachineAndTheBarredDoor) {
    struct Case {
        bool chicken, food, barred;
        const char* message;
        bool plays;
    } cases[] = {{false, false, true, "take_minigamegun_incomplete", false},
                 {true, false, true, "take_minigamegun_incomplete", false},
                 {true, true, false, "cant_play_minigame", false},
                 {true, true, true, "take_minigamegun_instructions", true}};
    for (const Case& c : cases) {
        machine->hasChicken = c.chicken;
        machine->hasFood = c.food;
        if (c.barred) door->state = S::CLOSED_WITH_PLANK;
        else door->state = S::CLOSED;
        const Vector3 rest = gallery->startButton->transform().position();
        ShootStart();
        EXPECT_EQ(Message(), c.message) << c.message;
        EXPECT_EQ(gallery->isPlaying, c.plays) << c.message;
        if (!c.plays) {
            EXPECT_FALSE(gallery->startButton->hit) << c.message;
            EXPECT_NEAR((gallery->startButton->transform().position() - rest).magnitude(), 0.0f, 1e-3f) << c.message;
        }
    }
}

// A hit counts only once the target stands within 0.2 m of its rail's height; a lower one stays hittable.
TEST_F(ShootingGallery, AHitCountsOnlyOnceTheTargetIsUp) {
    struct Case {
        float belowRail;  // m
        bool scores;
    } cases[] = {{0.25f, false}, {0.15f, true}};
    TargetData& t = gallery->targets[0];
    MovementData& m = gallery->movements[0];
    for (const Case& c : cases) {
        gallery->currentPoints = 0;
        t.obj->gameObject()->SetActive(true);
        t.obj->StartMove(t, m);
        Tweens::Kill(&t.obj->transform());
        t.obj->transform().SetPosition(m.start->transform().position() - Vector3::up() * c.belowRail);
        t.obj->OnHit();
        EXPECT_EQ(gallery->currentPoints, c.scores ? t.points : 0) << c.belowRail;
        EXPECT_EQ(t.obj->hit, c.scores) << c.belowRail;
    }
}

// Points stay within 0..1000; the time target adds 10 s to the seconds left and to the end.
TEST_F(ShootingGallery, PointsStayInRangeAndTheTimeTargetAddsTenSeconds) {
    struct Case {
        int start, change, after;
    } cases[] = {{0, -20, 0}, {10, -20, 0}, {990, 50, 1000}, {500, 30, 530}};
    for (const Case& c : cases) {
        gallery->currentPoints = c.start;
        if (c.change > 0) gallery->OnAddPoints(c.change);
        else gallery->OnRemovePoints(-c.change);
        EXPECT_EQ(gallery->currentPoints, c.after) << c.start << " " << c.change;
    }
    BarTheDoor();
    FeedTheMachine();
    ShootStart();
    const float end = gallery->endTime;
    const int seconds = gallery->gameTimeSeconds();
    gallery->OnAddBonusTime(10);
    EXPECT_FLOAT_EQ(gallery->endTime, end + 10);
    EXPECT_EQ(gallery->gameTimeSeconds(), seconds + 10);
}

// 100 points show the room's mask piece, once; a lower score shows nothing, and a later 300 shows it no more.
TEST_F(ShootingGallery, AHundredPointsShowTheMaskPieceOnce) {
    struct Case {
        int points;
        bool shown, won;
    } cases[] = {{99, false, false}, {100, true, true}, {300, false, true}};
    GameObject* piece = gallery->maskPiece->gameObject();
    ASSERT_FALSE(piece->activeSelf());
    for (const Case& c : cases) {
        gallery->currentPoints = c.points;
        gallery->OnCompleteMinigame();
        EXPECT_EQ(piece->activeSelf(), c.shown) << c.points;
        EXPECT_EQ(gallery->maskPieceCompleted, c.won) << c.points;
        EXPECT_EQ(board->pieceCompletedLine->activeSelf(), c.won) << c.points;
        piece->SetActive(false);  // taken away
    }
}

// The board keeps its rows best first: an equal score goes below, a score below every row changes none but
// is the last game; the rows are written to the preferences store and read back by a fresh board.
TEST_F(ShootingGallery, TheBoardIsWrittenAndReadBack) {
    struct Step {
        int score;
        std::vector<int> rows;
    } steps[] = {{50, {50, 0, 0, 0, 0}},     {120, {120, 50, 0, 0, 0}},    {50, {120, 50, 50, 0, 0}},
                 {80, {120, 80, 50, 50, 0}}, {30, {120, 80, 50, 50, 30}},  {20, {120, 80, 50, 50, 30}},
                 {60, {120, 80, 60, 50, 50}}};
    CarboardController::instance->matchPlayerName = "Ada";
    for (const Step& s : steps) {
        board->AddNewScore(s.score);
        std::vector<int> rows;
        for (const PlayerPointsData& r : board->rankingData) rows.push_back(r.points);
        EXPECT_EQ(rows, s.rows) << s.score;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("shoot_minigame_row_3_points"), 60);
    EXPECT_EQ(PlayerPrefs::GetString("shoot_minigame_row_3_name"), "Ada");
    for (PlayerPointsData& r : board->rankingData) r.points = 0, r.name.clear();
    board->Initialize();
    std::vector<int> read;
    for (const PlayerPointsData& r : board->rankingData) read.push_back(r.points);
    EXPECT_EQ(read, (std::vector<int>{120, 80, 60, 50, 50}));
    EXPECT_EQ(board->rankingData[2].name, "Ada");
}

// In extreme difficulty the view closes in only while the gun is held.
TEST_F(ShootingGallery, ExtremeFogOnlyWhileTheGunIsHeld) {
    VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::EXTREME);
    door->state = S::CLOSED_WITH_PLANK;
    const float fogStart = RenderSettings::fogStartDistance, fogEnd = RenderSettings::fogEndDistance;
    ASSERT_TRUE(gun->TakeGun());
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 2);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 12);
    if (Camera* cam = Camera::main()) EXPECT_FLOAT_EQ(cam->farClipPlane, 10);
    gallery->OnFinishButtonClicked();
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, fogStart);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, fogEnd);
    EXPECT_FALSE(gallery->minigameEnabled);
    VariablesGlobales::difficultyMode = static_cast<int>(Difficulty::NORMAL);
}

// The gun taken at the barred gallery: the view moves onto the gun, the gun turns with the look, and a ball
// fired where it points reaches the start button at the counter's far end, 4 m off, and starts the game.
TEST_F(ShootingGallery, TheHeldGunTurnsWithTheLookAndItsBallReachesTheStartButton) {
    BarTheDoor();
    FeedTheMachine();
    gun->Touched(true, false, nullptr);
    ASSERT_TRUE(gallery->minigameEnabled);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    ASSERT_TRUE(look && look->minigameMode);
    StepPhysics(1);
    EXPECT_LT(Vector3::Distance(look->transform().position(), gun->camPosition->transform().position()), 0.01f)
        << "the view sits on the gun";
    // The muzzle looks along -x when the gun is unturned; the look's yaw turns it towards +z, its tilt down.
    const Transform& muzzle = gun->shootPoint->transform();
    const Vector3 button = gallery->startButton->transform().position() + Vector3::up() * 0.05f;  // above, for the fall
    for (int i = 0; i < 120; ++i) {
        const Vector3 to = (button - muzzle.position()).normalized();
        look->desiredX = std::atan2(to.z, -to.x) * 57.29578f;
        look->desiredY = -std::asin(to.y) * 57.29578f;
        StepPhysics(1);
    }
    EXPECT_LT(Vector3::Angle(muzzle.forward(), button - muzzle.position()), 1.0f) << "the gun turns with the look";
    gun->Shoot();
    for (int i = 0; i < 90 && !gallery->isPlaying; ++i) StepPhysics(1);
    EXPECT_TRUE(gallery->isPlaying) << "the ball reached the start button";
}
