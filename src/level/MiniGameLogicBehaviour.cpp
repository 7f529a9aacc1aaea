/*
 * Runs the shooting gallery from taking the gun to giving the reward. Awake turns the parallel
 * scene lists into records that the targets point to. A shot start button ends in OnHitStartGame,
 * which resets the score and starts two coroutines: Timer watches endTime and closes the game,
 * while StartRound launches targets on free rails. Targets report back through the points, bonus
 * and OnTargetComplete calls, and the last one down opens the next round. currentPoints is the
 * real score, uiPoints the number the label has reached.
 */
#include "level/MiniGameLogicBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/MiniGameGunBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/ShootMinigameCardBoardBehaviour.h"
#include "level/TouchableChickenMachine.h"
#include "meta/AchievementsManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Text.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kFlickSeconds = 0.5f;
constexpr float kPointsStep = 0.1f;  // s per point the shown score moves

bool Extreme() { return VariablesGlobales::IsDifficulty(VariablesGlobales::difficultyMode, Difficulty::EXTREME); }

void Play2D(const char* group) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(group, 1.0f);
}

void SetShown(const Ref<Text>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}
}  // namespace

void MiniGameLogicBehaviour::Awake() {
    instance = this;
    // The rails and targets as records, built once: the targets keep pointers to them.
    const size_t rails = std::min({movementStarts.size(), movementEnds.size(), movementStatics.size()});
    movements.clear();
    for (size_t i = 0; i < rails; ++i) movements.push_back({movementStarts[i], movementEnds[i], movementStatics[i], false});
    targets.clear();
    for (size_t i = 0; i < targetObjects.size(); ++i) {
        TargetData t;
        // Lists shorter than targetObjects are allowed: a missing type counts as 1 (Game), missing
        // points as 0 and a missing dynamic flag as popping up in place.
        t.type = static_cast<MiniGameTargetType>(i < targetTypes.size() ? targetTypes[i] : 1);
        t.obj = targetObjects[i];
        t.points = i < targetPoints.size() ? targetPoints[i] : 0;
        t.dynamic = i < targetDynamic.size() && targetDynamic[i];
        targets.push_back(t);
    }
    // Pointers are taken once the vector has its final size, because push_back may move its
    // elements. Neither targets nor movements may grow or shrink after this, as the target
    // components keep pointers into both.
    for (TargetData& t : targets)
        if (t.obj) t.obj->data = &t;
    // The start button's record stays outside targets, so rounds cannot launch it and the end of a
    // game does not sink it.
    startData_.type = MiniGameTargetType::Start;
    startData_.obj = startButton;
    if (startButton) startButton->data = &startData_;
}

void MiniGameLogicBehaviour::Start() {
    if (GameUIController* ui = GameUIController::instance) {
        if (!scoreTxt) scoreTxt = ui->minigameScoreTxt;
        if (!timerTxt) timerTxt = ui->minigameTimerTxt;
        if (!finishButton) finishButton = ui->minigameFinishButton;
    }
    SetShown(scoreTxt, false);
    SetShown(timerTxt, false);
    for (TargetData& t : targets)
        if (t.obj) t.obj->gameObject()->SetActive(false);
    if (maskPiece && !maskPieceCompleted) maskPiece->gameObject()->SetActive(false);
}

void MiniGameLogicBehaviour::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// The gun
// ---------------------------------------------------------------------------------------------------------

void MiniGameLogicBehaviour::OnHoldGun() {
    if (Extreme()) {
        lastFogStartDistance_ = RenderSettings::fogStartDistance;
        lastFogEndDistance_ = RenderSettings::fogEndDistance;
        RenderSettings::fogStartDistance = kExtremeFogStart;
        RenderSettings::fogEndDistance = kExtremeFogEnd;
        if (Camera* cam = Camera::main()) {
            lastFarClipPlane_ = cam->farClipPlane;
            cam->farClipPlane = kExtremeFarClip;
        }
    }
    GameUIController::SetShown(finishButton, true);
    MessagesManager::ShowMessage("take_minigamegun_instructions");
    minigameEnabled = true;
}

void MiniGameLogicBehaviour::OnFinishButtonClicked() {
    GameUIController::SetShown(finishButton, false);
    OnReleaseGun();
}

// A running game goes on to its end without the gun.
void MiniGameLogicBehaviour::OnReleaseGun() {
    // minigameEnabled shows that OnHoldGun has saved a view. Without that test, a release with no
    // gun in hand would write back the saved fields' initial zeros or stale values.
    if (Extreme() && minigameEnabled) {
        RenderSettings::fogStartDistance = lastFogStartDistance_;
        RenderSettings::fogEndDistance = lastFogEndDistance_;
        if (Camera* cam = Camera::main()) cam->farClipPlane = lastFarClipPlane_;
    }
    GameUIController::SetShown(finishButton, false);
    minigameEnabled = false;
    if (MiniGameGunBehaviour* gun = MiniGameGunBehaviour::instance) gun->Finish();
}

// ---------------------------------------------------------------------------------------------------------
// A game
// ---------------------------------------------------------------------------------------------------------

void MiniGameLogicBehaviour::OnHitStartGame() {
    TouchableChickenMachine* machine = chickenMachine.get();
    // Gives the button back for another shot: the hit moved it by -kPush, and this push of +kPush
    // returns it. A positive distance has no completion call, so the refusal does not lead back
    // here.
    auto refuse = [this] {
        if (!startButton) return;
        startButton->hit = false;
        Tweens::Kill(&startButton->transform(), true);
        startButton->Push(MinigameTargetComponent::kPush);
    };
    if (!machine || !machine->hasFood || !machine->hasChicken) {
        refuse();
        MessagesManager::ShowMessage("take_minigamegun_incomplete");
        return;
    }
    // The game is played at the gun: the start takes it for the player, and without it there is no game.
    MyController* body = PlayersManager::Current();
    if (body && body->controller && body->controller->enabled()) {
        MiniGameGunBehaviour* gun = MiniGameGunBehaviour::instance;
        if (!gun || !gun->TakeGun()) {
            refuse();
            return;
        }
    }
    if (!playFirstTime_) {
        playFirstTime_ = true;
        TvBehaviour* tv = TvBehaviour::instance;
        AnalyticsController* analytics = AnalyticsController::instance;
        if (tv && tv->playingChapter && analytics) analytics->OnSolvePuzzle("Minigame", 2);
    }
    hasPlayed = true;
    // Comes after TakeGun, whose OnHoldGun has just shown the button; OnFinishGame shows it again.
    GameUIController::SetShown(finishButton, false);
    // FlickScore has no end of its own and would go on hiding the score during the new game.
    StopCoroutine("FlickScore");
    Play2D("minigame_start");
    currentTargetInUse = 0;
    createdBonus_ = 0;
    endTime = Time::time() + static_cast<float>(durationInSeconds);
    currentPoints = uiPoints = 0;
    SetShown(scoreTxt, true);
    ShowPoints(0);
    gameTimeSeconds_ = durationInSeconds;
    SetShown(timerTxt, true);
    ShowTimer();
    matchTargets_.clear();
    StartCoroutine("Timer", Timer());
    StopCoroutine("StartRound");
    StartCoroutine("StartRound", StartRound());
}

bool MiniGameLogicBehaviour::TimeLeft() const { return Time::time() < endTime; }

Routine MiniGameLogicBehaviour::Timer() {
    isPlaying = true;
    gameTimeSeconds_ = durationInSeconds;
    for (;;) {
        if (!TimeLeft()) {
            // Every target still up sinks at once and scores no more.
            for (TargetData& t : targets) {
                if (!t.obj) continue;
                t.obj->hit = true;
                if (t.obj->gameObject()->activeSelf()) t.obj->KillNow();
            }
            // isPlaying is cleared 1 s from here, while the targets sunk above need 1.9 s (0.9 s
            // delay plus 1 s), and OnTargetComplete opens a round only while it is set.
            co_await WaitForSeconds(kEndPause);
            isPlaying = false;
            OnFinishGame(true);
            co_return;
        }
        co_await WaitForSeconds(1.0f);
        --gameTimeSeconds_;
        ShowTimer();
    }
}

Routine MiniGameLogicBehaviour::StartRound() {
    for (int launch = 0; launch < kLaunches; ++launch) {
        if (!TimeLeft()) co_return;
        std::vector<MovementData*> rails;
        for (MovementData& m : movements)
            if (!m.inUse) rails.push_back(&m);
        std::vector<TargetData*> free;
        for (TargetData& t : targets)
            if (!t.inUse && t.type == MiniGameTargetType::Game && t.obj) free.push_back(&t);
        if (rails.empty() || free.empty()) co_return;  // the level's rules keep enough of both
        MovementData* move = rails[static_cast<size_t>(Random::Range(0, static_cast<int>(rails.size())))];
        if (Random::value() > 0.5f) std::swap(move->start, move->end);
        // Claimed at once, before the waits below, so that no other launch draws the same rail;
        // the target's OnFinish frees it.
        move->inUse = true;
        TargetData* target = free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
        // CreateBonus stands last because a true result already counts a bonus as made, which must
        // not happen while the bonus target is missing or in use.
        if (targets.size() > kTimeTarget && !targets[kTimeTarget].inUse && targets[kTimeTarget].obj && CreateBonus())
            target = &targets[kTimeTarget];
        // Added after the bonus draw, so CreateBonus sees just the launches before this one.
        matchTargets_.push_back(target);
        target->inUse = true;
        ++currentTargetInUse;
        // A pop-up target that brings the count to four in use waits 1 to 2 s longer half the
        // time. It is already counted, so the other three finishing meanwhile do not end the
        // round.
        if (!target->dynamic && currentTargetInUse >= kLaunches && Random::value() > 0.5f)
            co_await WaitForSeconds(Random::Range(1.0f, 2.0f));
        target->obj->gameObject()->SetActive(true);
        target->obj->StartMove(*target, *move);
        co_await WaitForSeconds(Random::Range(1.0f, 1.5f));
    }
}

// A time bonus is allowed for every five targets launched in this game: 40 % a chance for each one not yet
// made, so always with three or more.
bool MiniGameLogicBehaviour::CreateBonus() {
    // Rounded to the nearest whole: 2 launches give 0.4 and so 0, 3 give 0.6 and so 1, 8 give 1.6
    // and so 2.
    const int earned = static_cast<int>(std::nearbyint(static_cast<double>(matchTargets_.size()) * 0.2));
    const int allowed = std::clamp(earned - createdBonus_, 0, 100);
    // With 8 launches and one bonus made, allowed is 1 and draws of 0 to 39 grant it; with allowed
    // at 0 no draw does.
    if (allowed * 40 <= Random::Range(0, 100)) return false;
    ++createdBonus_;
    return true;
}

void MiniGameLogicBehaviour::OnTargetComplete() {
    // The old count is compared: 1 means this was the last target in use. If StartRound is still
    // waiting between launches, it is stopped and a full round starts instead, so two do not
    // launch side by side.
    const int before = currentTargetInUse--;
    if (before == 1 && isPlaying) {
        StopCoroutine("StartRound");
        StartCoroutine("StartRound", StartRound());
    }
}

void MiniGameLogicBehaviour::OnAddPoints(int p) {
    Play2D("minigame_win_points");
    currentPoints = std::clamp(currentPoints + p, 0, kMaxPoints);
    RestartUpdatePoints();
}

void MiniGameLogicBehaviour::OnRemovePoints(int p) {
    Play2D("minigame_lose_points");
    // p is the positive amount to take off; 20 points minus 50 end at 0, not at -30.
    currentPoints = std::clamp(currentPoints - p, 0, kMaxPoints);
    RestartUpdatePoints();
}

void MiniGameLogicBehaviour::OnAddBonusTime(float seconds) {
    Play2D("minigame_win_points");
    // Label and end time move together. The cast drops a fraction, so whole seconds such as
    // kBonusSeconds keep the two in step.
    gameTimeSeconds_ += static_cast<int>(seconds);
    endTime += seconds;
    ShowTimer();
}

void MiniGameLogicBehaviour::RestartUpdatePoints() {
    // One counting coroutine at a time, as a second would step uiPoints too. The new one goes on
    // from the number shown.
    StopCoroutine("UpdatePoints");
    StartCoroutine("UpdatePoints", UpdatePoints());
}

Routine MiniGameLogicBehaviour::UpdatePoints() {
    while (uiPoints != currentPoints) {
        // One point a step towards the real score, up or down, so 0 to 20 takes about 2 s.
        uiPoints += uiPoints < currentPoints ? 1 : -1;
        ShowPoints(uiPoints);
        co_await WaitForSeconds(kPointsStep);
    }
}

Routine MiniGameLogicBehaviour::FlickScore() {
    for (bool shown = false;; shown = !shown) {
        SetShown(scoreTxt, shown);
        co_await WaitForSeconds(kFlickSeconds);
    }
}

void MiniGameLogicBehaviour::ShowPoints(int points) {
    if (scoreTxt) scoreTxt->text = std::to_string(points);
}

void MiniGameLogicBehaviour::ShowTimer() {
    if (timerTxt) timerTxt->text = std::to_string(std::max(gameTimeSeconds_, 0));
}

void MiniGameLogicBehaviour::OnFinishGame(bool) {
    SetShown(timerTxt, false);
    StartCoroutine("FlickScore", FlickScore());
    hasPlayed = true;
    GameUIController::SetShown(finishButton, true);
    TouchableChickenMachine* machine = chickenMachine.get();
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnPlayMinigame(machine && machine->usedVideo);
    if (machine) machine->usedVideo = false;
    if (startButton) {
        startButton->hit = false;
        Tweens::Kill(&startButton->transform());
        startButton->Push(kEndPush);
    }
    if (machine) machine->OnFinishFood();
    // The board gets currentPoints, since uiPoints may still be counting.
    if (ShootMinigameCardBoardBehaviour* board = ShootMinigameCardBoardBehaviour::instance) board->AddNewScore(currentPoints);
    OnCompleteMinigame();
}

void MiniGameLogicBehaviour::OnCompleteMinigame() {
    if (currentPoints < kRewardPoints) return;
    // The piece is won once, but the achievement below is tested after any game of 100 points or
    // more, so it can still come in a later one.
    if (!maskPieceCompleted) {
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnWinMinigameReward("mask_piece");
        if (ShootMinigameCardBoardBehaviour* board = ShootMinigameCardBoardBehaviour::instance)
            GameUIController::SetShown(board->pieceCompletedLine, true);
        Play2D("minigame_win_reward");
        maskPieceCompleted = true;
        TipsManager::OnCompleteStep(PuzzleType::AimGame, 0);
        TipsManager::OnCompletePuzzle(PuzzleType::AimGame);
        if (maskPiece) maskPiece->gameObject()->SetActive(true);
    }
    if (currentPoints >= kAchievementPoints)
        if (AchievementsManager* achievements = AchievementsManager::instance)
            achievements->OnCompleteAchievementAll(AchievementType::MINIGAME, AchievementTarget::COMPLETE);
}
