/*
 * Runs the window and the badge that shows whether some row is unpaid. Start has the rows load
 * their paid state; UpdateWindow, called a second after Awake and again after each payment
 * attempt, derives the badge from those flags.
 */
#include "meta/SocialNetworksManager.h"

#include "meta/SocialNetworkItemBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"

void SocialNetworksManager::Awake() {
    instance = this;
    Ref<SocialNetworksManager> self = this;
    // Rows begin as not completed, so a badge worked out before Start has initialized them would
    // count paid rows as unpaid.
    Invoke("UpdateWindow", 1.0f, [self] {
        if (self) self->UpdateWindow();
    });
}

void SocialNetworksManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SocialNetworksManager::Start() {
    for (const Ref<SocialNetworkItemBehaviour>& item : items)
        if (item) item->Initialize();
}

void SocialNetworksManager::OpenWindow() {
    if (window) window->SetActive(true);
}

void SocialNetworksManager::CloseWindow() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (window) window->SetActive(false);
}

void SocialNetworksManager::UpdateWindow() {
    bool unpaid = false;
    for (const Ref<SocialNetworkItemBehaviour>& item : items)
        if (item && !item->completed) unpaid = true;
    if (alertIcon) alertIcon->SetActive(unpaid);
}
