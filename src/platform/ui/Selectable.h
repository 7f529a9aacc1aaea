#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

class Graphic;

// The base of the controls the player presses (buttons, toggles, sliders, text fields): whether it
// takes input, and its look in each state: normal, pressed (while a pointer that went down on it is
// held) and disabled (not interactable itself, or under a canvas group that turns controls off).
// The look is a colour tint of the target graphic or a swap of its picture, applied every frame
// after the game's updates (LateUpdate).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the graphic on the control's own object
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // SpriteSwap: the pictures shown pressed and disabled (empty keeps the image's own).
    std::string pressedSprite, disabledSprite;

    // Interactable, enabled and active, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_ > 0; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    Graphic* Target() const;
    void ApplyLook();

private:
    int pressed_ = 0;  // pointers held down on it
    bool swapped_ = false;
    std::string ownSprite_;  // the image's picture while another is swapped in
};
