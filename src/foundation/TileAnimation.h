#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

// Sprite-sheet animation of xFrames x yFrames cells on the object's first material, played left to
// right and top to bottom from a random cell; optionally turned to face the way the camera faces.
class TileAnimation : public Behaviour {
public:
    int xFrames = 4;
    int yFrames = 4;
    float speed = 0.0f;  // cells per second
    bool billboard = true;
    Ref<Camera> mainCamera;  // the main camera when left empty

    int frame = 0;  // the cell shown, 0 .. xFrames x yFrames - 1
    int randomStart = 0;

    // Once at creation: takes the renderer (its first material becomes its own, so that two sheets
    // sharing a material still show their own cells), sets the cell size, takes the main camera when
    // billboarding without one, and picks the random start cell.
    void Awake() override;
    // Every frame: picks the cell for the current time and, with billboard, faces the camera's way
    // (a main camera that did not exist yet at creation is taken when it appears).
    void Update() override;

private:
    Ref<Renderer> renderer_;
};
