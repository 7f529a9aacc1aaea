#pragma once
#include "platform/core/Vector2.h"

class GameUIController;
class Scene;
class TutorialController;

// The in-game interface, built in code on a canvas of 1280 x 720 reference units that follows the
// screen's height. Under everything, the look area (drags turn the camera). Over it, inside the
// interface's fader: the stick bottom left; the action, drop and stand buttons bottom right with the
// item buttons in a column above them; the pause button top left; the coins, the shop and the hint
// top right; the crosshair in the middle; the message line at the top. Over the fader, at full
// opacity: the overlays, the run's panels (new day, chapter, game over, escape, dream), the
// extra-life and extra-time windows and the rate prompt.
struct GameInterfaceScreen {
    // Builds everything under one inactive root with the controller, the message line and the two
    // windows on it, binds their fields and buttons, then activates the root, so that the
    // controller's creation finds its widgets.
    static GameUIController* Build(Scene& scene);
    // Gives the level's tutorial the interface's widgets it shows and pulses, where the level left them
    // unset: the look area's picture, the stick, the stand button, the action and pause buttons and the hands
    // picture of its start.
    static void BindTutorial(GameUIController& ui, TutorialController& tutorial);

    static constexpr Vector2 kStickSize{220, 220}, kKnobSize{92, 92};
    static constexpr float kActionSize = 150, kButtonSize = 104, kSmallSize = 84;
};
