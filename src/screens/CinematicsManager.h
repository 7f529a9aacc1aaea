#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Animation;
class Camera;
class CustomAmbientAudio;
class PlayerController;
class Transform;

// The level's cut-scenes: the new day at the blackboard, the two game overs, the main-door escape, the
// boarding of the balloon and its escape, the bunker opening after an escape, the game over seen through a
// security camera, the crafter's short view and the two dream-mode endings. Each is a fixed run of steps
// over frames (camera moves, clips, fades, waits) that freezes the player and the nun where it needs to and
// ends by handing over to the in-game interface or back to the player. `isShowingCinematic` is the flag
// the rest of the game stands still by.
class CinematicsManager : public Behaviour {
public:
    static inline InstanceSlot<CinematicsManager> instance;

    // Cameras (scene data). `cam` carries its own clip player ("complete_game_01", "cemetery_gameover_anim",
    // "bunker_opening"); `gameCam` is the player's camera, found at start when the level leaves it out.
    Ref<Camera> cam;
    Ref<Camera> gameCam;
    Ref<GameObject> blackScreen;  // the interface's black screen when the level leaves it out

    // The classroom game over.
    Ref<GameObject> nunPositionInGameOver01;
    Ref<GameObject> gameover1AnimationParent;  // the cinematic camera hangs under it
    Ref<GameObject> gameOver1AnimationObject;
    Ref<Animation> gameOver1Anim;  // played with its default clip
    std::vector<Ref<GameObject>> gameoverDecals;
    Ref<GameObject> cartel;  // a sign whose rotation is put back

    // The cemetery game over.
    Ref<GameObject> nunPositionInGameOver02;
    Ref<GameObject> tumbaCemeteryForGameOver;  // the grave shown; the nun's clip sounds it
    std::vector<Ref<GameObject>> enableObjectsForCemeteryGameover, disableObjectsForCemeteryGameover;

    // The main-door escape: the cinematic camera's world place and Euler angles (degrees), and its sounds.
    Vector3 exitSchoolCameraPosition, exitSchoolCameraRotation;
    Ref<CustomAmbientAudio> breathingSound;
    std::string exteriorAmbient, finalDoor1, finishMusic;  // sound groups

    // The balloon.
    Ref<GameObject> finalCinematicCamParent;
    Ref<GameObject> camPositionBalloonCinematic;
    std::string finishBalloonMusic;

    // The new day.
    Vector3 camRootStartPosition;  // the camera root's world place before the blackboard
    AnimationCurve backToEyesCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    Ref<PlayerController> playerController;  // the child, found at start when the level leaves it out

    // Switched by the laundry van's clip events.
    Ref<GameObject> mask, nunMask;

    static constexpr float kNewDayReturn = 3.0f;       // s back from the blackboard to the eyes
    static constexpr float kBlackboardWriting = 4.0f;  // s to write the day's line
    static constexpr float kSecurityCameraHold = 5.0f; // s on the security camera's view
    static constexpr float kCrafterHold = 5.0f;        // s on the crafter child

    // A level that brings no cut-scenes of its own (a trial level) hands each new day over at once.
    bool handOverAtOnce = false;

    bool isShowingCinematic = false;
    std::string lastCinematic;  // the name of the last cut-scene started (for the log and the tests)

    static bool Showing() { return instance && instance->isShowingCinematic; }

    // Entry points: each starts its cut-scene, which then runs over frames.
    void StartNewDayCinematic();
    void StartGameOverCinematic();
    void StartCemeteryGameOverCinematic();
    // The master key opened the exit padlock.
    void PrepareExitSchoolCinematic();
    // The end of an escape: the escape screen (after the exit clip, and when the laundry van leaves).
    void ShowFinish();
    // The escape screen found the bunker still dark.
    void StartOpeningBunkerCinematic();
    // The player entered the balloon.
    void BlockPlayerBeforeStartBalloonCinematic();
    // The last child sat in the balloon; `balloonAnim` is the balloon's clip player, with "final_cinematic_OK".
    void StartBalloonCinematic(Animation* balloonAnim);
    // A child died, or a security camera caught the player: the game over seen from `point`.
    void ShowSecurityCamera(Transform& point);
    // The crafter child left his room: a short look from his camera point.
    void ShowCrafterCinematic(Transform& camPoint);
    void LostDreamMode();
    void DreamModeCompleted();

    // Timer handler and clip end of the main-door escape.
    void StartExitSchoolCinematic();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Routines (started by name).
    Routine NewDayCinematicRoutine();
    Routine ProgressBlackBoardText();
    Routine GameOverCinematicRoutine();
    Routine CemeteryGameOverCinematicRoutine();
    Routine StartOpeningBunkerCinematicRoutine();
    Routine StartBalloonCinematicRoutine(Ref<Animation> balloonAnim);
    Routine ShowSecurityCameraRoutine(Vector3 position, Vector3 forward);
    Routine CrafterCinematicRoutine(Vector3 position, Vector3 forward);
    Routine LostDreamModeRoutine();
    Routine DreamModeCompleteRoutine();

private:
    void HandOverDay();
    // The cinematic camera shown, the game camera's ear handed to it, its far clip and depth set.
    void ShowCinematicCamera(float depth, float farClip);
    void GameCameraOn(bool on);
    Animation* CameraClips() const;
    // The nun of a game over: put back together when she lay dead, then at `mark`.
    void PlaceNunForGameOver(GameObject* mark);
    void HideCenterPoint(bool hidden);
};
