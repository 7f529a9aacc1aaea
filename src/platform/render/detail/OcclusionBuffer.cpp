#include "platform/render/detail/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace {
// In front of the near plane: GL's clip space keeps z >= -w.
float NearSide(const glm::vec4& v) { return v.z + v.w; }
}  // namespace

void OcclusionBuffer::Begin(const glm::mat4& viewProjection, float aspect, int width) {
    viewProjection_ = viewProjection;
    width_ = std::max(width, 1);
    height_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) / std::max(aspect, 0.01f))));
    tilesX_ = (width_ + kTile - 1) / kTile;
    tilesY_ = (height_ + kTile - 1) / kTile;
    depth_.assign(static_cast<size_t>(width_) * height_, 1.0f);
    tileFarthest_.assign(static_cast<size_t>(tilesX_) * tilesY_, 1.0f);
    tileStale_.assign(tileFarthest_.size(), 0);
}

void OcclusionBuffer::AddOccluder(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                                  const glm::mat4& model) {
    const glm::mat4 toClip = viewProjection_ * model;
    std::vector<glm::vec4> clip(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) clip[i] = toClip * glm::vec4(positions[i], 1.0f);
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= clip.size() || indices[i + 1] >= clip.size() || indices[i + 2] >= clip.size()) continue;
        const glm::vec4 v[3] = {clip[indices[i]], clip[indices[i + 1]], clip[indices[i + 2]]};
        // Wholly beyond one side of the view: nothing to draw.
        bool outside = false;
        for (int axis = 0; axis < 3 && !outside; ++axis) {
            outside = (v[0][axis] > v[0].w && v[1][axis] > v[1].w && v[2][axis] > v[2].w) ||
                      (axis < 2 && v[0][axis] < -v[0].w && v[1][axis] < -v[1].w && v[2][axis] < -v[2].w);
        }
        if (outside) continue;
        DrawClipped(v);
    }
}

void OcclusionBuffer::DrawClipped(const glm::vec4* v) {
    // Cut away what lies behind the near plane: the triangle becomes a triangle or a four-sided piece.
    glm::vec4 kept[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        const glm::vec4 &a = v[i], &b = v[(i + 1) % 3];
        const float da = NearSide(a), db = NearSide(b);
        if (da >= 0) kept[n++] = a;
        if ((da >= 0) != (db >= 0)) kept[n++] = a + (b - a) * (da / (da - db));
    }
    for (int i = 1; i + 1 < n; ++i) DrawTriangle(kept[0], kept[i], kept[i + 1]);
}

void OcclusionBuffer::DrawTriangle(const glm::vec4& ca, const glm::vec4& cb, const glm::vec4& cc) {
    auto toWindow = [&](const glm::vec4& c) {
        const float w = std::max(c.w, 1e-6f);
        return glm::vec3((c.x / w * 0.5f + 0.5f) * static_cast<float>(width_),
                         (c.y / w * 0.5f + 0.5f) * static_cast<float>(height_), c.z / w * 0.5f + 0.5f);
    };
    glm::vec3 a = toWindow(ca), b = toWindow(cb), c = toWindow(cc);
    // GL's window space has y up, where counter-clockwise is positive: fronts wind clockwise.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(area < 0.0f)) return;
    std::swap(b, c);
    area = -area;

    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1) return;

    // Depth across the triangle's plane, d = A x + B y + C, and the farthest it reaches within a pixel
    // from the depth at the pixel's middle; never beyond the triangle's farthest corner.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float A = -normal.x / normal.z, B = -normal.y / normal.z;
    const float C = a.z - A * a.x - B * a.y;
    const float spread = 0.5f * (std::fabs(A) + std::fabs(B));
    const float farthest = std::min(std::max({a.z, b.z, c.z}), 1.0f);

    // Edge functions, each >= 0 inside (counter-clockwise now), stepped pixel by pixel.
    struct Edge {
        float dx, dy, start;
    };
    auto edge = [&](const glm::vec3& p, const glm::vec3& q) {
        // (q - p) x (m - p) at the first pixel's middle m.
        const float mx = static_cast<float>(x0) + 0.5f, my = static_cast<float>(y0) + 0.5f;
        return Edge{-(q.y - p.y), q.x - p.x, (q.x - p.x) * (my - p.y) - (q.y - p.y) * (mx - p.x)};
    };
    const Edge e0 = edge(a, b), e1 = edge(b, c), e2 = edge(c, a);
    for (int y = y0; y <= y1; ++y) {
        const float fy = static_cast<float>(y - y0);
        float w0 = e0.start + e0.dy * fy, w1 = e1.start + e1.dy * fy, w2 = e2.start + e2.dy * fy;
        float* row = depth_.data() + static_cast<size_t>(y) * width_;
        bool wrote = false;
        int firstX = x1 + 1, lastX = x0 - 1;
        for (int x = x0; x <= x1; ++x, w0 += e0.dx, w1 += e1.dx, w2 += e2.dx) {
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            const float d = std::min(A * (static_cast<float>(x) + 0.5f) + B * (static_cast<float>(y) + 0.5f) + C + spread,
                                     farthest);
            if (d < row[x]) {
                row[x] = d;
                wrote = true;
                firstX = std::min(firstX, x);
                lastX = x;
            }
        }
        if (wrote)
            for (int tx = firstX / kTile; tx <= lastX / kTile; ++tx) tileStale_[static_cast<size_t>(y / kTile) * tilesX_ + tx] = 1;
    }
}

float OcclusionBuffer::TileFarthest(int tx, int ty) const {
    const size_t t = static_cast<size_t>(ty) * tilesX_ + tx;
    if (tileStale_[t]) {
        float farthest = 0.0f;
        for (int y = ty * kTile; y < std::min(height_, (ty + 1) * kTile); ++y)
            for (int x = tx * kTile; x < std::min(width_, (tx + 1) * kTile); ++x) farthest = std::max(farthest, DepthAt(x, y));
        tileFarthest_[t] = farthest;
        tileStale_[t] = 0;
    }
    return tileFarthest_[t];
}

bool OcclusionBuffer::MayBeVisible(const glm::vec3& min, const glm::vec3& max, const glm::mat4& model) const {
    if (depth_.empty()) return true;
    const glm::mat4 toClip = viewProjection_ * model;
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY, nearest = INFINITY;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
        const glm::vec4 c = toClip * glm::vec4(corner, 1.0f);
        // Reaching the near plane or behind the eye: its outline on the screen is unbounded.
        if (c.w <= 1e-6f || NearSide(c) < 0) return true;
        const float x = (c.x / c.w * 0.5f + 0.5f) * static_cast<float>(width_);
        const float y = (c.y / c.w * 0.5f + 0.5f) * static_cast<float>(height_);
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
        nearest = std::min(nearest, c.z / c.w * 0.5f + 0.5f);
    }
    // One pixel more on every side: a surface's pixel counts as covered when its middle is, so the
    // surface may leave a sliver of that pixel open.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(right)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(top)) + 1);
    if (x0 > x1 || y0 > y1) return false;  // wholly off the screen
    for (int ty = y0 / kTile; ty <= y1 / kTile; ++ty)
        for (int tx = x0 / kTile; tx <= x1 / kTile; ++tx) {
            if (TileFarthest(tx, ty) < nearest) continue;  // the whole tile lies in front of the box
            for (int y = std::max(y0, ty * kTile); y <= std::min(y1, ty * kTile + kTile - 1); ++y)
                for (int x = std::max(x0, tx * kTile); x <= std::min(x1, tx * kTile + kTile - 1); ++x)
                    if (DepthAt(x, y) >= nearest) return true;
        }
    return false;
}
