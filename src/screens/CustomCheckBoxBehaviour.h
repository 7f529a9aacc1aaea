#pragma once
#include "platform/core/Behaviour.h"

// The check box of the menus (plain box, radio item, tab). So far only its state, which the menus
// select and deselect; its looks, its tap and the side effects of each type arrive with the settings.
class CustomCheckBoxBehaviour : public Behaviour {
public:
    enum class CheckBoxType {
        Language = 0, Music = 1, CustomName = 2, GameDifficulty = 3, Quality = 4, Tutorial = 5,
        Advertisements = 6, Blood = 7, RecordMode = 8, SkipIntro = 9, ShopSection = 10,
        RankingDifficulty = 11, AchievementsSection = 12, RankingsSection = 13, WeaponSelected = 14
    };
    enum class CheckBoxActivationType { Check = 0, Switch = 1, Selection = 2 };

    CheckBoxType type = CheckBoxType::Language;
    CheckBoxActivationType activationType = CheckBoxActivationType::Check;
    bool state = false;

    void OnSelect() { state = true; }
    void OnDeselect() { state = false; }
};
