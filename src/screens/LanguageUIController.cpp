/*
 * Keeps the box of one language selected in a list of boxes. OnInitialize takes the language from
 * the shared currentLanguage, finds its box and hands it to OnSwitchLanguage, which deselects the
 * other boxes before selecting that one. selectedLanguage points into the languages vector, so
 * adding or removing entries later can leave it dangling.
 */
#include "screens/LanguageUIController.h"

#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/localization/Localization.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "services/AnalyticsController.h"

void LanguageUIController::Awake() { instance = this; }

void LanguageUIController::OnDestroy() {
    // Another picker may have taken the slot since; destroying this one must not clear it.
    if (instance == this) instance = nullptr;
}

void LanguageUIController::Start() {
    // The texts' layer has always chosen a language by the time a menu starts (English at the
    // latest), so the picker initialises at once.
    if (Localization::CurrentLanguage().empty()) Invoke("OnInitialize", 1.0f, [this] { OnInitialize(); });
    else OnInitialize();
}

void LanguageUIController::ShowWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "Languages");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (window) window->SetActive(true);
}

void LanguageUIController::HideWindow() {
    if (AnalyticsController::instance) AnalyticsController::instance->SetAnalyticsScreen("Menu", "Settings");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("button");
    if (window) window->SetActive(false);
}

void LanguageUIController::OnInitialize() {
    // A reference, so the assignment below fills the shared variable; an existing choice is left
    // alone and not reported to analytics.
    auto& current = VariablesGlobales::currentLanguage;
    if (!current || current->empty()) {
        current = Localization::CurrentLanguage();
        if (AnalyticsController::instance) AnalyticsController::instance->OnLanguageSelection(false);
    }
    selectedLanguage = ItemOf(*current);
    OnSwitchLanguage(selectedLanguage ? selectedLanguage->item.get() : nullptr, true);
}

void LanguageUIController::OnSwitchLanguage(CustomCheckBoxBehaviour* target, bool state) {
    for (const LanguageItem& l : languages)
        if (l.item && !(state && l.item.get() == target)) l.item->OnDeselect();
    selectedLanguage = nullptr;
    const LanguageItem* chosen = nullptr;
    if (state)
        for (const LanguageItem& l : languages)
            if (l.item && l.item.get() == target) chosen = &l;
    // Reached when a box is switched off or the target is not listed. Switching off the box of the
    // language in force thus deselects it above and selects it again here.
    if (!chosen) chosen = ItemOf(VariablesGlobales::currentLanguage.value_or(""));
    // With no entry for the language in force either, every box stays deselected and
    // selectedLanguage stays null.
    if (!chosen) return;
    if (chosen->item) chosen->item->OnSelect();
    selectedLanguage = chosen;
}

// The match is exact, case included, and the first of any duplicates wins.
const LanguageUIController::LanguageItem* LanguageUIController::ItemOf(const std::string& language) const {
    for (const LanguageItem& l : languages)
        if (l.language == language) return &l;
    return nullptr;
}
