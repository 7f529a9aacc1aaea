/*
 * Fills one row with a unit's name, steps text and completion tick, translating the name only when
 * it is a key.
 */
#include "meta/AchievementUnitBehaviour.h"

#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"

void AchievementUnitBehaviour::Configure(const std::string& name, const std::string& steps, bool isKey, bool completed) {
    if (nameTxt) nameTxt->text = isKey ? Localization::GetTranslation(name) : Text::EscapeMarkup(name);
    if (stepsTxt) stepsTxt->text = steps;
    if (icon) icon->SetActive(completed);
}
