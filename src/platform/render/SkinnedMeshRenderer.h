#pragma once
#include "platform/render/Renderer.h"

// A body mesh bent by its ragdoll or animation bones; here it holds what the game switches:
// enabled and materials.
class SkinnedMeshRenderer : public Renderer {};
