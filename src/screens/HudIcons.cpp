/*
 * Draws the interface's icons from formulas. Each Paint call passes a test that says whether a
 * point of the unit square is inked, and LinePicture samples it into a texture registered under
 * the icon's name. The tests keep no state and compare distances: near a segment or circle gives a
 * stroke, inside a box or disc a filled shape.
 */
#include "screens/HudIcons.h"

#include <algorithm>
#include <cmath>

#include "screens/LinePicture.h"

namespace {
constexpr float kLine = LinePicture::kLine;
// The ends a and b must differ, since LinePicture::Segment divides by the squared length between
// them.
float Seg(float u, float v, float ax, float ay, float bx, float by) { return LinePicture::Segment(u, v, ax, ay, bx, by); }
float Ring(float u, float v, float cx, float cy, float r) { return LinePicture::Ring(u, v, cx, cy, r); }
}  // namespace

void HudIcons::Register() {
    LinePicture::Paint(kHand, [](float u, float v) {
        // An open hand: a palm and four fingers with a thumb.
        float palm = std::max(std::fabs(u - 0.5f) - 0.14f, std::fabs(v - 0.64f) - 0.14f);
        bool fingers = false;
        for (int i = 0; i < 4; ++i) {
            float x = 0.38f + 0.08f * static_cast<float>(i);
            // Fingers stand at u 0.38, 0.46, 0.54 and 0.62, each 0.07 wide, which leaves 0.01
            // between them; they rise from v 0.5, the palm's top edge, and the outer two stop 0.06
            // lower.
            fingers = fingers || Seg(u, v, x, 0.5f, x, 0.2f + (i == 0 || i == 3 ? 0.06f : 0.0f)) < 0.035f;
        }
        bool thumb = Seg(u, v, 0.36f, 0.66f, 0.22f, 0.5f) < 0.035f;
        return palm < 0.0f || fingers || thumb;
    });
    LinePicture::Paint(kDrop, [](float u, float v) {
        // An arrow down onto a line.
        float d = std::min({Seg(u, v, 0.5f, 0.16f, 0.5f, 0.66f), Seg(u, v, 0.32f, 0.48f, 0.5f, 0.66f),
                            Seg(u, v, 0.68f, 0.48f, 0.5f, 0.66f), Seg(u, v, 0.24f, 0.84f, 0.76f, 0.84f)});
        return d < kLine;
    });
    LinePicture::Paint(kStand, [](float u, float v) {
        // A standing figure.
        float d = std::min({Ring(u, v, 0.5f, 0.17f, 0.07f), Seg(u, v, 0.5f, 0.28f, 0.5f, 0.58f), Seg(u, v, 0.5f, 0.58f, 0.38f, 0.86f),
                            Seg(u, v, 0.5f, 0.58f, 0.62f, 0.86f), Seg(u, v, 0.32f, 0.42f, 0.68f, 0.42f)});
        return d < kLine;
    });
    LinePicture::Paint(kCrawl, [](float u, float v) {
        // A figure on hands and knees.
        float d = std::min({Ring(u, v, 0.22f, 0.46f, 0.07f), Seg(u, v, 0.3f, 0.52f, 0.7f, 0.56f), Seg(u, v, 0.34f, 0.54f, 0.3f, 0.8f),
                            Seg(u, v, 0.66f, 0.56f, 0.62f, 0.8f), Seg(u, v, 0.62f, 0.8f, 0.84f, 0.8f)});
        return d < kLine;
    });
    LinePicture::Paint(kPause, [](float u, float v) {
        return std::min(Seg(u, v, 0.38f, 0.26f, 0.38f, 0.74f), Seg(u, v, 0.62f, 0.26f, 0.62f, 0.74f)) < kLine * 1.6f;
    });
    LinePicture::Paint(kBag, [](float u, float v) {
        // A bag with a handle.
        float body = std::max(std::fabs(u - 0.5f) - 0.27f, std::fabs(v - 0.62f) - 0.22f);
        float handle = v < 0.42f ? Ring(u, v, 0.5f, 0.4f, 0.13f) : 1.0f;
        // The box distance is negative inside and zero on the edge, so its absolute value gives an
        // outline where the palm's plain test fills.
        return std::fabs(body) < kLine || handle < kLine;
    });
    LinePicture::Paint(kBulb, [](float u, float v) {
        float glass = v < 0.6f ? Ring(u, v, 0.5f, 0.4f, 0.22f) : 1.0f;
        float neck = std::min({Seg(u, v, 0.4f, 0.6f, 0.4f, 0.72f), Seg(u, v, 0.6f, 0.6f, 0.6f, 0.72f),
                               Seg(u, v, 0.4f, 0.72f, 0.6f, 0.72f), Seg(u, v, 0.43f, 0.82f, 0.57f, 0.82f)});
        return glass < kLine || neck < kLine;
    });
    LinePicture::Paint(kEye, [](float u, float v) {
        // An eye: two arcs and a pupil.
        float upper = Ring(u, v, 0.5f, 0.86f, 0.46f) + (v > 0.5f ? 1.0f : 0.0f);
        // Adding 1 drops the half of each circle beyond v 0.5; the arcs left over meet near u 0.21
        // and 0.79, the eye's corners.
        float lower = Ring(u, v, 0.5f, 0.14f, 0.46f) + (v < 0.5f ? 1.0f : 0.0f);
        return std::min(upper, lower) < kLine || std::hypot(u - 0.5f, v - 0.5f) < 0.1f;
    });
    LinePicture::Paint(kSpark, [](float u, float v) {
        // A four-pointed spark.
        float a = std::fabs(u - 0.5f), b = std::fabs(v - 0.5f);
        // Each tip reaches 0.62 squared, about 0.38, from the centre, but a diagonal point only
        // about 0.10 per axis, so the sides curve inward.
        return std::sqrt(a) + std::sqrt(b) < 0.62f;
    });
    LinePicture::Paint(kRing, [](float u, float v) { return Ring(u, v, 0.5f, 0.5f, 0.44f) < kLine * 0.7f; });
    LinePicture::Paint(kDot, [](float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) < 0.46f; });
    LinePicture::Paint(kVignette, [](float u, float v) {
        // Ink toward the edges only; the centre stays clear.
        float d = std::max(std::fabs(u - 0.5f), std::fabs(v - 0.5f));
        // The first test inks a frame 0.12 wide; the second rounds the clear area's corners, which
        // lie about 0.54 from the centre.
        return d > 0.38f || std::hypot(u - 0.5f, v - 0.5f) > 0.5f;
    });
}
