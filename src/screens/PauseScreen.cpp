/*
 * Builds the pause canvas and wires it both ways between the pause controller and the interface.
 * Rows, labels and buttons are made first and their pointers stored in PauseController or in the
 * GameUIController passed in; button clicks then reach the controller through a Ref, while the two
 * right-hand sliders call back into the interface. The interface must already have its pause
 * button when Build runs, or that button is not hooked to the panel. The root is activated last,
 * once the fields are filled.
 */
#include "screens/PauseScreen.h"

#include "foundation/MusicSlider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "screens/GameUIController.h"
#include "screens/JoystickSlider.h"
#include "screens/MenuIcons.h"
#include "screens/MenuWidgets.h"
#include "screens/PauseController.h"
#include "screens/ScreenPalette.h"
#include "screens/SoundSlider.h"

namespace {
using P = ScreenPalette;
using W = MenuWidgets;
// Width of a settings column. Build centres the columns 330 / 2 + 40 = 205 units either side of
// the middle, so each covers 40 to 370 from it: 80 between them and 40 to the edge of the 820-wide
// panel.
constexpr float kColumn = 330;

// Makes a slider row and puts an S on the slider's parent, not on the slider itself. S can be any
// component with mSlider, pprefName and defaultValue.
template <class S>
S* Setting(Scene& scene, GameObject* panel, const char* name, const char* term, const char* key, float x, float y,
           float defaultValue) {
    Slider* control = W::SliderRow(scene, panel, name, term, {0.5f, 1}, {0.5f, 1}, {x, y}, kColumn);
    auto* slider = control->transform().parent()->gameObject()->AddComponent<S>();
    slider->mSlider = control;
    slider->pprefName = key;
    slider->defaultValue = defaultValue;
    return slider;
}
}  // namespace

PauseController* PauseScreen::Build(Scene& scene, GameUIController& ui) {
    GameObject* root = W::ScreenRoot(scene, "PauseCanvas", 50);  // over the interface
    auto* pause = root->AddComponent<PauseController>();
    Ref<PauseController> owner = pause;

    GameObject* panel = nullptr;
    GameObject* window = W::Window(scene, root, "pausePanel", "pause_title", kPanelSize, &panel);
    pause->panel = window;
    const float left = -kColumn / 2 - 40, right = kColumn / 2 + 40;
    pause->musicSlider = Setting<MusicSlider>(scene, panel, "musicSlider", "settings_music", "music_volume", left, -112, 0.5f);
    pause->soundSlider = Setting<SoundSlider>(scene, panel, "soundSlider", "settings_sound", "sound_volume", left, -196, 0.5f);
    JoystickSlider* stick = Setting<JoystickSlider>(scene, panel, "joystickSlider", "pause_stick", "joystick_size", left, -280, 1);
    // Setting leaves the range alone, so it is set here; the default of 1 is the middle of 0.5 to
    // 1.5.
    stick->mSlider->minValue = 0.5f;
    stick->mSlider->maxValue = 1.5f;
    pause->joystickSlider = stick;

    // The interface's two sliders: the look's sensitivity and the controls' opacity. The interface
    // sets their values and the opacity's range as the level starts.
    Ref<GameUIController> hud = &ui;
    // No Setting here, so no preference key is attached. The handler drops the value it receives
    // and only notifies the interface, which holds the slider itself through ui.slider; an empty
    // hud makes the event do nothing.
    Slider* sensitivity = W::SliderRow(scene, panel, "sensitivitySlider", "pause_sensitivity", {0.5f, 1}, {0.5f, 1},
                                       {right, -112}, kColumn);
    sensitivity->minValue = kMinSensitivity;
    sensitivity->maxValue = kMaxSensitivity;
    sensitivity->onValueChanged.Subscribe([hud](float) {
        if (hud) hud->OnSensivityChanged();
    });
    ui.slider = sensitivity;
    Slider* opacity = W::SliderRow(scene, panel, "opacitySlider", "pause_opacity", {0.5f, 1}, {0.5f, 1}, {right, -196}, kColumn);
    opacity->onValueChanged.Subscribe([hud](float) {
        if (hud) hud->OnUIOpacityChanged();
    });
    ui.opacitySlider = opacity;

    pause->adsCheckbox = W::CheckBox(scene, panel, "adsCheckbox", "settings_ads",
                                     CustomCheckBoxBehaviour::CheckBoxType::Advertisements, {0.5f, 1}, {0.5f, 1},
                                     {right, -284}, {kColumn, 48});

    // The player id, centred under the settings.
    RectTransform* id = UiBuild::Place(scene, panel, "PlayerId", {0.5f, 1}, {0.5f, 1}, {0, -372}, {kPanelSize.x - 80, 30});
    // Caption and value meet at the row's centre: one ends 6 units left of it, the other starts 6
    // units right, so the gap stays put whatever the length of the translated caption.
    RectTransform* caption = UiBuild::Place(scene, id->gameObject(), "caption", {0.5f, 0.5f}, {1, 0.5f}, {-6, 0}, {300, 30});
    W::Term(caption, "menu_player_id", FontFace::Sans, W::kInfoText, P::kMuted, TextAnchor::MiddleRight);
    RectTransform* value = UiBuild::Place(scene, id->gameObject(), "playerIdText", {0.5f, 0.5f}, {0, 0.5f}, {6, 0}, {300, 30});
    pause->playerIdText = UiBuild::Label(value, "-", FontFace::Sans, W::kInfoText, P::kOffWhite, TextAnchor::MiddleLeft);

    W::MakeButton(scene, panel, "MenuButton", "pause_menu", {0.5f, 0}, {1, 0}, {-12, 36}, {300, 64},
                  {P::kGrey, W::kButtonText}, W::Call(owner, &PauseController::BackToMenu));
    W::MakeButton(scene, panel, "ContinueButton", "pause_continue", {0.5f, 0}, {0, 0}, {12, 36}, {300, 64},
                  {P::kAccent, W::kButtonText}, W::Call(owner, &PauseController::OnContinue));

    GameObject* questionPanel = nullptr;
    // Created after the pause window under the same root, so that it is drawn over it.
    GameObject* question = W::Window(scene, root, "closeQuestionWindow", "pause_menu", {600, 320}, &questionPanel);
    RectTransform* words = UiBuild::Place(scene, questionPanel, "QuestionText", {0.5f, 1}, {0.5f, 1}, {0, -116}, {520, 70});
    W::Term(words, "pause_question", FontFace::Sans, W::kBodyText, P::kOffWhite, TextAnchor::UpperCenter);
    W::MakeButton(scene, questionPanel, "NoButton", "pause_no", {0.5f, 0}, {1, 0}, {-12, 30}, {220, 60},
                  {P::kGrey, W::kButtonText}, W::Call(owner, &PauseController::DeclineBackToMenu));
    W::MakeButton(scene, questionPanel, "YesButton", "pause_yes", {0.5f, 0}, {0, 0}, {12, 30}, {220, 60},
                  {P::kAccent, W::kButtonText}, W::Call(owner, &PauseController::AcceptBackToMenu));
    pause->closeQuestionWindow = question;

    // The interface's pause button opens the panel.
    if (ui.pauseButton)
        if (auto* button = ui.pauseButton->GetComponent<Button>())
            button->onClick.Subscribe(W::Call(owner, &PauseController::OnPaused));

    root->SetActive(true);
    return pause;
}
