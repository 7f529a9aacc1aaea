#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

// The starter-pack button in the shop's coin tab: shown while the offer is on; opens its window.
class StarterPackButtonBehaviour : public Behaviour {
public:
    Ref<Text> timerLabel;

    void EnableButton();
    void DisableButton();
    void OnClickButton();

    // Every frame while shown: the time the offer has left, or the button goes.
    void Update() override;
};
