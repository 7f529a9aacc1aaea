/*
 * Counts the pointers held on the control and, from that count and whether it is interactable,
 * picks the look written to the target graphic. The look is worked out again at each LateUpdate,
 * so a change of state needs no notification.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && UiLayout::GroupsAllowInteraction(*gameObject());
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) ++pressed_;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // A release can come without a counted press, when the press found the control not
    // interactable or OnDisable cleared the count; the count must not go below zero.
    if (pressed_ > 0) --pressed_;
}

void Selectable::OnDisable() {
    pressed_ = 0;
    ApplyLook();
}

void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::ApplyLook() {
    Graphic* g = Target();
    if (!g) return;
    bool disabled = !IsInteractable();
    bool pressed = !disabled && isPressed();
    switch (transition) {
    case Transition::None: g->lookTint = Color::white(); break;
    case Transition::ColorTint: g->lookTint = disabled ? disabledColor : pressed ? pressedColor : normalColor; break;
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(g);
        if (!image) break;
        const std::string& look = disabled ? disabledSprite : pressed ? pressedSprite : std::string();
        if (!look.empty()) {
            // Saved on the first swap only. Going straight from pressed to disabled would
            // otherwise record the pressed picture as the image's own.
            if (!swapped_) ownSprite_ = image->sprite;
            swapped_ = true;
            image->sprite = look;
        } else if (swapped_) {
            image->sprite = ownSprite_;
            swapped_ = false;
        }
        break;
    }
    }
}
