/*
 * Turns laid-out interface graphics into a flat list of quads and glyphs that a renderer can walk
 * without touching the layout again. Both screen overloads of Build run the layout and end in the
 * one that takes it ready-made. There each graphic first passes Common, which fills the shared
 * fields or rejects it, and then goes to ImageQuad or AddText according to its dynamic type. Text
 * quads refer to the shared glyph array by index, so quads and glyphs of one list belong together.
 */
#include "platform/render/UiDrawList.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiScreen.h"

namespace {

Color Times(Color a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Takes the quad by value and appends it only once its glyph range is known. Text that is empty,
// has no font or yields no visible glyph adds no quad.
void AddText(UiDrawList& list, UiDrawList::Quad q, Text& text, const UiLayout::Drawn& d) {
    if (text.text.empty()) return;
    Font* font = Font::Get(text.font);
    if (!font) return;
    const TextLayout& layout = text.LayoutFor(d.screenRect.size(), d.pixelsPerUnit);
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    q.firstGlyph = static_cast<int>(list.glyphs.size());
    for (const TextLayout::Glyph& g : layout.glyphs) {
        const Font::Glyph& bitmap = font->Rasterise(g.codepoint, layout.pixelSize, atlas);
        // A glyph without pixels, such as a space, needs no rectangle; the layout has already
        // placed its neighbours.
        if (bitmap.width <= 0 || bitmap.height <= 0) continue;
        Color c = q.color;
        // A glyph with its own colour replaces the label's RGB but still takes the control's tint.
        // Its alpha is multiplied by q.color.a, which already holds the tint and group alphas: 0.5
        // under a label at 0.5 gives 0.25.
        if (g.coloured) c = Color(g.color.r * text.lookTint.r, g.color.g * text.lookTint.g,
                                  g.color.b * text.lookTint.b, g.color.a * q.color.a);
        list.glyphs.push_back({Rect(d.screenRect.x + g.x + static_cast<float>(bitmap.left),
                                    d.screenRect.y + g.baseline - static_cast<float>(bitmap.top),
                                    static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)),
                               bitmap.atlasX, bitmap.atlasY, bitmap.width, bitmap.height, c});
    }
    q.glyphCount = static_cast<int>(list.glyphs.size()) - q.firstGlyph;
    if (q.glyphCount > 0) list.quads.push_back(q);
}

}  // namespace

float UiDrawList::GroupAlpha(const Image& image) {
    float alpha = 1.0f;
    for (const Transform* t = &image.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
    return alpha;
}

UiDrawList UiDrawList::Build(const SceneManager& scenes) {
    return Build(scenes, UiScreen::width(), UiScreen::height(), UiScreen::safeArea());
}

UiDrawList UiDrawList::Build(const SceneManager& scenes, float screenWidth, float screenHeight, Rect safeArea) {
    return Build(UiLayout::Run(scenes, screenWidth, screenHeight, safeArea));
}

UiDrawList UiDrawList::Build(const std::vector<UiLayout::Drawn>& layout) {
    UiDrawList list;
    list.atlas = &GlyphAtlas::Shared();
    for (const UiLayout::Drawn& d : layout) {
        Quad q;
        if (!Common(d, &q)) continue;
        if (auto* image = dynamic_cast<const Image*>(d.graphic)) {
            if (ImageQuad(*image, &q)) list.quads.push_back(q);
        } else if (auto* text = dynamic_cast<Text*>(d.graphic)) {
            q.kind = Kind::Text;
            q.text = text;
            AddText(list, q, *text, d);
        }
    }
    return list;
}

std::vector<UiDrawList::Quad> UiDrawList::Collect(const SceneManager& scenes) {
    std::vector<Quad> out;
    for (const UiLayout::Drawn& d : UiLayout::Run(scenes)) {
        Quad q;
        auto* image = dynamic_cast<const Image*>(d.graphic);
        // The order matters: Common reads only the layout entry, while ImageQuad needs the cast to
        // have succeeded.
        if (image && Common(d, &q) && ImageQuad(*image, &q)) out.push_back(std::move(q));
    }
    return out;
}

// May leave the quad partly filled when it returns false, so callers drop the quad then.
bool UiDrawList::Common(const UiLayout::Drawn& d, Quad* q) {
    q->color = Times(d.graphic->color, d.graphic->lookTint);
    q->color.a *= d.alpha;
    if (q->color.a <= 0.0f) return false;
    // Wholly outside its scroll view's viewport: nothing of it shows.
    if (d.clipped) {
        Rect seen = d.clip.Intersect(d.screenRect);
        // Merely touching the viewport's edge leaves a width or height of zero and counts as
        // outside.
        if (seen.width <= 0 || seen.height <= 0) return false;
    }
    q->sortingOrder = d.canvas->sortingOrder;
    q->rect = d.screenRect;
    q->pixelsPerUnit = d.pixelsPerUnit;
    q->clipped = d.clipped;
    q->clip = d.clip;
    return true;
}

bool UiDrawList::ImageQuad(const Image& image, Quad* q) {
    q->image = &image;
    q->sprite = image.sprite;
    q->fillMethod = image.fillMethod;
    q->fillAmount = image.fillAmount;
    q->fillOrigin = image.fillOrigin;
    q->fillClockwise = image.fillClockwise;
    // The fill amount counts only when a fill method is set: an image with None and amount 0 is
    // still drawn whole.
    return q->fillMethod == Image::FillMethod::None || q->fillAmount > 0.0f;
}
