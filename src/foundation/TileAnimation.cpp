/*
 * Plays a grid of frames by moving a material's texture offset from cell to cell. Awake scales the
 * texture to one cell and draws a random start cell; Update works out the cell from the clock, so
 * no frame counter has to be advanced.
 */
#include "foundation/TileAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

void TileAnimation::Awake() {
    renderer_ = gameObject()->GetComponent<Renderer>();
    if (renderer_) {
        if (auto mat = renderer_->OwnMaterial())
            mat->mainTextureScale = Vector2(1.0f / static_cast<float>(xFrames), 1.0f / static_cast<float>(yFrames));
    } else {
        Log::Debug("TileAnimation", gameObject()->name + ": no renderer");
    }
    if (billboard && !mainCamera) mainCamera = Camera::main();
    int cells = xFrames * yFrames;
    // A value in [0, 1) times the cell count, truncated.
    randomStart = std::clamp(static_cast<int>(Random::value() * static_cast<float>(cells)), 0, std::max(cells - 1, 0));
}

void TileAnimation::Update() {
    int cells = xFrames * yFrames;
    // A zero frame count would make the remainders below divide by zero.
    if (cells <= 0) return;
    long step = static_cast<long>(std::floor(Time::time() * speed)) + randomStart;
    // The double remainder keeps the cell in range for a negative speed: with 8 cells, step -3
    // gives 5.
    frame = static_cast<int>(((step % cells) + cells) % cells);
    if (renderer_) {
        // Frame 0 is the top left cell, while the offset counts from the bottom: in a 4 x 2 grid,
        // frame 5 gives (0.25, 0).
        if (auto mat = renderer_->material())
            mat->mainTextureOffset =
                Vector2(static_cast<float>(frame % xFrames) / static_cast<float>(xFrames),
                        1.0f - static_cast<float>(frame / xFrames + 1) / static_cast<float>(yFrames));
    }
    if (billboard && !mainCamera) mainCamera = Camera::main();
    if (billboard && mainCamera) {
        Transform& cam = mainCamera->transform();
        // Looks along the camera's direction instead of at the camera, which keeps the object
        // parallel to the screen.
        transform().LookAt(transform().position() + cam.forward(), cam.up());
    }
}
