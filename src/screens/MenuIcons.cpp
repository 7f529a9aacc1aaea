#include "screens/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "screens/LinePicture.h"

namespace {
constexpr auto Paint = &LinePicture::Paint;
constexpr auto Segment = &LinePicture::Segment;
constexpr auto Ring = &LinePicture::Ring;
constexpr float kLine = LinePicture::kLine;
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
}
