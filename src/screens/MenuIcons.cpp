#include "screens/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/render/TextureLibrary.h"

namespace {
constexpr int kSize = 64;

}  // namespace

float MenuIcons::Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

namespace {
// Distance outside a rounded square of half-side h and corner radius r centred at (0.5, 0.5) (negative inside).
float RoundedSquare(float u, float v, float h, float r) {
    float qx = std::fabs(u - 0.5f) - (h - r), qy = std::fabs(v - 0.5f) - (h - r);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

float MenuIcons::Ring(float px, float py, float cx, float cy, float r) { return std::fabs(std::hypot(px - cx, py - cy) - r); }

// 4 x 4 samples a pixel give soft edges.
void MenuIcons::Paint(const char* name, const std::function<bool(float, float)>& inside, int size, int border) {
    const int kSize = size;
    std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) / kSize;
                    float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) / kSize;
                    if (inside(u, v)) ++hits;
                }
            size_t i = (static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = static_cast<uint8_t>(hits * 255 / 16);
        }
    TextureLibrary::Register(name, kSize, kSize, std::move(px), true, border);
}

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
