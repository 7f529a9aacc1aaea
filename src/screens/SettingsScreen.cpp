/*
 * Lays out the settings controls from the top of a panel downwards, and builds the language list
 * to fit the number of languages. Fill hands the sliders and the advert box to the menu object,
 * which keeps the pointers. The language button and the language window are not linked directly:
 * they meet through LanguageUIController's instance, looked up at the moment of the tap.
 */
#include "screens/SettingsScreen.h"

#include <string>

#include "foundation/MusicSlider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiBuild.h"
#include "screens/CustomCheckBoxUnlockConfiguration.h"
#include "screens/LanguageUIController.h"
#include "screens/MenuWidgets.h"
#include "screens/ScreenPalette.h"
#include "screens/SoundSlider.h"
#include "screens/StartMenuManager.h"

namespace {
// Centred in the 600 wide window, a row leaves 60 free on each side.
constexpr float kRowWidth = 480;

// Works for a component type that has mSlider, pprefName and defaultValue, which lets music and
// sound share one layout.
template <class S>
S* VolumeSlider(Scene& scene, GameObject* panel, const char* name, const char* term, const char* key, float y) {
    Slider* control = MenuWidgets::SliderRow(scene, panel, name, term, {0.5f, 1}, {0.5f, 1}, {0, y}, kRowWidth);
    // The component goes on the slider's parent object, not on the slider itself, so SliderRow
    // must return a control that has a parent.
    auto* slider = control->gameObject()->transform().parent()->gameObject()->AddComponent<S>();
    slider->mSlider = control;
    slider->pprefName = key;
    // The same 0.5 that SettingsController stores when a volume key is missing; change them
    // together.
    slider->defaultValue = 0.5f;
    return slider;
}
}  // namespace

void SettingsScreen::Fill(Scene& scene, GameObject* panel, StartMenuManager& menu) {
    // The keys must match the ones SettingsController loads, or a volume set here would not be
    // read at the next start.
    menu.musicSlider = VolumeSlider<MusicSlider>(scene, panel, "musicSlider", "settings_music", "music_volume", -112);
    menu.soundSlider = VolumeSlider<SoundSlider>(scene, panel, "soundSlider", "settings_sound", "sound_volume", -194);

    // The advert box: ticked while adverts show; tapping it offers their removal.
    CustomCheckBoxBehaviour* ads = MenuWidgets::CheckBox(scene, panel, "adsCheckbox", "settings_ads",
                                                         CustomCheckBoxBehaviour::CheckBoxType::Advertisements,
                                                         {0.5f, 1}, {0.5f, 1}, {0, -282}, {kRowWidth, 48});
    auto* unlock = ads->gameObject()->AddComponent<CustomCheckBoxUnlockConfiguration>();
    // Each pair joins a member of the unlock component to its term, so one loop body makes both
    // texts. They share one spot at the row's right end, and the component receives both objects.
    for (auto [field, term] : {std::pair{&CustomCheckBoxUnlockConfiguration::adsEnabledText, "settings_ads_enabled"},
                               std::pair{&CustomCheckBoxUnlockConfiguration::adsDisabledText, "settings_ads_disabled"}}) {
        RectTransform* words = UiBuild::Place(scene, ads->gameObject(), term, {1, 0.5f}, {1, 0.5f}, {0, 0}, {220, 40});
        MenuWidgets::Term(words, term, FontFace::Sans, MenuWidgets::kSmallText, ScreenPalette::kMuted,
                          TextAnchor::MiddleRight);
        unlock->*field = words->gameObject();
    }
    menu.adsCheckbox = ads;

    MenuWidgets::MakeButton(scene, panel, "LanguageButton", "settings_language", {0.5f, 1}, {0.5f, 1}, {0, -352},
                            {kRowWidth, 60}, {ScreenPalette::kGrey, MenuWidgets::kButtonText}, [] {
                                // Looked up on each tap, so Fill may run before
                                // BuildLanguageWindow; with no picker the tap does nothing.
                                if (LanguageUIController::instance) LanguageUIController::instance->ShowWindow();
                            });
}

void SettingsScreen::BuildLanguageWindow(Scene& scene, GameObject* root) {
    const std::vector<std::string> languages = Localization::GetAllLanguages();
    const float rowHeight = 64, rowGap = 14;
    // 130 for the title, 78 for each language and 110 for the close button. Three languages give
    // 130 + 234 + 110 = 474: the last row ends 342 below the top and the close button begins at
    // 384, which leaves 42 between them.
    const float height = 130 + static_cast<float>(languages.size()) * (rowHeight + rowGap) + 110;
    GameObject* panel = nullptr;
    GameObject* window = MenuWidgets::Window(scene, root, "languageWindow", "settings_language", {460, height}, &panel);
    // The picker lives beside the window, not in it: the settings window's button reaches it while
    // the language window is still hidden.
    GameObject* holder = UiBuild::Stretch(scene, root, "LanguagePicker")->gameObject();
    auto* picker = holder->AddComponent<LanguageUIController>();
    picker->window = window;
    float y = -122;
    for (const std::string& language : languages) {
        // The term is made from the language's name, so a language added to the tables also needs
        // a "language_" term for its label.
        CustomCheckBoxBehaviour* box = MenuWidgets::Tab(scene, panel, "language_" + language, "language_" + language,
                                                        CustomCheckBoxBehaviour::CheckBoxType::Language, {0.5f, 1},
                                                        {0.5f, 1}, {0, y}, {340, rowHeight}, MenuWidgets::kButtonText);
        // The box is stored with the plain language name, without the prefix, because that name is
        // what gets passed to Localization and saved.
        picker->languages.push_back({box, language});
        y -= rowHeight + rowGap;
    }
    // The close button is given a handle to the picker, which hides the window, and not the window
    // itself.
    Ref<LanguageUIController> owner = picker;
    MenuWidgets::MakeButton(scene, panel, "CloseButton", "menu_close", {0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 60},
                            {ScreenPalette::kAccent, MenuWidgets::kButtonText},
                            MenuWidgets::Call(owner, &LanguageUIController::HideWindow));
}
