#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

// The check box of every screen: a plain box, a radio item or a tab, on a button. A tap (OnSwitch)
// plays "button" and acts by the box's type; OnSelect and OnDeselect set the state, its look and the
// type's side effects. Record-mode and skip-intro boxes show their third child (a marker) while
// selected.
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

    Ref<GameObject> graphic;                       // carries the box's image and rectangle
    std::string checkedSprite, notCheckedSprite;   // either may be empty
    Ref<Text> text;                                // its label
    Color normalColor = Color::white(), selectedColor = Color::white();

    // The box's button was pressed.
    void OnSwitch();
    void OnSelect();
    void OnDeselect();

    // Selection look: where the graphic sits while selected and while not.
    static constexpr float kSelectedOffsetY = -1, kDeselectedOffsetY = 2;

    void Awake() override;
    void OnDestroy() override;

private:
    // The state, its look, then the type's side effects.
    void Apply(bool selected);
    void SetSprite(const std::string& sprite, bool onlyWhenSet);
    void ShowChild(int index, bool shown);
    int clickToken_ = 0;
};
