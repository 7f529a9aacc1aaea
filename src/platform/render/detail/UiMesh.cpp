#include "platform/render/detail/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GlyphAtlas.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Where a radial fill starts, as an angle on the screen (y down, so growing angles turn clockwise):
// bottom, right, top, left.
constexpr float kRadialStart[4] = {90.0f, 0.0f, 270.0f, 180.0f};
}  // namespace

void UiMesh::Build(const UiDrawList& list, const SpriteLookup& lookup) {
    vertices.clear();
    batches.clear();
    for (const UiDrawList::Quad& q : list.quads) {
        if (q.kind == UiDrawList::Kind::Text) {
            if (!list.atlas || list.atlas->width() <= 0 || list.atlas->height() <= 0) continue;
            Use(Source::Atlas, {}, q);
            AddGlyphs(list, q);
            continue;
        }
        SpriteInfo sprite;
        if (!q.sprite.empty() && lookup) sprite = lookup(q.sprite);
        // A sprite that cannot be found draws as its plain colour (the library has said why).
        if (sprite.found) Use(Source::Sprite, q.sprite, q);
        else Use(Source::Plain, {}, q);
        if (q.fillMethod == Image::FillMethod::Radial360) AddRadial(q);
        else AddImage(q, sprite);
    }
    std::erase_if(batches, [](const Batch& b) { return b.count == 0; });
}

void UiMesh::Use(Source source, const std::string& sprite, const UiDrawList::Quad& q) {
    if (!batches.empty()) {
        Batch& last = batches.back();
        bool sameClip = last.clipped == q.clipped && (!q.clipped || last.clip == q.clip);
        if (last.source == source && last.sprite == sprite && sameClip) return;
        if (last.count == 0) batches.pop_back();
    }
    Batch b;
    b.source = source;
    b.sprite = sprite;
    b.clipped = q.clipped;
    b.clip = q.clip;
    b.first = vertices.size();
    batches.push_back(std::move(b));
}

void UiMesh::AddRect(const Rect& r, float u0, float v0, float u1, float v1, const Rect& keep, const Color& c) {
    if (r.width <= 0 || r.height <= 0) return;
    Rect k = r.Intersect(keep);
    if (k.width <= 0 || k.height <= 0) return;
    auto u = [&](float x) { return u0 + (u1 - u0) * (x - r.x) / r.width; };
    auto v = [&](float y) { return v0 + (v1 - v0) * (y - r.y) / r.height; };
    Vertex tl{k.x, k.y, u(k.x), v(k.y), c.r, c.g, c.b, c.a};
    Vertex tr{k.xMax(), k.y, u(k.xMax()), v(k.y), c.r, c.g, c.b, c.a};
    Vertex br{k.xMax(), k.yMax(), u(k.xMax()), v(k.yMax()), c.r, c.g, c.b, c.a};
    Vertex bl{k.x, k.yMax(), u(k.x), v(k.yMax()), c.r, c.g, c.b, c.a};
    vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
    batches.back().count += 6;
}

void UiMesh::AddImage(const UiDrawList::Quad& q, const SpriteInfo& sprite) {
    const Rect& r = q.rect;
    float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    Rect keep = r;
    if (q.fillMethod == Image::FillMethod::Horizontal) {
        keep.width = r.width * amount;
        if (q.fillOrigin == 1) keep.x = r.xMax() - keep.width;
    } else if (q.fillMethod == Image::FillMethod::Vertical) {
        keep.height = r.height * amount;
        if (q.fillOrigin != 1) keep.y = r.yMax() - keep.height;  // from the bottom
    }
    // Pictures are uploaded bottom row first: the rectangle's top edge is v = 1.
    if (!sprite.found || sprite.border <= 0 || sprite.width <= 0 || sprite.height <= 0) {
        AddRect(r, 0, 1, 1, 0, keep, q.color);
        return;
    }
    // Nine parts: the borders keep their size (in interface units), up to half the rectangle.
    float bx = std::min(static_cast<float>(sprite.border) * q.pixelsPerUnit, r.width * 0.5f);
    float by = std::min(static_cast<float>(sprite.border) * q.pixelsPerUnit, r.height * 0.5f);
    float bu = static_cast<float>(sprite.border) / static_cast<float>(sprite.width);
    float bv = static_cast<float>(sprite.border) / static_cast<float>(sprite.height);
    const float xs[4] = {r.x, r.x + bx, r.xMax() - bx, r.xMax()};
    const float ys[4] = {r.y, r.y + by, r.yMax() - by, r.yMax()};
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {1, 1 - bv, bv, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            AddRect({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, us[i], vs[j], us[i + 1], vs[j + 1], keep,
                    q.color);
}

void UiMesh::AddRadial(const UiDrawList::Quad& q) {
    const Rect& r = q.rect;
    float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (amount >= 1.0f) {
        AddRect(r, 0, 1, 1, 0, r, q.color);
        return;
    }
    if (amount <= 0.0f || r.width <= 0 || r.height <= 0) return;
    // The slice is swept in the rectangle's own square (its corners at 45 degrees), so a quarter
    // fill always ends at a side's middle whatever the rectangle's shape.
    float start = kRadialStart[std::clamp(q.fillOrigin, 0, 3)];
    float turn = q.fillClockwise ? 1.0f : -1.0f;
    float sweep = amount * 360.0f;
    std::vector<float> offsets{0.0f, sweep};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float off = std::fmod(turn * (corner - start) + 720.0f, 360.0f);
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    const Color& c = q.color;
    auto at = [&](float x, float y) {
        // Screen point from a point of the square [-1, 1]^2; texture coordinates follow the rect.
        float u = (x + 1) * 0.5f, v = (y + 1) * 0.5f;
        return Vertex{r.x + u * r.width, r.y + v * r.height, u, 1 - v, c.r, c.g, c.b, c.a};
    };
    auto edge = [&](float degrees) {
        float a = (start + turn * degrees) * kPi / 180.0f;
        float dx = std::cos(a), dy = std::sin(a);
        float t = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
        return at(std::clamp(dx * t, -1.0f, 1.0f), std::clamp(dy * t, -1.0f, 1.0f));
    };
    Vertex centre = at(0, 0);
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        if (offsets[i + 1] - offsets[i] <= 0.0f) continue;
        vertices.insert(vertices.end(), {centre, edge(offsets[i]), edge(offsets[i + 1])});
        batches.back().count += 3;
    }
}

void UiMesh::AddGlyphs(const UiDrawList& list, const UiDrawList::Quad& q) {
    const float aw = static_cast<float>(list.atlas->width()), ah = static_cast<float>(list.atlas->height());
    int end = std::min(q.firstGlyph + q.glyphCount, static_cast<int>(list.glyphs.size()));
    for (int i = std::max(q.firstGlyph, 0); i < end; ++i) {
        const UiDrawList::Glyph& g = list.glyphs[static_cast<size_t>(i)];
        // On whole pixels, one texel a pixel: the coverage reaches the screen as FreeType drew it.
        Rect r(std::round(g.rect.x), std::round(g.rect.y), g.rect.width, g.rect.height);
        float u0 = static_cast<float>(g.atlasX) / aw, v0 = static_cast<float>(g.atlasY) / ah;
        float u1 = static_cast<float>(g.atlasX + g.atlasWidth) / aw, v1 = static_cast<float>(g.atlasY + g.atlasHeight) / ah;
        AddRect(r, u0, v0, u1, v1, r, g.color);
    }
}
