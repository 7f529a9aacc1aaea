#pragma once
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

// Scrolling water: moves the main texture of a shared material along its second axis.
class AnimateUVs : public Behaviour {
public:
    std::shared_ptr<Material> riversMat;
    float y = 0.0f;  // texture lengths per second along the second axis
    float x = 0.0f;            // not used for the effect
    float scrollSpeed = 0.5f;  // not used for the effect
    bool animate = false;      // not used for the effect

    // Every frame: offset (0, time x y wrapped to (-1, 1) with the sign of time x y).
    void Update() override;

private:
    bool warned_ = false;
};
