/*
 * Keeps the quality boxes in step with the stored quality level. Start selects the box of the
 * stored level through OnSwitchQuality, the same path a change of box takes, so opening the picker
 * applies the level, reports it and sets the flares.
 */
#include "screens/QualityMenuManager.h"

#include "foundation/VariablesGlobales.h"
#include "platform/render/QualitySettings.h"
#include "screens/CustomCheckBoxBehaviour.h"
#include "services/AnalyticsController.h"

void QualityMenuManager::Awake() { instance = this; }

void QualityMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QualityMenuManager::Start() {
    QualitySettings::SetShadows(ShadowQuality::Disable);
    OnInitialize();
}

void QualityMenuManager::OnInitialize() {
    // selectedQuality points into the qualities vector, so the list has to be complete before this
    // and must not be resized afterwards.
    selectedQuality = ItemOf(VariablesGlobales::qualityMode);
    OnSwitchQuality(selectedQuality ? selectedQuality->item.get() : nullptr, true);
}

void QualityMenuManager::OnSwitchQuality(CustomCheckBoxBehaviour* target, bool state) {
    // The box being switched on is left out, so it is not turned off just before OnSelect.
    for (const QualityItem& q : qualities)
        if (q.item && !(state && q.item.get() == target)) q.item->OnDeselect();
    const QualityItem* chosen = nullptr;
    if (state)
        for (const QualityItem& q : qualities)
            if (q.item && q.item.get() == target) chosen = &q;
    // Covers a box being switched off, a null target and a target not in the list: the stored
    // level's box is selected again, so one stays on if that level has a box.
    if (!chosen) chosen = ItemOf(VariablesGlobales::qualityMode);
    selectedQuality = chosen;
    if (chosen && chosen->item) chosen->item->OnSelect();  // applies the level
    if (AnalyticsController::instance) AnalyticsController::instance->OnChangeQuality(VariablesGlobales::qualityMode);
    if (!flares.empty()) ConfigureFlares();
}

void QualityMenuManager::ConfigureFlares() {
    const bool shown = selectedQuality && selectedQuality->id == 2;
    for (const Ref<GameObject>& flare : flares)
        if (flare) flare->SetActive(shown);
}

const QualityMenuManager::QualityItem* QualityMenuManager::ItemOf(int id) const {
    for (const QualityItem& q : qualities)
        if (q.id == id) return &q;
    return nullptr;
}
