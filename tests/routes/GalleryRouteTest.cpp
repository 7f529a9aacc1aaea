// The shooting gallery as a player plays it: the hen caught in the grounds and put into the chicken machine
// in the gym, the chicken food fetched and put in after it, the gym's door shut and barred with its plank
// from inside, the gallery's gun taken and the start button shot with it; then a whole game, each target
// that rises aimed at through the look and shot with the shoot key (never the nun's). At its end the player
// sees the score board take his game in its place among the rows already there, the last game under its
// line, the gold mark of the won piece, the third chapter's mask piece shown on the shelf, which he takes;
// the achievement, stepped and sent once, only for a game of 300 points; no coins and no other save event.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "chapters/TvBehaviour.h"
#include "level/CarboardController.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/MinigameTargetComponent.h"
#include "level/OpenCloseBehaviour.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/ShootBehaviour.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "progress/CompleteAchievementSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "PuzzleRouteWorld.h"

namespace {

using S = OpenCloseBehaviour::openState;
constexpr float kDegrees = 57.29578f;
constexpr float kGravity = 9.81f;

class GalleryRoute : public PuzzleRouteWorld, public ::testing::WithParamInterface<Difficulty> {
protected:
    // The gallery's pieces, found by name once in the school.
    bool FindTheGallery() {
        gallery = MiniGameLogicBehaviour::instance;
        gun = MiniGameGunBehaviour::instance;
        board = ShootMinigameCardBoardBehaviour::instance;
        hen = player.Object("chicken");
        food = player.Object("chicken food");
        bar = player.Object("gym door bar");
        return gallery && gun && board && hen && food && bar && gallery->chickenMachine && gallery->door &&
               gallery->startButton && gallery->maskPiece && gun->shootPoint;
    }
    TouchableChickenMachine& Machine() const { return *gallery->chickenMachine; }
    OpenCloseBehaviour& Door() const { return *gallery->door; }

    // The gun's turn (yaw about up, tilt about its side) that points its muzzle along `d`: the muzzle looks
    // along -x when the gun is unturned, a positive yaw turns it towards +z and a positive tilt down.
    static void TurnFor(const Vector3& d, float& yaw, float& tilt) {
        const Vector3 n = d.normalized();
        yaw = std::atan2(n.z, -n.x) * kDegrees;
        tilt = -std::asin(std::clamp(n.y, -1.0f, 1.0f)) * kDegrees;
    }
    // Where a ball fired now must be sent to meet what stands at `at` and moves at `velocity`: ahead of it by
    // the flight's time, and above it by what the ball falls on the way.
    Vector3 AimFor(const Vector3& at, const Vector3& velocity) const {
        const Vector3 muzzle = gun->shootPoint->transform().position();
        const float flight = Vector3::Distance(muzzle, at) / ballSpeed;
        return at + velocity * flight + Vector3::up() * (0.5f * kGravity * flight * flight);
    }
    // The gun turned through the look until its muzzle points at `aim()` within half a degree (the aim read
    // at every frame); false after `seconds`.
    bool PointTheGun(const std::function<Vector3()>& aim, float seconds) {
        SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
        if (!look) return false;
        for (float waited = 0; waited < seconds; waited += ScriptedPlayer::kFrame) {
            const Transform& muzzle = gun->shootPoint->transform();
            const Vector3 to = aim() - muzzle.position();
            if (Vector3::Angle(muzzle.forward(), to) < 0.5f) return true;
            float yaw = 0, tilt = 0;
            TurnFor(to, yaw, tilt);
            player.Turn(yaw - look->desiredX, tilt - look->desiredY);
            player.Frame();
        }
        return false;
    }
    // One shot with the shoot key; the speed of the ball it fired (the fastest in flight) is what the next
    // aim reckons with.
    void Shoot() {
        player.Tap(KeyCode::Z);
        float fastest = 0;
        for (ShootBehaviour* ball : GameObject::FindObjectsOfType<ShootBehaviour>())
            if (Rigidbody* body = ball->gameObject()->GetComponent<Rigidbody>())
                fastest = std::max(fastest, body->velocity.magnitude());
        if (fastest > 1.0f) ballSpeed = fastest;
        ++shots;
    }
    // The start button shot from the gun; true once the game runs.
    bool ShootTheStartButton() {
        GameObject& button = *gallery->startButton->gameObject();
        for (int tries = 0; tries < 4 && !gallery->isPlaying; ++tries) {
            if (!PointTheGun([&] { return AimFor(button.transform().position(), Vector3::zero()); }, 3)) continue;
            Shoot();
            player.WaitUntil([&] { return gallery->isPlaying; }, 1.5f);
        }
        return gallery->isPlaying;
    }
    // A target of the game that stands up to be shot and is worth it (a points target or the time's), the
    // nearest to where the gun points; null when none is.
    MinigameTargetComponent* NextTarget() const {
        MinigameTargetComponent* best = nullptr;
        float bestAngle = 1e9f;
        const Transform& muzzle = gun->shootPoint->transform();
        for (TargetData* t : gallery->matchTargets()) {
            MinigameTargetComponent* target = t->obj.get();
            if (!target || !target->gameObject()->activeInHierarchy() || target->hit || !target->IsUp()) continue;
            if (t->type == MiniGameTargetType::Game && t->points <= 0) continue;  // the nun's face: never
            // The time bonuses only until the score reaches the achievement's: a player who hit every one
            // would play on for ever.
            if (t->type == MiniGameTargetType::Time && gallery->currentPoints >= MiniGameLogicBehaviour::kAchievementPoints)
                continue;
            const float angle = Vector3::Angle(muzzle.forward(), target->transform().position() - muzzle.position());
            if (angle < bestAngle) {
                bestAngle = angle;
                best = target;
            }
        }
        return best;
    }
    // The whole game: every target worth it shot as it stands up, until the game is over (or `seconds`
    // have passed).
    void PlayTheGame(float seconds) {
        const float end = player.time() + seconds;
        while (gallery->isPlaying && player.time() < end) {
            MinigameTargetComponent* target = NextTarget();
            if (!target) {
                player.Frame();
                continue;
            }
            // Its way, from two frames.
            Vector3 before = target->transform().position();
            player.Frame();
            Vector3 velocity = (target->transform().position() - before) / ScriptedPlayer::kFrame;
            before = target->transform().position();
            const bool pointed = PointTheGun(
                [&] {
                    const Vector3 now = target->transform().position();
                    velocity = (now - before) / ScriptedPlayer::kFrame;
                    before = now;
                    return AimFor(now, velocity);
                },
                1.0f);
            if (!pointed || target->hit || !target->IsUp()) continue;
            Shoot();
            if (!player.WaitUntil([&] { return target->hit; }, 0.4f)) continue;
            ++hits;
            if (target->data && target->data->type == MiniGameTargetType::Time) ++bonuses;
        }
    }

    MiniGameLogicBehaviour* gallery = nullptr;
    MiniGameGunBehaviour* gun = nullptr;
    ShootMinigameCardBoardBehaviour* board = nullptr;
    GameObject *hen = nullptr, *food = nullptr, *bar = nullptr;
    float ballSpeed = 20.0f;  // m/s, until a fired ball shows it
    int shots = 0, hits = 0, bonuses = 0;
};

}  // namespace

TEST_P(GalleryRoute, TheFedMachineAndTheBarredDoorLetAGameBePlayedWhoseHundredPointsShowTheThirdChaptersPiece) {
    const Difficulty mode = GetParam();
    // A game of an earlier run already on the board.
    PlayerPrefs::SetString("shoot_minigame_row_1_name", "Ana");
    PlayerPrefs::SetInt("shoot_minigame_row_1_points", 60);
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    ASSERT_TRUE(FindTheGallery());
    ASSERT_TRUE(TvBehaviour::instance);
    GameObject& piece = *gallery->maskPiece->gameObject();
    ASSERT_EQ(&piece, TvBehaviour::instance->chapters[2].maskPieceToCollect.get()) << "the third chapter's piece";
    EXPECT_FALSE(piece.activeSelf()) << "hidden until won";
    ASSERT_EQ(Reads("row 1 name"), "Ana");
    const int coins = VirtualCurrency::instance->coins();
    const int steps = AchievementSteps(AchievementType::MINIGAME);
    const size_t queued = DataSyncController::StoredQueue().events.size();
    const int punished = AchievementSteps(AchievementType::BE_PUNISHED);

    Route route(player);
    route.Then("catch the hen", [&] { return player.Holds(*hen) || Machine().hasChicken; }, [&] { player.Take(*hen); })
        .Then("put the hen into the chicken machine", [&] { return Machine().hasChicken; },
              [&] { player.ActOn(*Machine().gameObject(), [&] { return Machine().hasChicken; }); })
        .Then("fetch the chicken food", [&] { return player.Holds(*food) || Machine().hasFood; }, [&] { player.Take(*food); })
        .Then("put the food into the machine", [&] { return Machine().hasFood; },
              [&] { player.ActOn(*Machine().gameObject(), [&] { return Machine().hasFood; }); })
        .Then("shut the gym's door", [&] { return Door().state == S::CLOSED || Door().state == S::CLOSED_WITH_PLANK; },
              [&] { player.ActOn(*Door().gameObject(), [&] { return Door().state == S::CLOSED; }); })
        .Then("bar it with the plank", [&] { return Door().state == S::CLOSED_WITH_PLANK; },
              [&] { player.ActOn(*bar, [&] { return Door().state == S::CLOSED_WITH_PLANK; }); })
        .Then("take the gallery's gun", [&] { return gallery->minigameEnabled; },
              [&] { player.ActOn(*gun->gameObject(), [&] { return gallery->minigameEnabled; }); });
    if (!route.Play(600)) {
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the game (" << route.failure << ")\n"
                         << player.Journal(12);
        if (const std::string why = FaultOnTheWay(route, {{"catch the hen", hen}, {"fetch the chicken food", food}});
            !why.empty())
            GTEST_SKIP() << why << "\n" << player.Journal(8);
        FAIL() << route.failure << "\n" << player.Journal();
    }
    ASSERT_TRUE(ShootTheStartButton()) << "the start button, shot " << shots << " times, started no game\n" << player.Journal();
    const float started = player.time();
    PlayTheGame(240);
    ASSERT_TRUE(player.WaitUntil([&] { return gallery->hasPlayed && !gallery->isPlaying; }, 5))
        << "the game is still on after 240 s: " << gallery->gameTimeSeconds() << " s left, " << gallery->currentPoints
        << " points, " << hits << " hits of " << shots << " shots, time scale " << Time::timeScale() << "\n" << player.Journal();
    const int points = gallery->currentPoints;
    player.Note("the game scored " + std::to_string(points) + " with " + std::to_string(hits) + " hits of " +
                std::to_string(shots) + " shots");
    ASSERT_GE(points, MiniGameLogicBehaviour::kRewardPoints) << player.Journal();
    EXPECT_NEAR(player.time() - started, 31.0f + 10.0f * static_cast<float>(bonuses), 1.0f)
        << "30 s, the last second's pause and 10 s for each time target hit (" << bonuses << ")";

    // What the game's end shows: the food used up, the score counted up on the screen, the board.
    EXPECT_FALSE(Machine().hasFood) << "a game uses the food up";
    EXPECT_TRUE(Machine().hasChicken);
    ASSERT_TRUE(player.WaitUntil([&] { return gallery->uiPoints == points; }, 0.1f * points + 2));
    GameUIController* ui = GameUIController::instance;
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->minigameScoreTxt->text, std::to_string(points));
    EXPECT_FALSE(ui->minigameTimerTxt->gameObject()->activeSelf()) << "the timer goes with the game";
    const std::string name = CarboardController::instance ? CarboardController::instance->matchPlayerName : "";
    EXPECT_EQ(Reads("row 1 name"), name) << "the game goes above the earlier one";
    EXPECT_EQ(Reads("row 1 points"), std::to_string(points));
    EXPECT_EQ(Reads("row 2 name"), "Ana");
    EXPECT_EQ(Reads("row 2 points"), "60");
    for (const char* empty : {"row 3 number", "row 3 name", "row 3 points"})
        EXPECT_FALSE(player.Object(empty)->activeInHierarchy()) << "an empty row shows nothing: " << empty;
    EXPECT_EQ(Reads("last name"), name);
    EXPECT_EQ(Reads("last points"), std::to_string(points));
    EXPECT_EQ(PlayerPrefs::GetInt("shoot_minigame_row_1_points", 0), points) << "kept for the next run";
    EXPECT_EQ(PlayerPrefs::GetInt("shoot_minigame_row_2_points", 0), 60);
    ASSERT_TRUE(board->pieceCompletedLine);
    EXPECT_TRUE(board->pieceCompletedLine->activeSelf()) << "the won piece's mark";
    EXPECT_TRUE(gallery->maskPieceCompleted);
    EXPECT_TRUE(piece.activeSelf()) << "the piece shows on its shelf";
    // The achievement, for 300 points, stepped and sent once: the gallery's only save event (on normal a catch
    // saves its own).
    const bool achieved = points >= MiniGameLogicBehaviour::kAchievementPoints;
    EXPECT_EQ(AchievementSteps(AchievementType::MINIGAME) > steps, achieved) << "for 300 points (" << points << ")";
    const auto sent = SavedBesidesTheCatches(queued, punished);
    ASSERT_EQ(sent.size(), achieved ? 1u : 0u) << "the gallery's only save event";
    if (achieved) {
        ASSERT_EQ(sent[0].type, DataEventType::COMPLETE_ACHIEVEMENT);
        const auto groups = AchievementsManager::instance->GetAchievementsByType(AchievementType::MINIGAME);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(CompleteAchievementSaveEvent::FromJSON(sent[0].properties).id, groups[0]->id);
    }

    // Away from the gun with its leave button, and the piece taken off the shelf.
    ASSERT_TRUE(player.Click("minigameFinishButton")) << player.Journal();
    ASSERT_TRUE(player.WaitUntil([&] { return player.Playing() && !gallery->minigameEnabled; }, 2)) << player.Journal();
    ASSERT_TRUE(player.Take(piece)) << player.Journal();

    EXPECT_EQ(VirtualCurrency::instance->coins(), coins) << "the gallery pays no coins";
    EXPECT_EQ(SavedBesidesTheCatches(queued, punished).size(), sent.size()) << "nor saves anything else";
    ExpectACleanEnd(mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, GalleryRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
