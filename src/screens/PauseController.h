#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "screens/CustomSlider.h"

class CustomCheckBoxBehaviour;
class Text;

// The game scene's pause panel: it stops the game (time, sound, the paused music mix), offers the
// volume, stick-size, look-sensitivity and interface-opacity sliders, the advert box and the player's
// server id, and leads back to the main menu through a yes/no question. It opens from the
// interface's pause button, when the application goes to the background during play, and when an
// interstitial advert opens.
class PauseController : public Behaviour {
public:
    static inline InstanceSlot<PauseController> instance;

    bool paused = false;
    Ref<GameObject> panel, closeQuestionWindow;
    Ref<CustomSlider> musicSlider, soundSlider, joystickSlider;  // soundSlider: 0..1, read by zone ambiences
    Ref<CustomCheckBoxBehaviour> adsCheckbox;
    Ref<Text> playerIdText;
    float lastJoystickValue = 0;

    void OnPaused();
    void OnContinue();
    void ToggleAdsState();
    void UpdatePlayerID();
    void BackToMenu();
    void AcceptBackToMenu();
    void DeclineBackToMenu();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The application went to the background (or came back).
    void OnApplicationPause(bool pausing) override;
};
