#pragma once

class Scene;
class StartCinematicManager;

// Scene 4, the intro: a taxi leaves the child at the school gate at night; the camera turns from the
// road to the school's door and the garage, where the nun comes out, walks up and strikes. Built of
// primitive shapes, lit by the moon and a lamp over the door; the camera's turn and the events are the
// clip "cinematic_start". Over it: the skip button and the black fade.
struct IntroScene {
    static StartCinematicManager* Build(Scene& scene);
};
