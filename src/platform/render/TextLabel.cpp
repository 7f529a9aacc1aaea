#include "platform/render/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/TextLayout.h"

namespace {
constexpr float kLift = 0.002f;      // m: the quad stands this far off the surface, towards the viewer
constexpr int kLargestPicture = 2048;  // pixels a side

// A fixed pattern in [0, 1) for a pixel: the grain of the surface, the same at every drawing.
float Hash(int x, int y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// The pattern smoothed over cells of cw x ch pixels.
float Smooth(float x, float y, float cw, float ch) {
    const float u = x / cw, v = y / ch;
    const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
    const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
    const float a = Hash(i, j), b = Hash(i + 1, j), c = Hash(i, j + 1), d = Hash(i + 1, j + 1);
    const float su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
    return (a * (1 - su) + b * su) * (1 - sv) + (c * (1 - su) + d * su) * sv;
}

// How much of a stroke's coverage stays on a board at (x, y): chalk leaves gaps where the board's grain
// is low and thins along the stroke's drag. `grain` is the size of the board's grain in pixels.
float ChalkKeeps(int x, int y, float chalk, float grain) {
    if (chalk <= 0) return 1.0f;
    const float fx = static_cast<float>(x) / grain, fy = static_cast<float>(y) / grain;
    const float speck = Hash(static_cast<int>(fx), static_cast<int>(fy));
    const float clump = Smooth(fx, fy, 2.5f, 2.5f);
    const float drag = Smooth(fx, fy, 7.0f, 1.4f);
    float keep = 0.3f + 0.45f * clump + 0.25f * drag;
    if (speck < 0.3f) keep *= 0.3f;
    return 1.0f - chalk * (1.0f - std::clamp(keep, 0.0f, 1.0f));
}

unsigned& Counter() {
    static unsigned n = 0;
    return n;
}
}  // namespace

void TextLabel::Awake() {
    picture_ = "text/" + std::to_string(++Counter());
    GameObject* ink = gameObject()->scene()->CreateGameObject("ink");
    ink->layer = gameObject()->layer;
    ink->transform().SetParent(&transform(), false);
    auto* mr = ink->AddComponent<MeshRenderer>();
    mr->shape = PrimitiveShape::Quad;
    mr->castShadows = false;
    auto material = std::make_shared<Material>("text label");
    material->shader = "Transparent";
    material->mainTexture = picture_;
    mr->SetMaterial(std::move(material));
    quad_ = mr;
    // Nothing written until its first drawing, at the end of the frame it first shows in.
    TextureLibrary::Register(picture_, 1, 1, {0, 0, 0, 0});
}

void TextLabel::OnEnable() {
    if (quad_) quad_->SetEnabled(true);
}

void TextLabel::OnDisable() {
    if (quad_) quad_->SetEnabled(false);
}

void TextLabel::OnDestroy() {
    // The label taken off its object takes its quad along; with its object the quad goes anyway.
    if (quad_ && !quad_->gameObject()->IsDestroying()) GameObject::Destroy(quad_->gameObject());
    // Its picture is its own: no other label draws into it again.
    if (!picture_.empty()) TextureLibrary::Remove(picture_);
}

void TextLabel::LateUpdate() { Refresh(); }

TextLabel::Key TextLabel::KeyNow() const {
    return {text, font, fontSize, width, height, minFontSize, chalk, glow, alignment, wrap, bestFit, color, pixelsPerMetre};
}

bool TextLabel::Shows(const Key& k) const {
    return k.text == text && k.font == font && k.fontSize == fontSize && k.width == width && k.height == height &&
           k.minFontSize == minFontSize && k.chalk == chalk && k.glow == glow && k.alignment == alignment &&
           k.wrap == wrap && k.bestFit == bestFit && k.color == color && k.pixelsPerMetre == pixelsPerMetre;
}

void TextLabel::Refresh() {
    // At every frame's end for every label: compared in place, copied only when it changed.
    if (everDrawn_ && Shows(drawn_)) return;
    drawn_ = KeyNow();
    everDrawn_ = true;
    Draw();
}

namespace {
// The label's picture: its colour everywhere, the letters of `layout` (none when null) as its opacity.
std::vector<std::uint8_t> Paint(int w, int h, const Color& color, float chalk, FontFace face,
                                const std::shared_ptr<const TextLayout>& layout) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
        rgba[i + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
        rgba[i + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
    }
    Font* f = Font::Get(face);
    if (!f || !layout) return rgba;
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    std::vector<float> cover(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
    for (const TextLayout::Glyph& g : layout->glyphs) {
        const Font::Glyph& glyph = f->Rasterise(g.codepoint, layout->pixelSize, atlas);
        if (glyph.width <= 0 || glyph.height <= 0 || !glyph.rasterised) continue;
        const int x0 = static_cast<int>(std::lround(g.x)) + glyph.left;
        const int y0 = static_cast<int>(std::lround(g.baseline)) - glyph.top;
        for (int y = 0; y < glyph.height; ++y) {
            const int py = y0 + y;
            if (py < 0 || py >= h) continue;
            const std::uint8_t* row = atlas.pixels().data() + static_cast<size_t>(glyph.atlasY + y) * atlas.width() + glyph.atlasX;
            for (int x = 0; x < glyph.width; ++x) {
                const int px_ = x0 + x;
                if (px_ < 0 || px_ >= w) continue;
                float& c = cover[static_cast<size_t>(py) * w + px_];
                c = std::max(c, static_cast<float>(row[x]) / 255.0f);
            }
        }
    }
    // Chalk: the strokes broken by the board's grain, and a faint dust about them.
    const float grain = std::max(1.0f, static_cast<float>(layout->pixelSize) / 22.0f);
    const int reach = chalk > 0 ? std::max(1, layout->pixelSize / 14) : 0;
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = cover[static_cast<size_t>(y) * w + x] * ChalkKeeps(x, y, chalk, grain);
            if (reach > 0 && a < 0.3f) {
                float near = 0;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int qx = x + dx, qy = y + dy;
                        if (qx >= 0 && qx < w && qy >= 0 && qy < h) near = std::max(near, cover[static_cast<size_t>(qy) * w + qx]);
                    }
                a = std::max(a, near * chalk * 0.22f * (0.5f + Hash(x * 7, y * 13)));
            }
            rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a * alpha, 0.0f, 1.0f) * 255));
        }
    return rgba;
}
}  // namespace

void TextLabel::Draw() {
    if (quad_) {
        Transform& t = quad_->transform();
        t.localPosition = Vector3(0, 0, -kLift);
        t.localScale = Vector3(std::max(width, 0.001f), std::max(height, 0.001f), 1);
    }
    const float ppm = static_cast<float>(std::max(pixelsPerMetre, 16));
    const int w = std::clamp(static_cast<int>(std::lround(width * ppm)), 1, kLargestPicture);
    const int h = std::clamp(static_cast<int>(std::lround(height * ppm)), 1, kLargestPicture);
    resolved_ = fontSize;
    // The letters are laid out now (the size they come out at is asked for at once); their pixels are painted
    // when the picture is first looked at.
    std::shared_ptr<const TextLayout> laid;
    Font* f = Font::Get(font);
    if (f && !text.empty()) {
        auto px = [&](float metres) { return std::clamp(static_cast<int>(std::lround(metres * ppm)), 1, 512); };
        TextLayout::Settings s{px(fontSize), Vector2(static_cast<float>(w), static_cast<float>(h)), alignment, wrap, 1.0f,
                               false};
        laid = std::make_shared<const TextLayout>(bestFit ? TextLayout::BestFit(*f, text, s, px(std::min(minFontSize, fontSize)), px(fontSize))
                                                         : TextLayout::Lay(*f, text, s));
        resolved_ = static_cast<float>(laid->pixelSize) / ppm;
    }
    if (std::shared_ptr<Material> m = quad_ ? quad_->material() : nullptr) {
        if (glow > 0) m->SetColor("_EmissionColor", Color(color.r * glow, color.g * glow, color.b * glow, 1));
        else if (m->HasProperty("_EmissionColor")) m->SetColor("_EmissionColor", Color::black());
    }
    TextureLibrary::RegisterPainted(
        picture_, w, h, [w, h, c = color, chalk = chalk, face = font, laid] { return Paint(w, h, c, chalk, face, laid); },
        true);
}
