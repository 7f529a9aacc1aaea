#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Companion of an advert box: the text that says adverts are on, and the one that says they are off.
class CustomCheckBoxUnlockConfiguration : public Behaviour {
public:
    Ref<GameObject> adsEnabledText, adsDisabledText;

    void OnEnableAds(bool enabled) {
        if (adsEnabledText) adsEnabledText->SetActive(enabled);
        if (adsDisabledText) adsDisabledText->SetActive(!enabled);
    }
};
