#pragma once

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;

// A small main menu to draw over the test room: the room dimmed, a dark rounded panel in the middle of the screen
// with the game's title in the serif face, a dim red rule under it and two buttons ("Play" in the
// accent red, "Settings" in grey) with sans labels, and the coin count in gold at the top right. The
// canvas follows a 1280 x 720 reference. Render tests and the render benchmark draw it.
struct TestMenu {
    Canvas* canvas = nullptr;
    Image* shade = nullptr;  // the see-through black over the whole screen
    Image* panel = nullptr;
    Text* title = nullptr;
    Button* play = nullptr;
    Button* settings = nullptr;
    Text* coins = nullptr;

    static TestMenu Build(Scene& scene);
    // Reference units of the panel and the buttons (the panel is centred on the screen).
    static constexpr float kPanelWidth = 460, kPanelHeight = 352;
    static constexpr float kButtonWidth = 300, kButtonHeight = 60;
    static constexpr float kPlayY = -16, kSettingsY = -96;  // button centres above the screen's centre
};
