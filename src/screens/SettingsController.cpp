#include "screens/SettingsController.h"

#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/localization/Localization.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
// Settings booleans are stored as 1 and 0 and read as true only for 1.
bool storedFlag(const char* key) { return PlayerPrefs::GetInt(key) == 1; }
}  // namespace

void SettingsController::Awake() {
    instance = this;
    VariablesGlobales::currentLanguage = "";
    VariablesGlobales::musicEnabled = true;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    LoadSettings();
}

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
    V::plays = PlayerPrefs::GetInt("plays", 0);
    // Stored after reading, so this launch keeps VariablesGlobales' own 0.5.
    if (!PlayerPrefs::HasKey("sound_volume")) PlayerPrefs::SetFloat("sound_volume", 0.5f);
    if (!PlayerPrefs::HasKey("music_volume")) PlayerPrefs::SetFloat("music_volume", 0.5f);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetPlaylistMasterVolume(V::musicVolume);
        sound->SetMasterVolume(V::soundVolume);
    }
}
