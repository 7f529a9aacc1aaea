#pragma once

class Camera;
class Scene;

// What the main menu shows behind its panels: a night corridor of the school seen from a child's
// height, its floor tiles and plaster walls fading into fog, two warm ceiling lamps, a row of dark
// classroom doors and a moonlit window at the far end. The camera clears to the fog's colour.
struct MenuBackdrop {
    static Camera* Build(Scene& scene);
};
