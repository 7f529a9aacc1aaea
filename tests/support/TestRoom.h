#pragma once
#include <memory>

class Camera;
class GameObject;
class Light;
class Scene;

// A night room to draw: a 6 x 3 x 8 m classroom built from level blocks (plank floor, plaster walls,
// a ceiling), a few props of primitive shapes, a warm ceiling lamp (a point light of about 2700 K
// over the middle of the room), cold moonlight through a window in the left wall (a directional light
// and a glowing pane), and linear fog from 4 m to 18 m. The camera stands by the door at a child's
// eye height, looking in. Render tests and the render benchmark draw it.
struct TestRoom {
    Camera* camera = nullptr;
    Light* lamp = nullptr;
    Light* moonlight = nullptr;
    GameObject* root = nullptr;

    static TestRoom Build(Scene& scene);
    // Where the lamp's light falls on the floor, straight under it (world point).
    static constexpr float kLampX = 0.0f, kLampZ = 4.5f;
};
