/*
 * Runs the pause panel of the game scene: stopping and resuming the game, keeping what was set on
 * the panel, and asking before a return to the menu. Pausing halts the record timer, the music,
 * scaled time and the sound listener together, and continuing releases the same four, so a new
 * thing to halt needs both halves. The stick's slider value is remembered on pausing and compared
 * on continuing. Leaving for the menu goes through a question window and does not pass through the
 * continue step.
 */
#include "screens/PauseController.h"

#include <string>

#include "foundation/MusicManager.h"
#include "foundation/ProgressManager.h"
#include "foundation/TransitionManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/MaskPowerBehaviour.h"
#include "progress/ServerManager.h"
#include "meta/RankingManager.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/GameUIController.h"
#include "screens/Joystick.h"
#include "services/AnalyticsController.h"

namespace {
constexpr int kGameScene = 5;

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
}

void Screen(const char* screenClass) {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Play", screenClass);
}

void SetListenerPaused(bool paused) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetListenerPaused(paused);
}
}  // namespace

void PauseController::Awake() { instance = this; }

void PauseController::OnDestroy() {
    // The slot is emptied only while it still points here, so a controller that has since taken it
    // over is left in place.
    if (instance == this) instance = nullptr;
}

void PauseController::Start() {
    for (const Ref<CustomSlider>& slider : {musicSlider, soundSlider, joystickSlider})
        if (slider) slider->Initialize();
    ToggleAdsState();
    UpdatePlayerID();
}

void PauseController::OnPaused() {
    Screen("Pause");
    // Read before the panel opens, so that OnContinue can tell whether the player moved the
    // slider.
    if (joystickSlider) lastJoystickValue = joystickSlider->value();
    PlayButtonSound();
    // The record timer holds with the game.
    if (RankingManager::instance) RankingManager::instance->OnPauseTimer();
    paused = true;
    if (panel) panel->SetActive(true);
    if (MusicManager::instance) MusicManager::instance->OnPaused();
    Time::SetTimeScale(0);
    SetListenerPaused(true);
}

void PauseController::OnContinue() {
    Screen("Playing");
    PlayButtonSound();
    if (GameUIController* ui = GameUIController::instance; ui && ui->j) ui->j->Reset();
    if (RankingManager::instance) RankingManager::instance->OnResumeTimer();
    paused = false;
    if (panel) panel->SetActive(false);
    if (MusicManager::instance) MusicManager::instance->OnContinue();
    Time::SetTimeScale(1);
    SetListenerPaused(false);
    // The interface's opacity, set on this panel, is kept for the next level.
    if (GameUIController* ui = GameUIController::instance; ui && ui->opacitySlider)
        PlayerPrefs::SetFloat(GameUIController::kOpacityKey, ui->opacitySlider->value());
    for (const Ref<CustomSlider>& slider : {musicSlider, soundSlider, joystickSlider})
        if (slider) slider->OnSaveChanges();
    // Exact comparison is enough, since both numbers are read from the same slider: 0.5 then 0.5
    // skips the work, 0.5 then 0.7 does it.
    if (joystickSlider && joystickSlider->value() != lastJoystickValue) {
        Log::Debug("PauseController", "the stick changed size: the mask's jump arc starts from its new place");
        if (MaskPowerBehaviour* power = MaskPowerBehaviour::instance) power->RecalculateRefPosition();
    }
}

// Pauses when the application goes to the background. Coming back resumes nothing; the player
// continues from the panel. Other scenes, a running transition and a run already lost or completed
// are left alone, so the panel does not open over them.
void PauseController::OnApplicationPause(bool pausing) {
    if (!pausing) return;
    Engine* engine = Engine::Instance();
    Scene* active = engine ? engine->scenes().GetActiveScene() : nullptr;
    if (!active || active->buildIndex() != kGameScene) return;
    if (TransitionManager::instance && TransitionManager::instance->loading) return;
    if (GameUIController* ui = GameUIController::instance; ui && (ui->gameOver || ui->completed)) return;
    OnPaused();
}

// Brings the box in line with adsEnabled; the flag itself is only read here.
void PauseController::ToggleAdsState() {
    if (!adsCheckbox) return;
    VariablesGlobales::adsEnabled ? adsCheckbox->OnSelect() : adsCheckbox->OnDeselect();
}

void PauseController::UpdatePlayerID() {
    if (!playerIdText) return;
    // -1 stands for no id, and a missing ServerManager counts the same; the label then shows a
    // dash.
    int id = ServerManager::instance ? ServerManager::instance->playerID : -1;
    playerIdText->text = id == -1 ? std::string("-") : std::to_string(id);
}

void PauseController::BackToMenu() {
    if (RankingManager::instance) RankingManager::instance->OnForceStopRecordMode();
    if (AnalyticsController::instance && ProgressManager::instance)
        AnalyticsController::instance->OnGameClose(ProgressManager::instance->day);
    // The scene is not left yet: AcceptBackToMenu does that, while DeclineBackToMenu only closes
    // this window, with the game still stopped behind it.
    if (closeQuestionWindow) closeQuestionWindow->SetActive(true);
}

void PauseController::AcceptBackToMenu() {
    PlayButtonSound();
    // The panel is still open: time and sound run again before the scene goes.
    Time::SetTimeScale(1);
    // Time scale and listener are global, so a stopped value would carry over into the menu.
    SetListenerPaused(false);
    if (GameUIController::instance) GameUIController::instance->OnClickMenu();
}

void PauseController::DeclineBackToMenu() {
    PlayButtonSound();
    if (closeQuestionWindow) closeQuestionWindow->SetActive(false);
}
