#include "screens/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "screens/LinePicture.h"

namespace {
void Paint(const char* name, const std::function<bool(float, float)>& inside, int size = 64, int border = 0) {
    LinePicture::Paint(name, inside, size, border);
}
constexpr auto Segment = &LinePicture::Segment;
constexpr auto Ring = &LinePicture::Ring;
constexpr float kLine = LinePicture::kLine;

// Distance outside a rounded square of half-side h and corner radius r centred at (0.5, 0.5) (negative inside).
float RoundedSquare(float u, float v, float h, float r) {
    float qx = std::fabs(u - 0.5f) - (h - r), qy = std::fabs(v - 0.5f) - (h - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

void MenuIcons::Register() {
    Paint(kCoin, [](float u, float v) {
        float d = std::hypot(u - 0.5f, v - 0.5f);
        return d < 0.46f && !(std::fabs(d - 0.33f) < 0.03f);
    });
    Paint(kGamepad, [](float u, float v) {
        // A rounded body outline with a cross on the left and two buttons on the right.
        float bx = std::max(std::fabs(u - 0.5f) - 0.26f, 0.0f), by = std::max(std::fabs(v - 0.5f) - 0.08f, 0.0f);
        float body = std::fabs(std::hypot(bx, by) - 0.16f);
        float cross = std::min(Segment(u, v, 0.24f, 0.5f, 0.40f, 0.5f), Segment(u, v, 0.32f, 0.42f, 0.32f, 0.58f));
        float buttons = std::min(std::hypot(u - 0.66f, v - 0.46f), std::hypot(u - 0.74f, v - 0.55f)) - 0.035f;
        return body < kLine * 0.8f || cross < kLine * 0.8f || buttons < 0.0f;
    });
    Paint(kStar, [](float u, float v) {
        // A five-pointed star's outline.
        float best = 1;
        for (int i = 0; i < 10; ++i) {
            auto corner = [](int k, float& x, float& y) {
                float a = std::numbers::pi_v<float> * (0.5f + static_cast<float>(k) * 0.2f);
                float r = k % 2 == 0 ? 0.44f : 0.19f;
                x = 0.5f + r * std::cos(a);
                y = 0.53f - r * std::sin(a);
            };
            float ax, ay, bx, by;
            corner(i, ax, ay);
            corner(i + 1, bx, by);
            best = std::min(best, Segment(u, v, ax, ay, bx, by));
        }
        return best < kLine;
    });
    Paint(kTrophy, [](float u, float v) {
        // A cup on a stem and a base, with handles.
        float cup = v < 0.52f ? std::fabs(std::hypot((u - 0.5f) / 1.0f, std::max(v - 0.2f, 0.0f)) - 0.22f) : 1.0f;
        float rim = Segment(u, v, 0.28f, 0.2f, 0.72f, 0.2f);
        float stem = Segment(u, v, 0.5f, 0.42f, 0.5f, 0.72f);
        float base = Segment(u, v, 0.34f, 0.8f, 0.66f, 0.8f);
        float handles = std::min(Ring(u, v, 0.24f, 0.32f, 0.09f) + (u > 0.26f ? 1.0f : 0.0f),
                                 Ring(u, v, 0.76f, 0.32f, 0.09f) + (u < 0.74f ? 1.0f : 0.0f));
        return std::min({cup, rim, stem, base, handles}) < kLine;
    });
    Paint(kGear, [](float u, float v) {
        // A ring with eight teeth and a hole.
        float a = std::atan2(v - 0.5f, u - 0.5f);
        float d = std::hypot(u - 0.5f, v - 0.5f);
        float teeth = std::cos(a * 8) > 0.3f ? 0.44f : 0.34f;
        return d < teeth && d > 0.14f;
    });
    Paint(kBoxTicked, [](float u, float v) {
        // The box filled, the tick left empty so the panel shows through it.
        float tick = std::min(Segment(u, v, 0.26f, 0.52f, 0.43f, 0.69f), Segment(u, v, 0.43f, 0.69f, 0.76f, 0.30f));
        return RoundedSquare(u, v, 0.46f, 0.14f) < 0 && tick > 0.065f;
    });
    // 48 texels with 16 at each edge kept whole: the outline stays thin at any size.
    Paint(kTabOutline, [](float u, float v) {
        float d = RoundedSquare(u, v, 0.48f, 0.22f);
        return d < 0 && d > -0.035f;
    }, 48, 16);
    // Arrows: a shaft and a head, pointing left or (mirrored) right.
    for (const char* name : {kBack, kForward}) {
        const bool right = name == kForward;
        Paint(name, [right](float u, float v) {
            if (right) u = 1 - u;
            float shaft = Segment(u, v, 0.22f, 0.5f, 0.8f, 0.5f);
            float head = std::min(Segment(u, v, 0.22f, 0.5f, 0.46f, 0.26f), Segment(u, v, 0.22f, 0.5f, 0.46f, 0.74f));
            return std::min(shaft, head) < kLine * 1.1f;
        });
    }
    Paint(kCard, [](float u, float v) {
        float frame = std::fabs(RoundedSquare(u, (v - 0.5f) * 1.4f + 0.5f, 0.42f, 0.08f));
        float lines = std::min({Segment(u, v, 0.48f, 0.40f, 0.78f, 0.40f), Segment(u, v, 0.48f, 0.52f, 0.78f, 0.52f),
                                Segment(u, v, 0.22f, 0.64f, 0.78f, 0.64f)});
        float head = std::hypot(u - 0.32f, v - 0.43f) - 0.07f;
        return frame < kLine * 0.8f || lines < kLine * 0.7f || head < 0;
    });
    Paint(kMoon, [](float u, float v) {
        return std::hypot(u - 0.5f, v - 0.5f) < 0.38f && std::hypot(u - 0.66f, v - 0.40f) > 0.32f;
    });
}
