/*
 * Asks for consent and keeps the answer. Start opens the window while no answer is stored; both
 * buttons end in Answer, which closes it, stores the choice and passes it on.
 */
#include "services/GDPRWindowController.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsController.h"
#include "services/MediationManager.h"

// Tests for the key, not its value: a refusal is stored as 0 and counts as an answer too.
bool GDPRWindowController::Answered() { return PlayerPrefs::HasKey(pprefsKey); }

void GDPRWindowController::Start() {
    isNewUser = !Answered();
    if (isNewUser) ShowWindow();
}

void GDPRWindowController::ShowWindow() {
    if (window) window->SetActive(true);
}

void GDPRWindowController::HideWindow() {
    if (window) window->SetActive(false);
}

void GDPRWindowController::OnAccept() { Answer(true); }

void GDPRWindowController::OnDecline() { Answer(false); }

void GDPRWindowController::Answer(bool accepted) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    HideWindow();
    PlayerPrefs::SetInt(pprefsKey, accepted ? 1 : 0);
    if (MediationManager* mediation = MediationManager::instance) mediation->SetUserConsent(accepted);
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnFinishGDPR(accepted ? 1 : 0);
    isNewUser = false;
}
