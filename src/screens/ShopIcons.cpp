/*
 * Draws the shop's pictures in code. All but the glow are handed to LinePicture as a test that
 * tells, for a point (u, v), whether ink falls there; the tests measure distances to segments and
 * circles and compare them with a line width. Coordinates are fractions of the picture, with v
 * growing downwards. The glow needs graded alpha, which a yes or no cannot give, so its pixels are
 * filled by hand and registered directly.
 */
#include "screens/ShopIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/TextureLibrary.h"
#include "screens/LinePicture.h"
#include "screens/MenuIcons.h"

namespace {
// A point is inked when its distance to a shape is below this; the factors beside it in the tests
// make single strokes thinner or bolder.
constexpr float L = LinePicture::kLine;
float Seg(float u, float v, float ax, float ay, float bx, float by) { return LinePicture::Segment(u, v, ax, ay, bx, by); }
float Ring(float u, float v, float cx, float cy, float r) { return LinePicture::Ring(u, v, cx, cy, r); }
// A rectangle's outline, corners (x0, y0) to (x1, y1).
float Box(float u, float v, float x0, float y0, float x1, float y1) {
    // The smallest of the four distances is the one to the nearest edge, so the middle of the
    // rectangle stays blank.
    return std::min({Seg(u, v, x0, y0, x1, y0), Seg(u, v, x1, y0, x1, y1), Seg(u, v, x1, y1, x0, y1),
                     Seg(u, v, x0, y1, x0, y0)});
}
}  // namespace

void ShopIcons::Register() {
    LinePicture::Paint(kVeil, [](float u, float v) {
        // A hooded head: the veil's arch and the face's oval inside.
        float arch = v < 0.8f ? Ring(u, v, 0.5f, 0.5f, 0.34f) : 1.0f;
        // The sides start where the arch of radius 0.34 is widest, at u 0.5 - 0.34 = 0.16 and its
        // mirror 0.84, so the lines join.
        float sides = std::min(Seg(u, v, 0.16f, 0.5f, 0.12f, 0.9f), Seg(u, v, 0.84f, 0.5f, 0.88f, 0.9f));
        float face = std::fabs(std::hypot((u - 0.5f) / 0.75f, v - 0.55f) - 0.17f);
        return arch < L || sides < L || face < L * 0.8f;
    });
    LinePicture::Paint(kHalo, [](float u, float v) {
        // Stretching v by 3.2 flattens the circle: it reaches 0.3 sideways but only 0.3 / 3.2 =
        // 0.094 up and down. The stroke thins by the same factor at top and bottom, hence the
        // bolder limit for it.
        float halo = std::fabs(std::hypot(u - 0.5f, (v - 0.26f) * 3.2f) - 0.3f);
        float head = Ring(u, v, 0.5f, 0.64f, 0.22f);
        return halo < L * 1.6f || head < L;
    });
    LinePicture::Paint(kPumpkin, [](float u, float v) {
        float body = std::fabs(std::hypot((u - 0.5f) / 1.25f, v - 0.58f) - 0.28f);
        // The same centre and height as the body but 0.28 * 0.5 = 0.14 to each side instead of
        // 0.35, which reads as a rib on its front.
        float rib = std::fabs(std::hypot((u - 0.5f) / 0.5f, v - 0.58f) - 0.28f);
        float stem = Seg(u, v, 0.5f, 0.3f, 0.56f, 0.14f);
        return body < L || (rib < L * 0.7f && v > 0.32f) || stem < L;
    });
    LinePicture::Paint(kCrown, [](float u, float v) {
        float zig = std::min({Seg(u, v, 0.16f, 0.3f, 0.33f, 0.55f), Seg(u, v, 0.33f, 0.55f, 0.5f, 0.24f),
                              Seg(u, v, 0.5f, 0.24f, 0.67f, 0.55f), Seg(u, v, 0.67f, 0.55f, 0.84f, 0.3f)});
        float band = std::min({Seg(u, v, 0.16f, 0.3f, 0.2f, 0.76f), Seg(u, v, 0.84f, 0.3f, 0.8f, 0.76f),
                               Seg(u, v, 0.2f, 0.76f, 0.8f, 0.76f)});
        return zig < L || band < L;
    });
    LinePicture::Paint(kTool, [](float u, float v) {
        // A wrench: a ringed head on a handle.
        float head = Ring(u, v, 0.32f, 0.32f, 0.15f);
        // Ink near this diagonal is left out, which opens the ring at its upper left, opposite the
        // handle.
        float gap = Seg(u, v, 0.22f, 0.22f, 0.32f, 0.32f);
        float handle = std::min(Seg(u, v, 0.42f, 0.42f, 0.8f, 0.8f), Seg(u, v, 0.46f, 0.38f, 0.84f, 0.76f));
        return (head < L && gap > L * 1.5f) || handle < L * 0.8f;
    });
    LinePicture::Paint(kFlame, [](float u, float v) {
        // Above v 0.62 the vertical term is zero, so only the lower bowl is kept. It reaches 0.26
        // * 0.8 = 0.208 to each side, which meets the feet of the tip's lines at 0.29 and 0.71.
        float outer = std::fabs(std::hypot((u - 0.5f) / 0.8f, std::max(v - 0.62f, 0.0f) * 1.0f) - 0.26f);
        float tip = std::min(Seg(u, v, 0.29f, 0.62f, 0.5f, 0.12f), Seg(u, v, 0.71f, 0.62f, 0.5f, 0.12f));
        float inner = std::fabs(std::hypot((u - 0.5f) / 0.8f, v - 0.7f) - 0.1f);
        return (outer < L && v > 0.6f) || tip < L || inner < L * 0.8f;
    });
    LinePicture::Paint(kCalendar, [](float u, float v) {
        float frame = Box(u, v, 0.18f, 0.24f, 0.82f, 0.84f);
        float bar = Seg(u, v, 0.18f, 0.4f, 0.82f, 0.4f);
        float rings = std::min(Seg(u, v, 0.36f, 0.14f, 0.36f, 0.3f), Seg(u, v, 0.64f, 0.14f, 0.64f, 0.3f));
        float plus = std::min(Seg(u, v, 0.5f, 0.5f, 0.5f, 0.74f), Seg(u, v, 0.38f, 0.62f, 0.62f, 0.62f));
        return frame < L || bar < L || rings < L || plus < L * 0.9f;
    });
    LinePicture::Paint(kBox, [](float u, float v) {
        float front = Box(u, v, 0.18f, 0.4f, 0.82f, 0.84f);
        float lid = std::min({Seg(u, v, 0.18f, 0.4f, 0.3f, 0.2f), Seg(u, v, 0.3f, 0.2f, 0.7f, 0.2f),
                              Seg(u, v, 0.7f, 0.2f, 0.82f, 0.4f)});
        float latch = Seg(u, v, 0.5f, 0.4f, 0.5f, 0.56f);
        return front < L || lid < L || latch < L;
    });
    LinePicture::Paint(kMask, [](float u, float v) {
        float face = std::fabs(std::hypot((u - 0.5f) / 0.8f, (v - 0.5f) / 1.05f) - 0.32f);
        // Taking off the radius makes the value negative inside either eye, so the eyes are
        // filled, not outlined.
        float eyes = std::min(std::hypot((u - 0.37f) / 1.5f, v - 0.44f), std::hypot((u - 0.63f) / 1.5f, v - 0.44f)) - 0.05f;
        float crack = std::min(Seg(u, v, 0.5f, 0.16f, 0.45f, 0.36f), Seg(u, v, 0.45f, 0.36f, 0.53f, 0.5f));
        return face < L || eyes < 0 || crack < L * 0.6f;
    });
    LinePicture::Paint(kStar, [](float u, float v) {
        float d = 1;
        for (int i = 0; i < 4; ++i) {
            // Four strokes through the centre, 45 degrees apart, make eight rays: long ones
            // upright and level, short ones on the diagonals.
            float a = 3.14159265f * 0.25f * static_cast<float>(i);
            float r = i % 2 == 0 ? 0.38f : 0.2f;
            d = std::min(d, Seg(u, v, 0.5f - r * std::cos(a), 0.5f - r * std::sin(a), 0.5f + r * std::cos(a),
                                0.5f + r * std::sin(a)));
        }
        return d < L * 0.9f || std::hypot(u - 0.5f, v - 0.5f) < 0.08f;
    });
    LinePicture::Paint(kCoins, [](float u, float v) {
        // Three coins, stacked and overlapping.
        float a = Ring(u, v, 0.36f, 0.6f, 0.2f), b = Ring(u, v, 0.62f, 0.46f, 0.2f);
        // Hides the rear circle's line where the front one covers it.
        bool inB = std::hypot(u - 0.62f, v - 0.46f) < 0.2f;
        float c = Ring(u, v, 0.62f, 0.46f, 0.11f);
        return (a < L && !inB) || b < L || c < L * 0.7f;
    });
    LinePicture::Paint(kVideo, [](float u, float v) {
        float screen = Box(u, v, 0.14f, 0.24f, 0.86f, 0.76f);
        // A filled triangle pointing right: its half height is 0.2 * 0.7 = 0.14 at u 0.42 and
        // shrinks to nothing at 0.62.
        bool play = u > 0.42f && u < 0.62f && std::fabs(v - 0.5f) < (0.62f - u) * 0.7f;
        return screen < L || play;
    });
    LinePicture::Paint(kGift, [](float u, float v) {
        float box = Box(u, v, 0.2f, 0.42f, 0.8f, 0.84f);
        float lid = Box(u, v, 0.16f, 0.3f, 0.84f, 0.42f);
        float ribbon = Seg(u, v, 0.5f, 0.3f, 0.5f, 0.84f);
        float bow = std::min(Ring(u, v, 0.4f, 0.22f, 0.08f), Ring(u, v, 0.6f, 0.22f, 0.08f));
        return box < L || lid < L || ribbon < L || bow < L * 0.8f;
    });
    LinePicture::Paint(kCheck, [](float u, float v) {
        bool disc = std::hypot(u - 0.5f, v - 0.5f) < 0.46f;
        // The tick is cut out of the filled disc, so what lies behind the picture shows through
        // it.
        float tick = std::min(Seg(u, v, 0.28f, 0.52f, 0.44f, 0.68f), Seg(u, v, 0.44f, 0.68f, 0.74f, 0.34f));
        return disc && tick > L * 1.5f;
    });
    LinePicture::Paint(kRing, [](float u, float v) { return Ring(u, v, 0.5f, 0.5f, 0.4f) < L * 1.4f; });
    // A soft round glow: written by hand, its alpha falls off from the middle.
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float d = std::hypot((static_cast<float>(x) + 0.5f) / 64 - 0.5f, (static_cast<float>(y) + 0.5f) / 64 - 0.5f) / 0.5f;
            // In the corners d exceeds 1, about 1.39 at pixel (0, 0). Without the clamp the square
            // below would turn that negative value into a visible alpha of 39.
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            // Squaring makes the glow fade faster than a straight slope: halfway out, 0.5 * 0.5 *
            // 255 gives 63.
            px[i + 3] = static_cast<uint8_t>(a * a * 255);
        }
    TextureLibrary::Register(kGlow, 64, 64, std::move(px));
}
