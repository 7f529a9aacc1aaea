/*
 * Manages the first material slot, with ownsFirst_ telling whether it already holds this
 * renderer's copy.
 */
#include "platform/render/Renderer.h"

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
    // Others may hold m too, so the next OwnMaterial call must copy again.
    ownsFirst_ = false;
}

std::shared_ptr<Material> Renderer::OwnMaterial() {
    if (materials.empty() || !materials.front()) return nullptr;
    if (!ownsFirst_) {
        materials.front() = std::make_shared<Material>(*materials.front());
        ownsFirst_ = true;
    }
    return materials.front();
}
