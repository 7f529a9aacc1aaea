/*
 * Keeps one program-wide list of enabled beams for the renderer to walk. The listed_ flag stops
 * double entries, and the destructor removes a beam still listed, so no dangling pointer stays.
 */
#include "platform/render/VolumetricLightBeam.h"

#include <algorithm>

namespace {
std::vector<VolumetricLightBeam*>& Enabled() {
    static std::vector<VolumetricLightBeam*> beams;
    return beams;
}
}  // namespace

const std::vector<VolumetricLightBeam*>& VolumetricLightBeam::enabledBeams() { return Enabled(); }

VolumetricLightBeam::~VolumetricLightBeam() {
    if (listed_) std::erase(Enabled(), this);
}

void VolumetricLightBeam::OnEnable() {
    if (!listed_) Enabled().push_back(this);
    listed_ = true;
}

void VolumetricLightBeam::OnDisable() {
    if (listed_) std::erase(Enabled(), this);
    listed_ = false;
}
