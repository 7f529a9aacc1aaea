/*
 * Plays the level's cut-scenes: the start of a day, the game overs, the escapes, the crafter hold
 * and the ends of dream mode. An entry method notes its name in lastCinematic, and most then start
 * a coroutine that takes control from the player, sets up a view, waits on fades and clip lengths
 * and calls a GameUIController screen. The new day and the crafter hold give control back instead.
 * isShowingCinematic is the state they share with the outside: the advert pacing reads it through
 * a callback set in Awake.
 */
#include "screens/CinematicsManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/NunFigure.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "chapters/MuseumBehaviour.h"
#include "screens/TutorialController.h"
#include "chapters/TvBehaviour.h"
#include "foundation/CustomAmbientAudio.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/CarboardController.h"
#include "meta/RankingManager.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/CameraMoveAnimation.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "platform/render/TextLabel.h"
#include "screens/CutSceneSteps.h"
#include "screens/GameUIController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsController.h"

namespace {

using namespace CutSceneSteps;

constexpr float kFadeToBlack = 1.0f;           // s, both game overs
constexpr float kClassroomFadeIn = 2.5f;       // s
constexpr float kCemeteryFadeIn = 0.5f;        // s
constexpr float kClipTail = 2.5f;              // s of the nun's clip left when the game-over screen comes
constexpr float kGameOverFarClip = 30.0f;      // m
constexpr float kNunModelGameOver01 = -0.86f;  // m, her figure's local height in the classroom
constexpr float kExitGlide = 1.0f;             // s for the camera root to reach the cinematic camera
constexpr float kEscapeFade = 2.0f;            // s of the escape screen's fade in the bunker and balloon scenes
constexpr float kBalloonFog = 40.0f;           // m, the fog's end in the balloon escape
constexpr float kBlackPause = 2.5f;            // s

GameUIController* Ui() { return GameUIController::instance; }

PlayerController* Child() {
    PlayersManager* players = PlayersManager::instance;
    return players ? players->GetChild() : nullptr;
}

// Takes a pointer to member so that callers can name a widget without first checking that there is
// a UI; without one nothing happens.
void Show(Ref<GameObject> GameUIController::*widget, bool shown) {
    if (GameUIController* ui = Ui()) GameUIController::SetShown(ui->*widget, shown);
}

void PlaySound(const std::string& group, float volume) {
    if (group.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(group, volume);
}

void StopMusicAndStingers() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->StopAllOfSound("gameplay_stinger");
    sound->StopPlaylist();
}

void StopChildRoutines() {
    if (PlayerController* child = Child()) child->StopRoutines();
}

// The mask's power stops with the scene and the mask comes off.
void TakeOffMask() {
    if (GameUIController* ui = Ui()) ui->OnUnwearMask();
}

Image* EscapeScreen() {
    GameUIController* ui = Ui();
    return ui ? ImageOf(ui->gamecompletePanel.get()) : nullptr;
}

// Day 1 begins once the child first has control: a dream run starts its letters and timer, any other
// run is timed from then for the records.
void StartFirstDay() {
    ProgressManager* progress = ProgressManager::instance;
    // Both ways of handing over a day come through here, so later days are turned away and the
    // run's timer is not started again.
    if (!progress || progress->day != 1) return;
    if (VariablesGlobales::IsDreamMode()) {
        if (DreamModeManager* dream = DreamModeManager::instance) dream->StartDreamMode();
        else Log::Debug("CinematicsManager", "a dream run in a level without dream mode");
    } else if (RankingManager::instance) {
        RankingManager::instance->StartRecordMode();
    }
}

// At an escape's end panel the finished record run shows its time, and asks for a name when none was sent.
void CheckRecordForSend() {
    RankingManager* rankings = RankingManager::instance;
    if (rankings && rankings->timerState == RankingManager::TimerState::Finished) rankings->OnCheckRecordForSend();
}

// A caught child's run is no record any more.
void StopRecordRun() {
    if (RankingManager::instance) RankingManager::instance->OnGameOver();
}

}  // namespace

void CinematicsManager::Awake() {
    instance = this;
    // The advert pacing holds its forced adverts while a cut-scene holds the player.
    AdsManager::level.cinematicPlaying = [self = Ref<CinematicsManager>(this)] { return self && self->isShowingCinematic; };
}

void CinematicsManager::Start() {
    // Fields the level left empty are filled from the other managers' instances. This waits for
    // Start because instances, like this one's, are set in Awake.
    if (!gameCam)
        if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) gameCam = look->gameObject()->GetComponent<Camera>();
    if (!blackScreen)
        if (GameUIController* ui = Ui()) blackScreen = ui->blackScreen;
    if (!playerController) playerController = Child();
    if (cam) cam->gameObject()->SetActive(false);
}

void CinematicsManager::OnDestroy() {
    // A manager that has been replaced must not clear the slot or the advert callback, which by
    // then belong to the newer one.
    if (instance != this) return;
    instance = nullptr;
    AdsManager::level.cinematicPlaying = nullptr;
}

// ---- shared steps ------------------------------------------------------------------------------------

void CinematicsManager::HideCenterPoint(bool hidden) { Show(&GameUIController::centerPoint, !hidden); }

Animation* CinematicsManager::CameraClips() const { return cam ? cam->gameObject()->GetComponent<Animation>() : nullptr; }

// Turns the cinematic camera on without touching the game camera, which each scene switches off in
// its own way. A farClip of 0 keeps the distance the camera already has.
void CinematicsManager::ShowCinematicCamera(float depth, float farClip) {
    if (!cam) {
        Log::Debug("CinematicsManager", "no cinematic camera in the level");
        return;
    }
    cam->gameObject()->SetActive(true);
    cam->SetEnabled(true);
    cam->depth = depth;
    if (farClip > 0) cam->farClipPlane = farClip;
    ListenFrom(&cam->transform());
}

void CinematicsManager::GameCameraOn(bool on) {
    if (gameCam) gameCam->SetEnabled(on);
}

// Brings the nun to her mark for a game over and has to run before her clip is played. If she was
// down when the child was caught, she is first brought out of the ragdoll, even when there is no
// mark to place her at.
void CinematicsManager::PlaceNunForGameOver(GameObject* mark) {
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return;
    if (nun->beforePlayerDiedState == ZombieBehaviour::NunState::DEAD) nun->RecoverFromRagDollNow();
    if (!mark) return;
    nun->PlaceFeetAt(mark->transform().position());
    nun->transform().SetRotation(mark->transform().rotation());
}

// ---- the new day ------------------------------------------------------------------------------------

void CinematicsManager::StartNewDayCinematic() {
    lastCinematic = "NewDay";
    if (handOverAtOnce) HandOverDay();
    else StartCoroutine("NewDayCinematicRoutine", NewDayCinematicRoutine());
}

// Reaches the end of the new day without its blackboard or its waits. The closing calls match
// those of NewDayCinematicRoutine, so a change to what a day's start must do belongs in both.
void CinematicsManager::HandOverDay() {
    PlayerController* child = playerController ? playerController.get() : Child();
    if (Transform* root = CameraRoot(); root && child && child->cam) {
        root->SetParent(&child->cam->transform(), false);
        root->localPosition = Vector3::zero();
    }
    if (child) child->OnFinishStartCinematic();
    StartFirstDay();
    if (!DreamModeManager::IsOn()) NunsManager::ResetNuns();
    if (TutorialController* tutorial = TutorialController::instance) tutorial->CanStartTutorial();
}

// Shows the blackboard while the day's line is written, glides back to the child's eyes, hangs the
// camera root from his holder again and only then gives him control.
Routine CinematicsManager::NewDayCinematicRoutine() {
    isShowingCinematic = true;
    HideCenterPoint(true);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look) look->canLook = false;
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    PlayerController* child = playerController ? playerController.get() : Child();
    // The day starts facing the way the child wakes; the blackboard stands before him that way.
    const float facing = child && child->playerStartPosition ? child->playerStartPosition->transform().eulerAngles().y : 0.0f;
    Transform* root = CameraRoot();
    if (root) {
        // Taken off its parent, so the child's holder cannot carry the view away from the
        // blackboard.
        root->SetParent(nullptr, true);
        root->SetPosition(camRootStartPosition);
        // The tilt grows by 10 degrees a day: 0 on day 1, 10 on day 2, 40 on day 5.
        root->SetEulerAngles(Vector3(10.0f * day - 10.0f, facing, 0));
    }

    // Not awaited: the writing runs beside the camera clip and the chalk sound.
    StartCoroutine("ProgressBlackBoardText", ProgressBlackBoardText());
    CameraMoveAnimation* bob = CameraMoveAnimation::instance;
    if (bob && bob->anim) bob->anim->Play("blackboard");
    PlaySound("tiza", 1.0f);
    const float board = bob ? ClipLength(bob->anim.get(), "blackboard") : 0.0f;
    // The glide back takes the last kNewDayReturn seconds of the clip. If the clip were 8 s and
    // the return 2 s, this would wait 6 s. Without a clip the length is 0 and there is no wait.
    if (board > kNewDayReturn) co_await WaitForSeconds(board - kNewDayReturn);

    if (root && child && child->eyesTrans) {
        // The turn and the move start together and last equally long, so waiting for the move
        // alone covers both. Without an eyes point the glide is skipped and the root is simply
        // hung back below.
        Tweens::DORotate(root, Vector3(0, facing, 0), kNewDayReturn);
        TweenPtr back = Tweens::DOMove(root, child->eyesTrans->transform().position(), kNewDayReturn)->SetEase(backToEyesCurve);
        co_await back;
    }

    if (bob) {
        bob->canAnimate = true;
        bob->CameraIdleAnimation();
    }
    if (look) {
        // The look's target angles and the camera's rotation are set to the same facing before
        // canLook returns, so there is no old angle for the view to swing to.
        look->desiredY = 0;
        look->desiredX = facing;
        if (look->camTransform) look->camTransform->transform().SetRotation(Quaternion::Euler(0, facing, 0));
        // The camera root is the child's again: it hangs from his camera holder at his eyes.
        if (root && child && child->cam) {
            root->SetParent(&child->cam->transform(), false);
            root->localPosition = Vector3::zero();
            root->SetRotation(Quaternion::Euler(0, facing, 0));
        }
        look->canLook = true;
    }

    if (child) child->OnFinishStartCinematic();
    StartFirstDay();
    isShowingCinematic = false;
    HideCenterPoint(false);
    if (TutorialController* tutorial = TutorialController::instance) tutorial->CanStartTutorial();
    if (!DreamModeManager::IsOn()) NunsManager::ResetNuns();
}

// Takes the day's whole line off the board and writes it back piece by piece. The writing time is
// fixed, so a longer line is written faster.
Routine CinematicsManager::ProgressBlackBoardText() {
    CarboardController* board = CarboardController::instance;
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    TextLabel* label = board ? board->WritingLabel(day) : nullptr;
    if (!label) {
        Log::Debug("CinematicsManager", "no blackboard line to write for day " + std::to_string(day));
        co_return;
    }
    Ref<TextLabel> line = label;
    // The size is fitted to the full line once and then fixed. Left on, the fit would follow the
    // unfinished text, and the letters would change size as the line grows. The refresh must come
    // while the text is still whole.
    if (line->bestFit) {
        line->Refresh();
        line->bestFit = false;
        if (line->resolvedFontSize() > 0) line->fontSize = line->resolvedFontSize();
    }
    const std::string text = line->text;
    line->text.clear();
    // Written a character at a time: a character of several bytes goes on the board whole.
    std::vector<std::string> characters;
    // In UTF-8 the bytes after a character's first have 10 as their top bits. For "é", bytes C3
    // A9, the loop starts at C3, sees that A9 masked with C0 gives 80, and takes both as one
    // piece.
    for (size_t i = 0; i < text.size();) {
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        characters.push_back(text.substr(i, n));
        i += n;
    }
    // Twenty characters written over 4 s would get 0.2 s each; an empty line gets 0, which avoids
    // dividing by zero.
    const float each = characters.empty() ? 0.0f : kBlackboardWriting / static_cast<float>(characters.size());
    for (const std::string& c : characters) {
        // The label may be destroyed during one of the waits, so it is tested again before each
        // piece.
        if (!line) co_return;
        line->text += c;
        co_await WaitForSeconds(each);
    }
    co_await NextFrame();
}

// ---- the game overs ---------------------------------------------------------------------------------

void CinematicsManager::StartGameOverCinematic() {
    lastCinematic = "GameOver";
    StopRecordRun();
    if (MyController* body = Body()) body->BlockPlayer();
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();
    StartCoroutine("GameOverCinematicRoutine", GameOverCinematicRoutine());
}

void CinematicsManager::StartCemeteryGameOverCinematic() {
    lastCinematic = "CemeteryGameOver";
    StopRecordRun();
    if (MyController* body = Body()) body->BlockPlayer();
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();
    StartCoroutine("CemeteryGameOverCinematicRoutine", CemeteryGameOverCinematicRoutine());
}

// Fades to black, sets the classroom stage while nothing can be seen, then fades in on clips that
// are already running and ends at the game-over screen. Moves of the nun, the door or the camera
// belong between the two fades.
Routine CinematicsManager::GameOverCinematicRoutine() {
    isShowingCinematic = true;
    GameUIController::SetShown(blackScreen, true);
    HideCenterPoint(true);
    for (Ref<GameObject>& decal : gameoverDecals)
        if (decal) decal->SetActive(true);
    Image* black = ImageOf(blackScreen.get());
    // Starts clear, so the fade runs its full way from the game's view. Without an image both
    // fades are skipped and the change is a straight cut.
    SetAlpha(black, 0.0f);
    if (black) co_await Tweens::DOFade(black, 1.0f, kFadeToBlack);

    StopMusicAndStingers();
    AmbienceDown();
    if (GameUIController* ui = Ui()) ui->SetBloodInCamera(true);
    co_await WaitForSeconds(2.0f);

    if (PlayerController* child = Child()) child->dead = false;
    if (cartel) cartel->transform().SetEulerAngles(Vector3::zero());
    ZombieBehaviour* nun = NunsManager::MainNun();
    OpenCloseBehaviour* laundry = nun ? nun->laundrydoor.get() : nullptr;
    // A door in any state but OPENED, one caught halfway included, is marked CLOSED first, so the
    // touch starts from a known state.
    if (laundry && laundry->state != OpenCloseBehaviour::openState::OPENED) {
        laundry->state = OpenCloseBehaviour::openState::CLOSED;
        laundry->Touched(true, false, nullptr);
    }
    // Only the weapon's graphic is hidden; currentWeapon itself stays as it is.
    if (nun && nun->currentWeapon && nun->currentWeapon->isWeapon && nun->currentWeapon->graphic)
        nun->currentWeapon->graphic->SetActive(false);
    ShowCinematicCamera(1.0f, kGameOverFarClip);
    PlaceNunForGameOver(nunPositionInGameOver01.get());
    float nunClip = 0.0f;
    if (nun) {
        if (nun->nunModel) {
            // Only the height is replaced; the figure keeps its local x and z.
            Vector3 local = nun->nunModel->transform().localPosition;
            local.y = kNunModelGameOver01;
            nun->nunModel->transform().localPosition = local;
        }
        if (nun->anim) {
            nun->anim->Play("final1");
            nunClip = ClipLength(nun->anim.get(), "final1");
        }
    }
    if (gameOver1AnimationObject) gameOver1AnimationObject->SetActive(true);
    if (cam && gameover1AnimationParent) {
        // The camera hangs from the animated parent at no offset, with a fixed turn, so the
        // parent's movement is what moves the view.
        cam->transform().SetParent(&gameover1AnimationParent->transform(), false);
        cam->transform().localPosition = Vector3::zero();
        cam->transform().SetLocalEulerAngles(Vector3(-90, -180, 0));
    }
    if (gameOver1Anim) gameOver1Anim->Play();
    if (black) co_await Tweens::DOFade(black, 0.0f, kClassroomFadeIn);

    GameUIController::SetShown(blackScreen, false);
    // The clip has already run through the fade-in. For a 10 s clip the 2.5 s fade and the 7.5 s
    // waited here add up to the whole clip; a clip of 2.5 s or less adds no wait.
    if (nunClip > kClipTail) co_await WaitForSeconds(nunClip - kClipTail);

    if (laundry) laundry->Touched(true, false, nullptr);
    if (GameUIController* ui = Ui()) ui->ShowGameOver();
    co_await WaitForSeconds(1.0f);
}

// Follows the same pattern as the classroom game over, but the nun gets her shovel and the camera
// plays a clip of its own instead of riding an animated parent.
Routine CinematicsManager::CemeteryGameOverCinematicRoutine() {
    isShowingCinematic = true;
    GameUIController::SetShown(blackScreen, true);
    HideCenterPoint(true);
    Image* black = ImageOf(blackScreen.get());
    SetAlpha(black, 0.0f);
    if (black) co_await Tweens::DOFade(black, 1.0f, kFadeToBlack);

    StopMusicAndStingers();
    AmbienceDown();
    co_await WaitForSeconds(3.0f);

    if (PlayerController* child = Child()) child->dead = false;
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (nun) {
        if (nun->currentWeapon && nun->currentWeapon->graphic) nun->currentWeapon->graphic->SetActive(false);
        if (nun->shovel) nun->shovel->SetActive(true);
    }
    ShowCinematicCamera(1.0f, kGameOverFarClip);
    PlaceNunForGameOver(nunPositionInGameOver02.get());
    float nunClip = 0.0f;
    if (nun && nun->anim) {
        nun->anim->Play("cemetery_gameover");
        nunClip = ClipLength(nun->anim.get(), "cemetery_gameover");
    }
    // The two lists swap the cemetery's objects while the screen is black, so the change is not
    // seen.
    for (Ref<GameObject>& o : disableObjectsForCemeteryGameover)
        if (o) o->SetActive(false);
    for (Ref<GameObject>& o : enableObjectsForCemeteryGameover)
        if (o) o->SetActive(true);
    if (tumbaCemeteryForGameOver) tumbaCemeteryForGameOver->SetActive(true);
    if (Animation* clips = CameraClips()) clips->Play("cemetery_gameover_anim");
    if (black) co_await Tweens::DOFade(black, 0.0f, kCemeteryFadeIn);

    GameUIController::SetShown(blackScreen, false);
    // The fade-in here is only 0.5 s, so with a 10 s clip the wait ends at 8 s and the game-over
    // screen comes with 2 s of the clip still to run.
    if (nunClip > kClipTail) co_await WaitForSeconds(nunClip - kClipTail);

    if (GameUIController* ui = Ui()) ui->ShowGameOver();
    co_await WaitForSeconds(1.0f);
}

// ---- the main-door escape ---------------------------------------------------------------------------

void CinematicsManager::PrepareExitSchoolCinematic() {
    lastCinematic = "ExitSchool";
    if (breathingSound) {
        breathingSound->SetEnabled(true);
        breathingSound->OnEnterZone();
    }
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    // Without analytics the kind of escape is written straight to escapeType, so it is recorded
    // either way.
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnCompleteGame(day, AchievementType::ESCAPE_MAINDOOR);
    else VariablesGlobales::escapeType = static_cast<int>(EscapeOption::MAINDOOR);
    isShowingCinematic = true;
    Show(&GameUIController::boots_countdown, false);
    HideCenterPoint(true);

    if (MyController* body = Body()) {
        body->BlockPlayer();
        // The held item is gone with the run, not dropped.
        if (body->hasObjectOnHand) {
            body->hasObjectOnHand = false;
            if (body->objectOnHand) body->objectOnHand->gameObject()->SetActive(false);
            body->objectOnHand = nullptr;
        }
    }
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();

    AmbienceDown();
    // The old music is stopped before the door sound and the finish music are started.
    StopMusicAndStingers();
    // The delayed sound and the end of the glide come later, when the manager may be gone; each
    // callback tests this Ref first.
    Ref<CinematicsManager> self = this;
    Invoke("ExteriorAmbient", 0.5f, [self] {
        if (self) PlaySound(self->exteriorAmbient, 0.4f);
    });
    PlaySound(finalDoor1, 0.7f);
    PlaySound(finishMusic, 0.5f);

    // Comes up at depth -1 while the game camera is still on for the glide;
    // StartExitSchoolCinematic raises it to 1.
    ShowCinematicCamera(-1.0f, 0.0f);
    if (cam) {
        cam->transform().SetParent(nullptr, false);
        cam->transform().SetPosition(exitSchoolCameraPosition);
        cam->transform().SetEulerAngles(exitSchoolCameraRotation);
    }
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->StopAllAnimations();
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;

    if (Transform* root = CameraRoot()) {
        root->SetParent(nullptr, true);
        Tweens::DOMove(root, exitSchoolCameraPosition, kExitGlide);
        // The move and the turn both last kExitGlide, so the end of the turn stands for the end of
        // both and starts the next half once.
        Tweens::DORotate(root, exitSchoolCameraRotation, kExitGlide)->OnComplete([self] {
            if (self) self->StartExitSchoolCinematic();
        });
    } else {
        // With no camera root there is nothing to glide, and no tween to call back, so the second
        // half starts here.
        StartExitSchoolCinematic();
    }
    RenderSettings::fog = false;
}

void CinematicsManager::StartExitSchoolCinematic() {
    if (cam) cam->depth = 1.0f;
    GameCameraOn(false);
    Animation* clips = CameraClips();
    if (clips) clips->Play("complete_game_01");
    const float length = ClipLength(clips, "complete_game_01");
    Ref<CinematicsManager> self = this;
    // The finish comes 1 s before the clip ends: a 6 s clip gives a delay of 5 s. A missing clip
    // or one under 1 s gives 0, not a negative delay.
    Invoke("ShowFinish", std::max(0.0f, length - 1.0f), [self] {
        if (self) self->ShowFinish();
    });
}

void CinematicsManager::ShowFinish() {
    CheckRecordForSend();
    // The escape screen pays the escape.
    if (GameUIController* ui = Ui()) ui->ShowGameCompletePanel();
}

// ---- the bunker opening after an escape ---------------------------------------------------------------

void CinematicsManager::StartOpeningBunkerCinematic() {
    lastCinematic = "OpeningBunker";
    StartCoroutine("StartOpeningBunkerCinematicRoutine", StartOpeningBunkerCinematicRoutine());
}

// Plays the bunker's opening, then fades the escape screen in over its end and shows the finishing
// text.
Routine CinematicsManager::StartOpeningBunkerCinematicRoutine() {
    isShowingCinematic = true;
    ShowCinematicCamera(1.0f, 0.0f);
    if (cam) cam->transform().SetParent(nullptr, true);
    // The finish music may still be playing from the escape; only voices of that group are turned
    // down, so other sounds keep their volume.
    if (SoundManager* sound = SoundManager::Instance(); sound && !finishMusic.empty())
        for (PlayingSound& voice : sound->PlayingVoices())
            if (SoundLibrary::SameName(voice.group(), finishMusic)) voice.SetVolume(0.2f);
    GameCameraOn(false);
    Animation* clips = CameraClips();
    if (clips) clips->Play("bunker_opening");
    // The bunker's countdown runs out and it opens.
    if (MuseumBehaviour* museum = MuseumBehaviour::instance) museum->StartCountdown();
    const float length = ClipLength(clips, "bunker_opening");
    // With a 10 s clip the fade starts at 9 s and ends at 11 s, so it covers the clip's last
    // second; the text follows 1 s later.
    if (length > 1.0f) co_await WaitForSeconds(length - 1.0f);

    if (Image* screen = EscapeScreen()) co_await Tweens::DOFade(screen, 1.0f, kEscapeFade);
    co_await WaitForSeconds(1.0f);

    if (GameUIController* ui = Ui()) ui->ShowFinishText();
    isShowingCinematic = false;
}

// ---- the balloon --------------------------------------------------------------------------------------

void CinematicsManager::BlockPlayerBeforeStartBalloonCinematic() {
    lastCinematic = "BoardBalloon";
    StopChildRoutines();
    isShowingCinematic = true;
    if (Transform* root = CameraRoot(); root && camPositionBalloonCinematic)
        Tweens::DOMove(root, camPositionBalloonCinematic->transform().position(), 1.0f);
    if (MyController* body = Body()) {
        body->BlockPlayer();
        // The controller is switched off as well as the player being blocked; this method does not
        // turn it back on.
        if (body->controller) body->controller->SetEnabled(false);
        if (body->hasObjectOnHand && body->objectOnHand) body->objectOnHand->OnDestroyItem();
    }
}

void CinematicsManager::StartBalloonCinematic(Animation* balloonAnim) {
    lastCinematic = "Balloon";
    const int day = ProgressManager::instance ? ProgressManager::instance->day : 1;
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnCompleteGame(day, AchievementType::ESCAPE_RESCUE);
    else VariablesGlobales::escapeType = static_cast<int>(EscapeOption::RESCUE);
    // The chapter is saved before the scene starts, so the save does not depend on the scene
    // playing to its end.
    if (TvBehaviour* tv = TvBehaviour::instance) tv->lastChapter.SaveChapter();
    StartCoroutine("StartBalloonCinematicRoutine", StartBalloonCinematicRoutine(balloonAnim));
}

// Takes the balloon's animation as a Ref, because the routine goes on using it after the caller
// has returned.
Routine CinematicsManager::StartBalloonCinematicRoutine(Ref<Animation> balloonAnim) {
    Show(&GameUIController::boots_countdown, false);
    RenderSettings::fogEndDistance = kBalloonFog;
    TakeOffMask();
    isShowingCinematic = true;
    HideCenterPoint(true);
    FreezeBody(Body());
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->BlockNun();
    StopMusicAndStingers();
    PlaySound(finishBalloonMusic, 0.5f);

    // The camera's whole object goes off here, with everything on it, where GameCameraOn would
    // disable only the camera.
    if (gameCam) gameCam->gameObject()->SetActive(false);
    // Passing the camera's own depth back leaves it unchanged.
    ShowCinematicCamera(cam ? cam->depth : 1.0f, 0.0f);
    // Hung at no offset and no turn from the parent, the camera follows wherever that is carried.
    if (cam && finalCinematicCamParent) {
        cam->transform().SetParent(&finalCinematicCamParent->transform(), false);
        cam->transform().localPosition = Vector3::zero();
        cam->transform().SetLocalEulerAngles(Vector3::zero());
    }
    if (balloonAnim) {
        balloonAnim->Play("final_cinematic_OK");
        // Waits for the whole clip before the panel comes; without a balloon the panel comes at
        // once.
        co_await WaitForSeconds(ClipLength(balloonAnim.get(), "final_cinematic_OK"));
    }

    if (GameUIController* ui = Ui()) ui->ShowGameCompletePanel();
    CheckRecordForSend();
    if (Image* screen = EscapeScreen()) co_await Tweens::DOFade(screen, 1.0f, kEscapeFade);
    isShowingCinematic = false;
}

// ---- the security camera, the crafter and dream mode ----------------------------------------------------

void CinematicsManager::ShowSecurityCamera(Transform& point) {
    lastCinematic = "SecurityCamera";
    // The point's position and direction are copied into the routine, so it does not depend on the
    // Transform lasting through the waits.
    StartCoroutine("ShowSecurityCameraRoutine", ShowSecurityCameraRoutine(point.position(), point.forward()));
}

// Leaves the view on the security camera for kSecurityCameraHold plus 2.5 s, with the child frozen
// and his own camera off, then brings the game-over screen.
Routine CinematicsManager::ShowSecurityCameraRoutine(Vector3 position, Vector3 forward) {
    StopChildRoutines();
    Show(&GameUIController::boots_countdown, false);
    if (gameCam) gameCam->gameObject()->SetActive(false);
    ShowCinematicCamera(cam ? cam->depth : 1.0f, 0.0f);
    isShowingCinematic = true;
    if (cam) {
        cam->transform().SetParent(nullptr, false);
        cam->transform().SetPosition(position);
        cam->transform().SetRotation(Quaternion::LookRotation(forward));
    }
    TakeOffMask();
    HideCenterPoint(true);
    FreezeBody(Body());
    co_await WaitForSeconds(kSecurityCameraHold);

    // The black screen is not shown here: its fade is a pause on the camera's view.
    if (Image* black = ImageOf(blackScreen.get())) co_await Tweens::DOFade(black, 0.0f, kBlackPause);
    else co_await WaitForSeconds(kBlackPause);

    GameUIController::SetShown(blackScreen, false);
    if (GameUIController* ui = Ui()) ui->ShowGameOver();
    co_await WaitForSeconds(1.0f);
    isShowingCinematic = false;
}

void CinematicsManager::ShowCrafterCinematic(Transform& camPoint) {
    lastCinematic = "Crafter";
    StartCoroutine("CrafterCinematicRoutine", CrafterCinematicRoutine(camPoint.position(), camPoint.forward()));
}

// Uses the child's own camera: the camera root is moved to the crafter's point for kCrafterHold
// seconds and control is then given back. Whatever is switched off before the wait has to be
// switched on again after it.
Routine CinematicsManager::CrafterCinematicRoutine(Vector3 position, Vector3 forward) {
    isShowingCinematic = true;
    if (Transform* root = CameraRoot()) {
        root->SetPosition(position);
        root->SetRotation(Quaternion::LookRotation(forward));
    }
    MyController* body = Body();
    if (body) {
        body->blocked = true;
        body->canCheckAction = false;
        if (body->movement) body->movement->SetEnabled(false);
    }
    Show(&GameUIController::standupButton, false);
    HideCenterPoint(true);
    Show(&GameUIController::joystickUI, false);
    Show(&GameUIController::hintsButtonParent, false);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (look) look->canLook = false;
    co_await WaitForSeconds(kCrafterHold);

    // Cleared before movement is enabled, because the player's movement puts the camera holder at
    // the eyes only while the flag is clear.
    isShowingCinematic = false;
    // Fetched again, since the body may have changed or gone during the hold.
    body = Body();
    if (body && body->movement) body->movement->SetEnabled(true);
    Show(&GameUIController::standupButton, true);
    // The joystick was hidden without asking, but returns only if the UI is set to use one.
    if (GameUIController* ui = Ui(); ui && ui->useJoystick) GameUIController::SetShown(ui->joystickUI, true);
    HideCenterPoint(false);
    Show(&GameUIController::hintsButtonParent, true);
    if (look) look->canLook = true;
    if (body) {
        body->canCheckAction = true;
        body->blocked = false;
    }
    // The camera root is not moved back: with the flag clear, the player's movement puts its holder at
    // the eyes, and the root hangs from the holder at no offset.
    PlayerController* child = Child();
    // Zeroed only while the root still hangs from the child's holder; under another parent, or
    // none, a zero offset would put the view somewhere else.
    if (Transform* root = CameraRoot(); root && child && child->cam && root->parent() == &child->cam->transform())
        root->localPosition = Vector3::zero();
}

void CinematicsManager::LostDreamMode() {
    lastCinematic = "LostDreamMode";
    StartCoroutine("LostDreamModeRoutine", LostDreamModeRoutine());
}

// Ends a lost dream run without a cinematic camera: the child is frozen, the black screen clears
// from its present alpha over 2.5 s, and the game-over screen follows. Without an image the same
// time is simply waited.
Routine CinematicsManager::LostDreamModeRoutine() {
    StopChildRoutines();
    HideCenterPoint(true);
    FreezeBody(Body());
    GameUIController::SetShown(blackScreen, true);
    if (Image* black = ImageOf(blackScreen.get())) co_await Tweens::DOFade(black, 0.0f, kBlackPause);
    else co_await WaitForSeconds(kBlackPause);

    GameUIController::SetShown(blackScreen, false);
    if (GameUIController* ui = Ui()) ui->ShowGameOver();
    co_await WaitForSeconds(1.0f);
}

void CinematicsManager::DreamModeCompleted() {
    lastCinematic = "DreamModeComplete";
    StartCoroutine("DreamModeCompleteRoutine", DreamModeCompleteRoutine());
}

// The panel comes at once, with no fade or clip before it.
Routine CinematicsManager::DreamModeCompleteRoutine() {
    Show(&GameUIController::boots_countdown, false);
    StopChildRoutines();
    HideCenterPoint(true);
    FreezeBody(Body());
    if (GameUIController* ui = Ui()) ui->ShowDreamCompletePanel();
    // This co_await is what makes the function a coroutine, as its Routine return type needs;
    // nothing runs after it.
    co_await NextFrame();
}
