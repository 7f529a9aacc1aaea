#include "platform/render/Camera.h"

#include <algorithm>

namespace {
// Every camera that exists, in creation order.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() { registry().push_back(this); }

Camera::~Camera() { std::erase(registry(), this); }

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}
