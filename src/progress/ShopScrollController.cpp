/*
 * Turns each item view of a tab into a focus point of the tab's scroll controller, so that one
 * view can later be centred by its transform. InitializeFocusController has to run first: CenterOn
 * looks up the point added there and does nothing for an item that has none.
 */
#include "progress/ShopScrollController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "foundation/DynamicScrollPoint.h"
#include "foundation/ScrollFocusController.h"
#include "foundation/SizeDeltaFocusEffect.h"

namespace {
constexpr float kStartOffset = -340;  // interface units: the list starts a little way in
}

void ShopScrollController::Start() { scroll = &transform(); }

void ShopScrollController::InitializeFocusController(const std::vector<Transform*>& items) {
    if (!controller) return;
    // Meant to run once per view: existing points are not looked for, so a repeated call would
    // register the same view again.
    for (Transform* item : items) {
        if (!item) continue;
        auto* point = item->gameObject()->AddComponent<DynamicScrollPoint>();
        point->controller = controller;
        point->SetDirty(true);
        point->_alwaysRecalculatePosition = true;
        controller->focusPoints.push_back(point);
        if (auto* effect = item->gameObject()->GetComponent<SizeDeltaFocusEffect>()) effect->Link(point);
    }
    if (auto* rt = controller->gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition.x = kStartOffset;
}

void ShopScrollController::CenterOn(Transform* item) {
    if (!controller || !item) return;
    if (auto* point = item->gameObject()->GetComponent<DynamicScrollPoint>()) controller->CenterAndFocus(point);
}
