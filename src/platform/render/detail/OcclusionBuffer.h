#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// A small depth picture of a camera's view, drawn on the CPU from the big solid surfaces (a building's
// walls, floors and ceilings), to leave out what lies wholly behind them before the GPU is asked to
// draw it: from a room, most of a school's frustum is the rooms behind its walls.
//
// Every answer errs on the side of drawing. An occluder's pixel keeps the farthest depth the surface
// reaches anywhere across that pixel; a box may be hidden only when, on every pixel around it, a
// surface lies nearer than the box's nearest point; a box that reaches behind the eye is never hidden.
// Pixels are counted from the bottom-left corner, as GL counts them. Only inside render/.
class OcclusionBuffer {
public:
    // Clears the picture for a view of aspect width/height, `width` pixels across (the height follows).
    void Begin(const glm::mat4& viewProjection, float aspect, int width = 192);

    // Draws the triangles (three indices each into `positions`, in the mesh's own space) placed by
    // `model`. Only their front faces, as GL draws them with clockwise fronts and back faces culled: a
    // surface seen from behind is not drawn, so it hides nothing.
    void AddOccluder(const std::vector<glm::vec3>& positions, const std::vector<uint32_t>& indices,
                     const glm::mat4& model);

    // False only when the box (min and max corners in its own space, placed by `model`) is certainly
    // hidden behind what has been drawn so far.
    bool MayBeVisible(const glm::vec3& min, const glm::vec3& max, const glm::mat4& model) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // The depth kept at a pixel, 0 at the near plane to 1 at the far one (1 where nothing was drawn).
    float DepthAt(int x, int y) const { return depth_[static_cast<size_t>(y) * width_ + x]; }

private:
    static constexpr int kTile = 8;  // pixels on a side of the tiles that keep their farthest depth
    void DrawTriangle(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c);
    void DrawClipped(const glm::vec4* v);
    // The farthest depth of a tile, worked out again when the tile was drawn on since.
    float TileFarthest(int tx, int ty) const;

    glm::mat4 viewProjection_{1.0f};
    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::vector<float> depth_;
    mutable std::vector<float> tileFarthest_;
    mutable std::vector<uint8_t> tileStale_;
};
