/*
 * Runs the name window, from opening it to sending the score. OnEnable prepares the fields,
 * OnAccept stores the name and has RankingManager send, and a failure comes back through
 * OnGetError. Send stays disabled from the press until an error has waited its second or the
 * window is enabled again.
 */
#include "meta/RankingEnterNameWindow.h"

#include "meta/RankingManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "progress/ServerManager.h"

void RankingEnterNameWindow::OnEnable() {
    const bool named = PlayerPrefs::HasKey(ServerManager::rankingNameKey);
    if (nameInput) {
        // A stored name fills the field and locks it, so OnAccept then sends under that same name.
        nameInput->interactable = !named;
        if (named) nameInput->SetText(PlayerPrefs::GetString(ServerManager::rankingNameKey));
    }
    if (errorMessage) errorMessage->SetActive(false);
    if (scoreTxt && RankingManager::instance) scoreTxt->text = RankingManager::instance->GetLastScoreFormatedString();
    if (sendButton) sendButton->interactable = true;
}

void RankingEnterNameWindow::OnAccept() {
    if (!nameInput || nameInput->text().empty()) return;
    if (sendButton) sendButton->interactable = false;
    const std::string name = nameInput->text();
    // Kept before the upload, and kept when it fails.
    PlayerPrefs::SetString(ServerManager::rankingNameKey, name);
    // RankingManager compares this copy with the rows' names to find the player's own, so it has
    // to follow the stored name.
    if (RankingManager* ranking = RankingManager::instance) ranking->rankingName = name;
    if (errorMessage && errorMessage->activeSelf()) errorMessage->SetActive(false);
    if (RankingManager* ranking = RankingManager::instance) ranking->SendScore();
}

void RankingEnterNameWindow::OnCloseWindow() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (RankingManager* ranking = RankingManager::instance) ranking->OnCloseEnterNameWindow();
}

void RankingEnterNameWindow::OnGetError() {
    // A second error restarts the 1 s wait, so no earlier wait can enable the button too soon.
    StopCoroutine("MakeButtonInteractable");
    StartCoroutine("MakeButtonInteractable", MakeButtonInteractable());
    if (errorMessage) errorMessage->SetActive(true);
}

Routine RankingEnterNameWindow::MakeButtonInteractable() {
    co_await WaitForSeconds(1.0f);
    if (sendButton) sendButton->interactable = true;
}

void RankingEnterNameWindow::OnGetServerVersion() {
    if (ServerManager::instance && ServerManager::instance->isLastVersion()) return;
    if (sendButton) sendButton->interactable = false;
    // A wait still pending from OnGetError would otherwise enable send again.
    StopCoroutine("MakeButtonInteractable");
    if (requireLastVersionMessage) requireLastVersionMessage->SetActive(true);
    if (errorMessage) errorMessage->SetActive(false);
}
