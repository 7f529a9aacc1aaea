#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// The rate-the-game window the in-game interface shows after an escape. "Rate" opens the game's
// store page and marks this kind of escape as rated, so the window does not come back after it;
// "later" only reports. The window and its buttons are drawn by the screens.
class RateGameWindowController : public Behaviour {
public:
    // The key that marks an escape type as rated ("click_rate_0"...).
    static std::string ClickRateKey(int escapeType);

    Ref<GameObject> optionsButtons;
    std::string storePageAddress = "https://cloister.vexmoor.com/store";  // scene data: the game's store page

    void ClickRateGame();
    void ClickRateLater();
    void CloseWindow();

    void OnEnable() override;
};
