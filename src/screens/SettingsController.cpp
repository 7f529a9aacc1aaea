/*
 * Keeps three places in step: the settings in VariablesGlobales, the preferences store, and the
 * systems that act on a setting, such as localisation, sound and quality. At start-up Awake sets
 * two defaults and LoadSettings lays the stored values over them. Later the static handlers work
 * the other way, changing the value in memory and, except for record mode, writing it to the
 * store. The key strings join the two halves, so a key must be spelled the same where it is read
 * and where it is written.
 */
#include "screens/SettingsController.h"

#include "foundation/GameManager.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "screens/LanguageUIController.h"
#include "screens/MenuManager.h"
#include "screens/QualityMenuManager.h"

namespace {
// Settings booleans are stored as 1 and 0 and read as true only for 1.
bool storedFlag(const char* key) { return PlayerPrefs::GetInt(key) == 1; }

// Without a sound manager the click is silent and the change that asked for it still goes ahead.
void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
}
}  // namespace

void SettingsController::Awake() {
    instance = this;
    // These defaults must come before LoadSettings, which overwrites a value when its key exists.
    // Set afterwards, they would wipe the stored language and music choice.
    VariablesGlobales::currentLanguage = "";
    VariablesGlobales::musicEnabled = true;
    // The screen stays awake by itself: the window layer keeps the screen saver off while the game runs.
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    LoadSettings();
}

// Each read below is guarded by HasKey, so on a first run a missing key leaves the value
// VariablesGlobales already has instead of turning it into 0 or false.
void SettingsController::LoadSettings() {
    using V = VariablesGlobales;
    if (PlayerPrefs::HasKey("lang")) V::currentLanguage = PlayerPrefs::GetString("lang");
    // The texts follow the language chosen in an earlier run; a stored name no table has keeps the
    // current one (the picker then shows the language the texts are in).
    if (!V::currentLanguage->empty() && Localization::HasLanguage(*V::currentLanguage))
        Localization::SetCurrentLanguage(*V::currentLanguage);
    if (PlayerPrefs::HasKey("music")) V::musicEnabled = storedFlag("music");
    if (PlayerPrefs::HasKey("music_volume")) V::musicVolume = PlayerPrefs::GetFloat("music_volume");
    if (PlayerPrefs::HasKey("sound")) V::soundEnabled = storedFlag("sound");
    if (PlayerPrefs::HasKey("sound_volume")) V::soundVolume = PlayerPrefs::GetFloat("sound_volume");
    if (PlayerPrefs::HasKey("diff")) V::difficultyMode = PlayerPrefs::GetInt("diff");
    if (PlayerPrefs::HasKey("quality")) V::qualityMode = PlayerPrefs::GetInt("quality");
    if (PlayerPrefs::HasKey("tutorial")) V::tutorialEnabled = storedFlag("tutorial");
    if (PlayerPrefs::HasKey("blood")) V::bloodEnabled = storedFlag("blood");
    if (PlayerPrefs::HasKey("ownname")) V::ownName = storedFlag("ownname");
    if (PlayerPrefs::HasKey("skipintro")) V::skipIntro = storedFlag("skipintro");
    // The play count needs no guard: a missing key simply counts as 0 plays.
    V::plays = PlayerPrefs::GetInt("plays", 0);
    // Stored after reading, so this launch keeps VariablesGlobales' own 0.5.
    if (!PlayerPrefs::HasKey("sound_volume")) PlayerPrefs::SetFloat("sound_volume", 0.5f);
    if (!PlayerPrefs::HasKey("music_volume")) PlayerPrefs::SetFloat("music_volume", 0.5f);
    // Runs after the reads so that the sound manager gets the loaded volumes: music goes to the
    // playlist volume and sound to the master volume.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetPlaylistMasterVolume(V::musicVolume);
        sound->SetMasterVolume(V::soundVolume);
    }
}

void SettingsController::OnChangeLanguage() {
    PlayButtonSound();
    LanguageUIController* picker = LanguageUIController::instance;
    // The picker may not be built, or may have nothing ticked; in both cases the language, the
    // store and the scene stay as they are.
    if (!picker || !picker->selectedLanguage) {
        Log::Debug("SettingsController", "no language selected: nothing changes");
        return;
    }
    const std::string language = picker->selectedLanguage->language;
    VariablesGlobales::currentLanguage = language;
    Localization::SetCurrentLanguage(language);
    PlayerPrefs::SetString("lang", language);
    // Loading comes last, so the scene's texts are built with the new language already current.
    // Without a game manager the choice is still applied and stored, but no scene is loaded.
    if (GameManager::instance) GameManager::instance->OnLoadScene(2);
}

void SettingsController::OnMusicChange() {
    PlayButtonSound();
    // This flips the current value and takes no argument, unlike the switches below: from true it
    // becomes false and 0 is stored, and a second call restores both.
    VariablesGlobales::musicEnabled = !VariablesGlobales::musicEnabled;
    PlayerPrefs::SetInt("music", VariablesGlobales::musicEnabled ? 1 : 0);
}

// Takes the new state itself, so repeated calls with the same value change nothing further. The
// other stored switches work the same way.
void SettingsController::OnSwitchTutorial(bool on) {
    VariablesGlobales::tutorialEnabled = on;
    PlayerPrefs::SetInt("tutorial", on ? 1 : 0);
}

void SettingsController::OnSwitchBlood(bool on) {
    VariablesGlobales::bloodEnabled = on;
    PlayerPrefs::SetInt("blood", on ? 1 : 0);
}

void SettingsController::OnSwitchSkipIntro(bool on) {
    VariablesGlobales::skipIntro = on;
    PlayerPrefs::SetInt("skipintro", on ? 1 : 0);
}

void SettingsController::OnSwitchRecordMode(bool on) { VariablesGlobales::recordMode = on; }

// The intro box is switched only while skipIntro is still false, so choosing level 0 again with
// the intro already off does not touch it. Choosing a higher level later does not bring the intro
// back.
void SettingsController::OnChangeQuality() {
    QualityMenuManager* picker = QualityMenuManager::instance;
    if (!picker || !picker->selectedQuality) return;
    const int id = picker->selectedQuality->id;
    // The same id goes to memory, to the store and to QualitySettings, so the picker's ids must be
    // valid quality levels.
    VariablesGlobales::qualityMode = id;
    PlayerPrefs::SetInt("quality", id);
    QualitySettings::SetQualityLevel(id);
    // The lowest quality plays no intro: its scene is the heaviest to draw.
    if (id == 0 && MenuManager::instance && !VariablesGlobales::skipIntro && MenuManager::instance->skipIntroCheckBox)
        MenuManager::instance->skipIntroCheckBox->OnSwitch();
}
