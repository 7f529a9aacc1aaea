#include "screens/GameUIController.h"

#include <typeinfo>

#include "foundation/GameManager.h"
#include "foundation/MusicManager.h"
#include "foundation/ProgressManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TutorialController.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/ui/Text.h"

bool GameUIController::lastRunGameOver = false;
const bool GameUIController::runStateReset = StaticState::Register([] { lastRunGameOver = false; });

void GameUIController::Awake() {
    instance = this;
    lastRunGameOver = false;
}

void GameUIController::OnDestroy() {
    // Non-null exactly while the game scene is loaded.
    if (instance == this) {
        instance = nullptr;
        lastRunGameOver = gameOver;
    }
}

bool GameUIController::RunIsGameOver() {
    if (GameUIController* ui = instance) return ui->gameOver;
    return lastRunGameOver;
}

void GameUIController::ShowNewDayPanel() {
    ProgressManager* progress = ProgressManager::instance;
    if (!progress) return;
    if (progress->day < totalDaysAvailable) {
        ++progress->day;
        Log::Debug("GameUIController", "new day " + std::to_string(progress->day));
    } else {
        gameOver = true;
        Log::Debug("GameUIController", "game over");
    }
}

void GameUIController::OnResetGame() {
    ++resets;
    if (MyController* body = PlayersManager::Current()) body->LeaveHide();
    ProgressManager* progress = ProgressManager::instance;
    if (progress && progress->day == totalDaysAvailable) extraLifeOffered = true;
    else ShowNewDayPanel();
}

void GameUIController::UpdateCoins(int coins) {
    if (coinsInGameLabel) coinsInGameLabel->text = std::to_string(coins);
}

void GameUIController::SetShown(const Ref<GameObject>& widget, bool shown) {
    if (widget) widget->SetActive(shown);
}

bool GameUIController::Shown(const Ref<GameObject>& widget) { return widget && widget->activeSelf(); }

void GameUIController::CreateWidgets() {
    struct Slot {
        Ref<GameObject>* field;
        const char* name;
    };
    const Slot slots[] = {
        {&interactionEnabledSprite, "interactionEnabledSprite"}, {&actionButton, "actionButton"},
        {&buyCokeButton, "buyCokeButton"}, {&buyBunkerButton, "buyBunkerButton"},
        {&rechargeFoodButton, "rechargeFoodButton"}, {&adForDynamiteButton, "adForDynamiteButton"},
        {&adForOllaButton, "adForOllaButton"}, {&secretButton, "secretButton"}, {&releaseButton, "releaseButton"},
        {&activateMaskPower, "activateMaskPower"}, {&startDollButton, "startDollButton"},
        {&explodeButton, "explodeButton"}, {&shootButton, "shootButton"}, {&rechargeGunButton, "rechargeGunButton"},
        {&startBootsButton, "startBootsButton"}, {&leaveLookingHoleButton, "leaveLookingHoleButton"},
        {&standupButton, "standupButton"}, {&pauseButton, "pauseButton"}, {&shopButton, "shopButton"},
        {&adForTipButton, "adForTipButton"}, {&useExtintorButton, "useExtintorButton"},
        {&useFireGunButton, "useFireGunButton"}, {&buyMaskPieceButton, "buyMaskPieceButton"},
        {&hintsButtonParent, "hintsButtonParent"}, {&fastHiddingUI, "fastHiddingUI"}, {&centerPoint, "centerPoint"},
        {&joystickUI, "joystickUI"}, {&bloodInCamera, "bloodInCamera"},
    };
    for (const Slot& s : slots) {
        GameObject* w = GameObject::Create(s.name);
        w->transform().SetParent(&transform(), false);
        w->AddComponent<Button>();
        w->SetActive(false);
        *s.field = w;
    }
    actionButton->GetComponent<Button>()->onClick.Subscribe([this] { OnClickAction(); });
    releaseButton->GetComponent<Button>()->onClick.Subscribe([this] { OnClickRelease(); });
    standupButton->GetComponent<Button>()->onClick.Subscribe([this] { OnClickStandUp(); });
}

void GameUIController::OnClickAction() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked) return;
    if (TutorialController::IsOn()) TutorialController::instance->OnInteractFinished();
    SetShown(actionButton, false);
    if (TouchableElement* current = body->current.get()) {
        // Only a plain door passes the touch on to the doors linked with it.
        auto* door = dynamic_cast<OpenCloseBehaviour*>(current);
        if (door && typeid(*door) == typeid(OpenCloseBehaviour))
            for (auto& other : door->multipleDoors)
                if (other) other->Touched(true, false, nullptr);
        current->Touched(true, false, nullptr);
    }
    body->canCheckAction = false;
    Ref<MyController> armed = body;
    body->Invoke("CanCheckAction", 0.5f, [armed] {
        if (armed) armed->CanCheckAction();
    });
}

void GameUIController::OnClickRelease() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked) return;
    if (PlayersManager::instance && PlayersManager::instance->isBaby) return;
    if (!body->Holds()) return;
    TakeableObject* item = body->objectOnHand.get();
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        const Transform& view = look->transform();
        Vector3 centre = view.position() + view.forward() * item->size;
        if (!Physics::OverlapSphere(centre, item->size, body->techo, QueryTriggerInteraction::Ignore).empty()) {
            MessagesManager::ShowMessage("drop_item_no_space_message");
            return;
        }
    }
    item->OnReleaseItem();
}

void GameUIController::OnClickStandUp() {
    MyController* body = PlayersManager::Current();
    if (!body || body->blocked || body->jumpActionEnabled) return;
    if (!body->standup && !body->CanStandup()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("hide");
    body->standup = !body->standup;
    body->UpdateStandUp();
    UpdateStandupSprite();
}

void GameUIController::UpdateStandupSprite() {
    MyController* body = PlayersManager::Current();
    standupSprite = !body || body->standup ? "standup" : "crawl";
}

void GameUIController::SetBloodInCamera(bool on) {
    if (!VariablesGlobales::bloodEnabled) return;
    SetShown(bloodInCamera, on);
}

void GameUIController::OnClickMenu() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (MusicManager::instance) MusicManager::instance->OnContinue();
    if (GameManager::instance) GameManager::instance->OnLoadScene(2);
}
