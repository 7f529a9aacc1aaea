// The hint button of the in-game interface: every two seconds the hint model's current hint decides whether
// it shows, and whether a click shows the hint or first asks for a rewarded video.
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/GameUIController.h"
#include "screens/TipsManager.h"
#include "services/MediationManager.h"

namespace {
constexpr float kFirstHint = 5.0f;  // s after level start
constexpr float kHintPass = 2.0f;   // s between two evaluations
constexpr const char* kPlacement = "hint";
}  // namespace

Routine GameUIController::TipsBehaviour() {
    co_await WaitForSeconds(kFirstHint);
    for (;;) {
        if (TipsManager* tips = TipsManager::instance) tips->UpdateTip();
        SetUpHintButton();
        co_await WaitForSeconds(kHintPass);
    }
}

void GameUIController::SetUpHintButton() {
    if (!hintsButton) return;
    Button* button = hintsButton->GetComponent<Button>();
    if (button) button->onClick.Clear();
    // The picture is the button's "icon" child.
    Image* icon = nullptr;
    if (Transform* t = hintsButton->transform().Find("icon")) icon = t->gameObject()->GetComponent<Image>();
    TipsManager* tips = TipsManager::instance;
    if (!tips || !tips->lastTip) {
        SetShown(hintsButton, false);
        if (icon) icon->sprite = hintIcon;
        return;
    }
    SetShown(hintsButton, true);
    const bool free = tips->IsUnlocked(*tips->lastTip);
    if (icon) icon->sprite = free ? hintIcon : videoForHintIcon;
    Ref<GameUIController> self = this;
    if (button)
        button->onClick.Subscribe([self, free] {
            if (!self) return;
            if (free) self->OnShowTip();
            else self->OnWatchAdForTip();
        });
}

void GameUIController::OnShowTip() {
    Log::Debug("GameUIController", "Show last/free tip");
    SetShown(hintsButton, false);
    if (TipsManager* tips = TipsManager::instance) tips->ShowLastTip();
}

void GameUIController::OnWatchAdForTip() {
    Log::Debug("GameUIController", "Watch ad for new tip");
    SetShown(hintsButton, false);
    MediationManager* mediation = MediationManager::instance;
    if (!mediation) return;
    mediation->SetRewardHandler(kPlacement, [] {
        if (TipsManager* tips = TipsManager::instance) tips->OnWatchedVideoForTip();
    });
    mediation->ShowRewardedVideo(kPlacement);
}
