#include "screens/LinePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextureLibrary.h"

float LinePicture::Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

float LinePicture::Ring(float px, float py, float cx, float cy, float r) { return std::fabs(std::hypot(px - cx, py - cy) - r); }

namespace {
// The pictures painted so far, by name, with the size and border they were painted at: a name stands for one
// drawing, so while the library still holds the very picture painted for it, painting it again gives the same.
struct Painted {
    int size = 0, border = 0;
    std::weak_ptr<const TextureLibrary::Picture> picture;
};
std::map<std::string, Painted, std::less<>>& PaintedPictures() {
    static std::map<std::string, Painted, std::less<>> painted;
    return painted;
}
}  // namespace

// 4 x 4 samples a pixel give soft edges.
void LinePicture::Paint(const char* name, const std::function<bool(float, float)>& inside, int size, int border) {
    auto& painted = PaintedPictures();
    if (auto it = painted.find(std::string_view(name)); it != painted.end() && it->second.size == size &&
                                                        it->second.border == border && TextureLibrary::Holds(name)) {
        const std::shared_ptr<const TextureLibrary::Picture> kept = it->second.picture.lock();
        if (kept && kept == TextureLibrary::Find(name)) return;
    }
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
    painted[name] = {size, border, TextureLibrary::Find(name)};
}
