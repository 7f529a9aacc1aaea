#include "screens/CinematicsManager.h"

#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "chapters/MuseumBehaviour.h"
#include "foundation/ProgressManager.h"
#include "meta/RankingManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/GameUIController.h"
#include "screens/TutorialController.h"
#include "services/AdsManager.h"

void CinematicsManager::Awake() {
    instance = this;
    // The advert pacing holds its forced adverts while a cut-scene holds the player.
    AdsManager::level.cinematicPlaying = [self = Ref<CinematicsManager>(this)] { return self && self->isShowingCinematic; };
}

void CinematicsManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    AdsManager::level.cinematicPlaying = nullptr;
}

void CinematicsManager::StartNewDayCinematic() {
    lastCinematic = "NewDay";
    PlayersManager* players = PlayersManager::instance;
    if (PlayerController* child = players ? players->GetChild() : nullptr) {
        // The camera root, left where the child fell, goes back to the child's eyes and follows it again.
        if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance; look && child->cam) {
            look->transform().SetParent(&child->cam->transform(), false);
            look->transform().localPosition = Vector3::zero();
        }
        child->OnFinishStartCinematic();
    }
    // A record run is timed from the moment the child first has control.
    ProgressManager* progress = ProgressManager::instance;
    if (progress && progress->day == 1 && !DreamModeManager::IsOn() && RankingManager::instance)
        RankingManager::instance->StartRecordMode();
    // The nuns wait out of the level from the fall of the night until the child has control again.
    if (!DreamModeManager::IsOn()) NunsManager::ResetNuns();
    if (TutorialController* tutorial = TutorialController::instance) tutorial->CanStartTutorial();
}

void CinematicsManager::StartGameOverCinematic() { GameOverCinematic("GameOver"); }
void CinematicsManager::StartCemeteryGameOverCinematic() { GameOverCinematic("CemeteryGameOver"); }

void CinematicsManager::GameOverCinematic(const std::string& name) {
    lastCinematic = name;
    isShowingCinematic = true;
    if (RankingManager::instance) RankingManager::instance->OnGameOver();
    if (GameUIController* ui = GameUIController::instance) ui->SetBloodInCamera(true);
    Invoke("ShowGameOver", kGameOverSeconds, [self = Ref<CinematicsManager>(this)] {
        if (!self) return;
        self->isShowingCinematic = false;
        if (GameUIController* ui = GameUIController::instance) ui->ShowGameOver();
    });
}

void CinematicsManager::StartOpeningBunkerCinematic() {
    lastCinematic = "OpeningBunker";
    isShowingCinematic = true;
    Invoke("OpeningBunker", kBunkerSeconds, [self = Ref<CinematicsManager>(this)] {
        if (!self) return;
        if (MuseumBehaviour* museum = MuseumBehaviour::instance) museum->turnedOnLights = 1;
        self->isShowingCinematic = false;
        GameUIController* ui = GameUIController::instance;
        if (!ui) return;
        Image* screen = ui->gamecompletePanel ? ui->gamecompletePanel->GetComponent<Image>() : nullptr;
        if (screen) Tweens::DOFade(screen, 1.0f, 1.0f);
        ui->ShowFinishText();
    });
}

void CinematicsManager::ShowFinish() {
    if (GameUIController* ui = GameUIController::instance) ui->ShowGameCompletePanel();
}
