#pragma once
#include "platform/core/Vector2.h"

class PauseController;
class Scene;

// The game scene's pause panel, drawn over the interface and hidden until the game pauses: a title,
// the music, sound and stick-size sliders on the left, the look-sensitivity and interface-opacity
// sliders on the right, the advert box and the player id, and the continue and main-menu buttons; and
// the back-to-menu question over it.
struct PauseScreen {
    static PauseController* Build(Scene& scene);

    static constexpr Vector2 kPanelSize{820, 560};
    static constexpr float kMinSensitivity = 1, kMaxSensitivity = 20, kDefaultSensitivity = 10;
    static constexpr float kMinOpacity = 0.001f, kDefaultOpacity = 0.5f;
};
