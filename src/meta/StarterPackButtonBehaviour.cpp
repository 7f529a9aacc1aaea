#include "meta/StarterPackButtonBehaviour.h"

#include "meta/StarterPackManager.h"
#include "platform/core/GameObject.h"

void StarterPackButtonBehaviour::EnableButton() { gameObject()->SetActive(true); }

void StarterPackButtonBehaviour::DisableButton() { gameObject()->SetActive(false); }

void StarterPackButtonBehaviour::OnClickButton() {
    if (StarterPackManager* pack = StarterPackManager::instance) pack->OpenWindow();
}
