#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// Loads the stored settings into VariablesGlobales when the game starts and stores every change the
// menus and the pause panel make. Created once in the configuration scene; lives for the whole
// process. The changes work on VariablesGlobales and the preferences store alone, so the boxes call
// them whether or not this component exists yet.
class SettingsController : public Behaviour {
public:
    static inline InstanceSlot<SettingsController> instance;

    // Copies every stored setting into VariablesGlobales, then applies the volumes.
    void LoadSettings();

    // The language of the picker's selected item becomes the game's; the main menu reloads in it.
    static void OnChangeLanguage();
    static void OnMusicChange();
    static void OnSwitchTutorial(bool on);
    static void OnSwitchBlood(bool on);
    static void OnSwitchSkipIntro(bool on);
    // Record mode lasts one visit of the play menu: it is never stored.
    static void OnSwitchRecordMode(bool on);
    // The quality picker's selected level is applied and stored; the lowest one also switches the
    // intro off while the play menu is loaded.
    static void OnChangeQuality();

    void Awake() override;
};
