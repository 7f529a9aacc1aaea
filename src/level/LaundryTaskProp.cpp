/*
 * Shows at most one cloth per task and hides the tool until EndTask; Awake pairs cloths with types
 * by position and ignores unpaired extras.
 */
#include "level/LaundryTaskProp.h"

void LaundryTaskProp::Awake() {
    for (size_t i = 0; i < clothObjects.size() && i < clothTypes.size(); ++i) clothes.push_back({clothObjects[i], clothTypes[i]});
}

void LaundryTaskProp::StartTaskWithCloth(clothType type) {
    if (GameObject* tool = Tool()) tool->SetActive(false);
    if (currentCloth) currentCloth->SetActive(false);
    currentCloth = nullptr;
    // The first match wins; with none, currentCloth stays null and EndTask only clears the flag.
    for (const ClothVariant& v : clothes)
        if (v.type == type && v.cloth) {
            currentCloth = v.cloth;
            currentCloth->SetActive(true);
            break;
        }
    clothInUse = true;
}

void LaundryTaskProp::EndTask() {
    if (GameObject* tool = Tool()) tool->SetActive(true);
    if (!clothInUse) return;
    if (currentCloth) currentCloth->SetActive(false);
    clothInUse = false;
}
