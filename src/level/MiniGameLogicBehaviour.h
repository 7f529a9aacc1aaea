#pragma once
#include <string>
#include <vector>

#include "level/MinigameTargetComponent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class OpenCloseBehaviour;
class TakeableObject;
class Text;
class TouchableChickenMachine;

// The shooting gallery: with the chicken machine running and the room's door barred, shooting the start
// button starts a 30 s game in rounds of four targets; hits score points or add time, the score board keeps
// the best games, and the first game of 100 points shows the room's mask piece.
class MiniGameLogicBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MiniGameLogicBehaviour> instance;

    static constexpr int kTimeTarget = 4;      // index of the time-bonus target in `targets`
    static constexpr int kLaunches = 4;        // targets a round
    static constexpr int kMaxPoints = 1000;
    static constexpr int kRewardPoints = 100;  // the mask piece
    static constexpr int kAchievementPoints = 300;
    static constexpr float kBonusSeconds = 10.0f;
    static constexpr float kEndPause = 1.0f;   // s between the last second and the end of the game
    static constexpr float kEndPush = 0.25f;   // m the start button moves back at the end of a game
    // Extreme difficulty's view while the gun is held.
    static constexpr float kExtremeFogStart = 2, kExtremeFogEnd = 12, kExtremeFarClip = 10;

    // Scene data: the rails (start, end and pop-up spot of each) and the targets, as parallel lists.
    std::vector<Ref<GameObject>> movementStarts, movementEnds, movementStatics;
    std::vector<Ref<MinigameTargetComponent>> targetObjects;
    std::vector<int> targetTypes, targetPoints;
    std::vector<bool> targetDynamic;
    Ref<MinigameTargetComponent> startButton;
    Ref<TouchableChickenMachine> chickenMachine;
    Ref<OpenCloseBehaviour> door;
    Ref<TakeableObject> maskPiece;
    // The labels above the gallery and the button that leaves the gun; the in-game interface's own when the
    // level names none.
    Ref<Text> scoreTxt, timerTxt;
    Ref<GameObject> finishButton;
    int durationInSeconds = 30;

    std::vector<MovementData> movements;
    std::vector<TargetData> targets;
    int currentTargetInUse = 0;
    bool isPlaying = false;
    float endTime = 0;  // on the game clock (scaled seconds), so a pause neither shortens a game nor moves it
    int currentPoints = 0;
    int uiPoints = 0;
    bool minigameEnabled = false;     // the player holds the gallery's gun
    bool maskPieceCompleted = false;  // the piece has been won (or its chapter is done)
    bool hasPlayed = false;

    // The gun.
    void OnHoldGun();
    void OnReleaseGun();
    void OnFinishButtonClicked();
    // The game.
    void OnHitStartGame();
    void OnAddPoints(int p);
    void OnRemovePoints(int p);
    void OnAddBonusTime(float seconds);
    void OnTargetComplete();
    void OnFinishGame(bool played);
    void OnCompleteMinigame();
    bool CreateBonus();
    int gameTimeSeconds() const { return gameTimeSeconds_; }
    const std::vector<TargetData*>& matchTargets() const { return matchTargets_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Routine Timer();
    Routine StartRound();
    Routine UpdatePoints();
    Routine FlickScore();

private:
    bool TimeLeft() const;
    void ShowPoints(int points);
    void ShowTimer();
    void RestartUpdatePoints();

    TargetData startData_;
    std::vector<TargetData*> matchTargets_;
    int createdBonus_ = 0;
    int gameTimeSeconds_ = 0;
    bool playFirstTime_ = false;
    float lastFogStartDistance_ = 0, lastFogEndDistance_ = 0, lastFarClipPlane_ = 0;
};
