#include "screens/AchievementIcons.h"

#include <algorithm>
#include <cmath>

#include "screens/LinePicture.h"

namespace {
constexpr float kLine = LinePicture::kLine;

// The ribbon: two bands from the top edge down to the medal.
float Ribbon(float u, float v) {
    return std::min(LinePicture::Segment(u, v, 0.30f, 0.06f, 0.44f, 0.38f), LinePicture::Segment(u, v, 0.70f, 0.06f, 0.56f, 0.38f));
}

// A rounded bar filling the picture, with `border` texels kept whole at each end.
bool InBar(float u, float v) {
    const float r = 0.5f;
    float qx = std::max(std::fabs(u - 0.5f) - (0.5f - r * 0.5f), 0.0f) * 2, qy = std::fabs(v - 0.5f);
    return std::hypot(qx, qy) < r - 0.04f;
}
}  // namespace

void AchievementIcons::Register() {
    LinePicture::Paint(kMedal, [](float u, float v) {
        float d = std::hypot(u - 0.5f, v - 0.64f);
        // The disc with a ring cut into it, so it reads as struck metal.
        bool disc = d < 0.30f && std::fabs(d - 0.22f) > 0.025f;
        return disc || Ribbon(u, v) < kLine * 1.3f;
    });
    LinePicture::Paint(kMedalOutline, [](float u, float v) {
        return LinePicture::Ring(u, v, 0.5f, 0.64f, 0.28f) < kLine || Ribbon(u, v) < kLine;
    });
    LinePicture::Paint(kTick, [](float u, float v) {
        return std::min(LinePicture::Segment(u, v, 0.20f, 0.52f, 0.42f, 0.74f), LinePicture::Segment(u, v, 0.42f, 0.74f, 0.82f, 0.28f)) <
               kLine * 1.6f;
    });
    LinePicture::Paint(kBar, InBar, 48, 16);
    LinePicture::Paint(kBarHatched, [](float u, float v) {
        // The bar's edge and slanted hatching inside it.
        bool inside = InBar(u, v);
        bool edge = inside && !InBar((u - 0.5f) * 1.08f + 0.5f, (v - 0.5f) * 1.5f + 0.5f);
        bool hatch = std::fmod((u + v) * 6.0f, 1.0f) < 0.42f;
        return edge || (inside && hatch);
    }, 48, 16);
}
