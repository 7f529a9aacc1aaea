#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/UiDrawList.h"

// The interface's draw list as triangles for the GPU: one vertex array for the whole frame, cut into
// batches that share a texture and a scissor rectangle, in drawing order. Images become quads (a
// sprite with borders becomes nine, its corners unstretched), cut by their fill: a horizontal or
// vertical fill crops the quad and its texture coordinates, a radial fill is a fan about the centre.
// Glyphs become quads of the atlas on whole pixels. Only inside render/.
class UiMesh {
public:
    struct Vertex {
        float x, y;  // screen pixels, y down
        float u, v;  // texture coordinates: pictures from their bottom row, the atlas from its top row
        float r, g, b, a;
    };
    enum class Source { Plain, Sprite, Atlas };
    struct Batch {
        Source source = Source::Plain;
        std::string sprite;  // Source::Sprite
        bool clipped = false;
        Rect clip;  // screen pixels, y down
        size_t first = 0, count = 0;  // vertices
    };
    // What the mesh needs of a sprite: whether it exists, its size in texels and its nine-slice
    // border (texels kept unstretched at each edge; 0 stretches the whole picture).
    struct SpriteInfo {
        bool found = false;
        int width = 0, height = 0, border = 0;
    };
    using SpriteLookup = std::function<SpriteInfo(const std::string&)>;

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;

    // Rebuilds vertices and batches from the list (the atlas size from list.atlas).
    void Build(const UiDrawList& list, const SpriteLookup& lookup);

private:
    void Use(Source source, const std::string& sprite, const UiDrawList::Quad& q);
    // A rectangle with its texture coordinates (u0, v0 at the top-left corner), cut to `keep`.
    void AddRect(const Rect& r, float u0, float v0, float u1, float v1, const Rect& keep, const Color& c);
    void AddImage(const UiDrawList::Quad& q, const SpriteInfo& sprite);
    void AddRadial(const UiDrawList::Quad& q);
    void AddGlyphs(const UiDrawList& list, const UiDrawList::Quad& q);
};
