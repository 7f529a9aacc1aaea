#pragma once
#include "platform/core/Vector2.h"

class GameUIController;
class PauseController;
class Scene;

// The game scene's pause panel, drawn over the interface and hidden until the game pauses: a title,
// the music, sound and stick-size sliders on the left, the look-sensitivity and interface-opacity
// sliders on the right, the advert box and the player id, and the continue and main-menu buttons; and
// the back-to-menu question over it.
struct PauseScreen {
    // Built after the interface: its pause button opens this panel, and the panel's look-sensitivity and
    // opacity sliders are the interface's `slider` and `opacitySlider`, driving its handlers.
    static PauseController* Build(Scene& scene, GameUIController& ui);

    static constexpr Vector2 kPanelSize{820, 560};
    static constexpr float kMinSensitivity = 1, kMaxSensitivity = 20;
};
