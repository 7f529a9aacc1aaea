#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

// One burnable mesh of a fire component: the renderer, its own look, the copy that darkens while it
// burns and the flame growing out of it.
struct MeshBurnData {
    Ref<MeshRenderer> mesh;
    std::shared_ptr<const TriangleMesh> originalMesh;  // the flame's emission shape
    std::shared_ptr<Material> originalMaterial;
    std::shared_ptr<Material> transitionMaterial;  // made on first use, then reused
    // How far the transition material is darkened: white shows the mesh's own colour, black is charred.
    // The transition material's colour is its own colour times this.
    Color transition = Color::white();
    Ref<GameObject> fireEmitter;                   // the flame while it exists
};
