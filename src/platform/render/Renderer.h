#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

// Base of everything drawn in the world: drawn only while enabled on an active object, with its
// materials (one per sub-mesh).
class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;

    // The first material (null when there is none). It is shared: a change shows on every renderer
    // that holds the same material.
    std::shared_ptr<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    // Puts m in the first slot.
    void SetMaterial(std::shared_ptr<Material> m);
    // The first material, replaced on the first call by a copy that only this renderer holds, so that
    // changing it leaves the other holders of the original alone. Null when there is none.
    std::shared_ptr<Material> OwnMaterial();

    bool castShadows = true;
    bool receiveShadows = true;

private:
    bool ownsFirst_ = false;
};
