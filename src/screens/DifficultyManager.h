#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;

// The game scene's view and sight settings of the chosen difficulty, applied once when the level
// starts: fog, the player camera's reach, how far the nuns see and how far the child reaches.
class DifficultyManager : public Behaviour {
public:
    Ref<Camera> mainCamera;       // the player's camera
    Ref<Camera> cinematicCamera;  // the cut-scene camera

    // Applies the table for `mode` (0 to 4, 5 for dream mode).
    void Apply(int mode);

    void Start() override;
};
