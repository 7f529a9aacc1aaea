#include "screens/DesktopControls.h"

#include "foundation/Input.h"
#include "platform/input/SdlInputEvents.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "player/MyController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/TutorialController.h"
#include "screens/Joystick.h"

const std::vector<DesktopControls::Binding>& DesktopControls::Bindings() {
    using UI = GameUIController;
    static const std::vector<Binding> table = {
        {KeyCode::E, &UI::actionButton, "action"},
        {KeyCode::Q, &UI::releaseButton, "release the held item"},
        {KeyCode::C, &UI::standupButton, "stand up or crawl"},
        {KeyCode::LeftControl, &UI::standupButton, "stand up or crawl"},
        {KeyCode::R, &UI::activateMaskPower, "switch the mask's power on or off"},
        {KeyCode::Space, &UI::useMaskPowerButton, "jump with the mask's power"},
        {KeyCode::Z, &UI::shootButton, "shoot gum"},
        {KeyCode::H, &UI::startBootsButton, "put the boots on"},
        {KeyCode::K, &UI::rechargeGunButton, "recharge the held tool"},
        {KeyCode::F, &UI::fastHiddingUI, "hide or come out"},
        {KeyCode::Tab, &UI::shopButton, "shop"},
        {KeyCode::Escape, &UI::pauseButton, "pause"},
        {KeyCode::X, &UI::useExtintorButton, "spray the extinguisher"},
        {KeyCode::V, &UI::useFireGunButton, "fire the flame gun"},
        {KeyCode::G, &UI::startDollButton, "drive the explosive doll"},
        {KeyCode::B, &UI::explodeButton, "set the doll off"},
    };
    return table;
}

// A key presses a button only where a touch could: while it is shown and no window or panel over it
// (the shop, the pause panel, the new day's black) takes the touches meant for it.
void DesktopControls::Press(Ref<GameObject> GameUIController::*widget) {
    GameUIController* ui = GameUIController::instance;
    EventSystem* events = EventSystem::current();
    if (!ui || !GameUIController::Shown(ui->*widget) || (events && !events->Reaches(*(ui->*widget)))) return;
    if (auto* button = (ui->*widget)->GetComponent<Button>()) button->Click();
}

// Every frame.
void DesktopControls::Update() {
    for (const Binding& b : Bindings())
        if (Input::GetKeyDown(b.key)) Press(b.widget);
    if (Input::GetMouseButtonDown(MouseButton::Left)) Press(&GameUIController::actionButton);
    FollowStick();

    // The pointer is free while time stands still (the shop and the pause panel are clicked with it).
    MyController* body = PlayersManager::Current();
    bool playing = body && !body->blocked && Time::timeScale() > 0;
    if (relativeMouse && playing != holding_) SdlInputEvents::SetRelativeMouseMode(playing);
    holding_ = playing;
    if (!playing) return;
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        float dx = Input::GetAxis("Mouse X") / Input::kMouseAxisPerPixel;
        float dy = Input::GetAxis("Mouse Y") / Input::kMouseAxisPerPixel;
        if (dx != 0 || dy != 0) {
            look->DoOrbit(dx, dy, true);
            // The mouse is the desktop's look drag, and the keys its stick, for the tutorial's steps.
            if (TutorialController* tutorial = TutorialController::instance) tutorial->OnCameraControlFinished();
        }
    }
    if (TutorialController* tutorial = TutorialController::instance)
        for (KeyCode k : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D})
            if (Input::GetKeyDown(k)) tutorial->OnMoveControlFinished();
}

// A finger that holds the on-screen stick off its centre walks the child, as on a touch screen; while the
// stick rests, the keys do.
void DesktopControls::FollowStick() {
    GameUIController* ui = GameUIController::instance;
    PlayerMovement* movement = PlayerMovement::instance;
    if (!ui || !ui->j || !ui->j->knob || !movement) return;
    movement->testMobileMode = ui->j->knob->transform().localPosition != Vector3::zero();
}

void DesktopControls::OnDisable() {
    if (relativeMouse && holding_) SdlInputEvents::SetRelativeMouseMode(false);
    holding_ = false;
}
