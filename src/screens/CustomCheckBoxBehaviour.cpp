/*
 * Turns a tap on the box's button into a change of setting, tab or choice, then draws the result.
 * OnSwitch works out the wanted state and passes it to the settings code or to the manager for
 * that box type. The state itself changes only in Apply, reached through OnSelect and OnDeselect,
 * which also sets the look and runs the type's side effects. Several types share their value with
 * the flags in VariablesGlobales, so the box is redrawn from the flag after the setter has run.
 */
#include "screens/CustomCheckBoxBehaviour.h"

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "meta/RankingManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CustomCheckBoxUnlockConfiguration.h"
#include "screens/DifficultyMenuManager.h"
#include "screens/LanguageUIController.h"
#include "screens/MenuManager.h"
#include "screens/QualityMenuManager.h"
#include "screens/SettingsController.h"
#include "services/AnalyticsController.h"
#include "services/IAPHelperWindow.h"

namespace {
constexpr const char* kRemoveAdsProduct = "com.vexmoor.remove_ads";
}  // namespace

void CustomCheckBoxBehaviour::Awake() {
    if (Button* button = gameObject()->GetComponent<Button>())
        clickToken_ = button->onClick.Subscribe([this] { OnSwitch(); });
}

void CustomCheckBoxBehaviour::OnDestroy() {
    // The handler captures this object, so it must come off the button before the object goes. A
    // token of 0 means nothing was subscribed.
    if (Button* button = gameObject()->GetComponent<Button>(); button && clickToken_)
        button->onClick.Unsubscribe(clickToken_);
    clickToken_ = 0;
}

void CustomCheckBoxBehaviour::OnSwitch() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    using V = VariablesGlobales;
    // The wanted state only: a ticked box gives false here, while `state` stays true until Apply
    // runs.
    const bool next = !state;
    auto follow = [this](bool on) { on ? OnSelect() : OnDeselect(); };
    switch (type) {
    case CheckBoxType::Language:
        // The box passes itself and the wanted state, and is not redrawn here; the same goes for
        // difficulty, quality and the two section types.
        if (LanguageUIController::instance) LanguageUIController::instance->OnSwitchLanguage(this, next);
        SettingsController::OnChangeLanguage();
        break;
    case CheckBoxType::Music:
        SettingsController::OnMusicChange();
        // Read after the call above, so the box shows the flag as it now stands, not the state the
        // tap asked for.
        follow(V::musicEnabled);
        break;
    case CheckBoxType::CustomName:
        // No flag is read back for this type, so the box simply takes the wanted state.
        follow(next);
        if (MenuManager::instance) MenuManager::instance->UpdateOwnName(false);
        break;
    case CheckBoxType::GameDifficulty:
        if (DifficultyMenuManager::instance) DifficultyMenuManager::instance->OnSwitchDifficulty(this, next);
        if (MenuManager::instance) MenuManager::instance->OnChangeDifficulty();
        break;
    case CheckBoxType::Quality:
        if (QualityMenuManager::instance) QualityMenuManager::instance->OnSwitchQuality(this, next);
        break;
    case CheckBoxType::Tutorial:
        SettingsController::OnSwitchTutorial(next);
        follow(V::tutorialEnabled);
        break;
    case CheckBoxType::Advertisements:
        // Adverts are switched off by buying their removal; the advert manager ticks the box off
        // once the purchase has gone through.
        if (state && !V::removeAdsBought() && IAPHelperWindow::instance)
            IAPHelperWindow::instance->MakePurchase(kRemoveAdsProduct);
        break;
    case CheckBoxType::Blood:
        SettingsController::OnSwitchBlood(next);
        follow(V::bloodEnabled);
        break;
    case CheckBoxType::RecordMode:
        SettingsController::OnSwitchRecordMode(next);
        follow(V::recordMode);
        break;
    case CheckBoxType::SkipIntro:
        SettingsController::OnSwitchSkipIntro(next);
        follow(V::skipIntro);
        break;
    case CheckBoxType::AchievementsSection:
        if (AchievementsManager::instance) AchievementsManager::instance->OnSwitchSection(this, next);
        break;
    case CheckBoxType::RankingsSection:
        if (RankingManager::instance) RankingManager::instance->OnSwitchSection(this, next);
        break;
    case CheckBoxType::ShopSection:
        Log::Debug("CustomCheckBoxBehaviour", "a section tab was tapped; its window switches it");
        break;
    case CheckBoxType::RankingDifficulty:
    case CheckBoxType::WeaponSelected:
        break;
    }
}

void CustomCheckBoxBehaviour::OnSelect() { Apply(true); }
void CustomCheckBoxBehaviour::OnDeselect() { Apply(false); }

// Nothing checks whether the state really changes, so selecting a selected box runs the side
// effects again.
void CustomCheckBoxBehaviour::Apply(bool selected) {
    state = selected;
    const std::string& sprite = selected ? checkedSprite : notCheckedSprite;
    switch (activationType) {
    // A plain box takes the sprite name even when it is empty; the other two kinds keep their
    // present image in that case.
    case CheckBoxActivationType::Check: SetSprite(sprite, false); break;
    case CheckBoxActivationType::Switch: SetSprite(sprite, true); break;
    case CheckBoxActivationType::Selection:
        if (text) text->color = selected ? selectedColor : normalColor;
        // The graphic moves to y = -1 when selected and y = 2 when not; x is set to 0 both times.
        if (graphic)
            if (auto* rt = graphic->GetComponent<RectTransform>())
                rt->anchoredPosition = {0, selected ? kSelectedOffsetY : kDeselectedOffsetY};
        SetSprite(sprite, true);
        break;
    }
    switch (type) {
    case CheckBoxType::Language:
        if (selected && AnalyticsController::instance) AnalyticsController::instance->OnLanguageSelection(true);
        break;
    case CheckBoxType::Quality:
        if (selected) SettingsController::OnChangeQuality();
        break;
    case CheckBoxType::Advertisements:
        if (auto* unlock = gameObject()->GetComponent<CustomCheckBoxUnlockConfiguration>()) unlock->OnEnableAds(selected);
        break;
    case CheckBoxType::RecordMode:
        // Written here as well, so a direct OnSelect or OnDeselect changes the setting too. After
        // a tap this writes back the value just read.
        VariablesGlobales::recordMode = selected;
        ShowChild(2, selected);
        break;
    case CheckBoxType::SkipIntro:
        VariablesGlobales::skipIntro = selected;
        ShowChild(2, selected);
        break;
    default: break;
    }
}

void CustomCheckBoxBehaviour::SetSprite(const std::string& sprite, bool onlyWhenSet) {
    if (onlyWhenSet && sprite.empty()) return;
    if (!graphic) return;
    if (Image* image = graphic->GetComponent<Image>()) image->sprite = sprite;
}

void CustomCheckBoxBehaviour::ShowChild(int index, bool shown) {
    // The index counts from 0, so 2 is the third child. A box with fewer children shows no marker.
    if (index < transform().childCount()) transform().GetChild(index)->gameObject()->SetActive(shown);
}
