#pragma once
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiLayout.h"

class SceneManager;
class GlyphAtlas;
class Text;

// What the window draws of the interface, over the 3D view, in drawing order (back to front):
// canvases by sortingOrder (ties in scene order), a canvas's images and labels in hierarchy order
// (a parent under its children). Build() lays the interface out on the screen first (UiLayout).
//
// Every quad is a rectangle in screen pixels. An image quad is filled with its colour, times its
// sprite's texture when it has one, cut by its fill; a text quad draws its glyphs, each a rectangle
// of the glyph atlas (8-bit coverage) used as the alpha of the glyph's colour. A quad with `clipped`
// draws only inside `clip` (a scroll view's viewport): a scissor rectangle.
class UiDrawList {
public:
    enum class Kind { Image, Text };

    struct Quad {
        Kind kind = Kind::Image;
        const Image* image = nullptr;  // the image drawn (Kind::Image), else null
        const Text* text = nullptr;    // the label drawn (Kind::Text), else null
        // The graphic's colour, times the look its control gives it (pressed, disabled), with the
        // alpha also times the CanvasGroup alpha of its object and every parent. For text, the
        // glyphs carry their own colours; this is the label's.
        Color color;
        int sortingOrder = 0;
        Rect rect;  // screen pixels: x, y the top-left corner, y down
        float pixelsPerUnit = 1;  // screen pixels per interface unit (a sprite's borders scale by it)

        // Kind::Image. The texture: a picture path in the assets; empty fills the plain colour.
        std::string sprite;
        // The part of the rectangle drawn: None is all of it. Horizontal keeps the fillAmount
        // (0..1) fraction from the left (fillOrigin 0) or the right (1); Vertical from the bottom
        // (0) or the top (1); Radial360 a pie slice of fillAmount x 360 degrees about the centre,
        // starting at the bottom (0), right (1), top (2) or left (3), turning clockwise on screen
        // when fillClockwise. The texture is cut with it (texture coordinates follow the rect).
        Image::FillMethod fillMethod = Image::FillMethod::None;
        float fillAmount = 1.0f;
        int fillOrigin = 0;
        bool fillClockwise = true;

        // Drawn only inside clip (screen pixels, y down) when clipped.
        bool clipped = false;
        Rect clip;

        // Kind::Text: glyphs[firstGlyph .. firstGlyph + glyphCount) of the list.
        int firstGlyph = 0;
        int glyphCount = 0;
    };

    struct Glyph {
        Rect rect;                  // screen pixels, y down
        int atlasX = 0, atlasY = 0; // top-left texel of the glyph's bitmap in the atlas
        int atlasWidth = 0, atlasHeight = 0;  // its size in texels (the rect's size before scaling: equal)
        Color color;                // alpha times the group alpha; coverage multiplies it again
    };

    std::vector<Quad> quads;
    std::vector<Glyph> glyphs;
    // The atlas the glyphs index; upload it again when its version() changed.
    const GlyphAtlas* atlas = nullptr;

    // The interface laid out on the screen UiScreen describes, or on the one given.
    static UiDrawList Build(const SceneManager& scenes);
    static UiDrawList Build(const SceneManager& scenes, float screenWidth, float screenHeight, Rect safeArea);
    // The same of a layout already made.
    static UiDrawList Build(const std::vector<UiLayout::Drawn>& layout);
    // The image quads of Build() alone, for a renderer that draws no text.
    static std::vector<Quad> Collect(const SceneManager& scenes);
    // The product of the enabled CanvasGroup alphas on the image's object and its parents.
    static float GroupAlpha(const Image& image);

private:
    // What every quad takes from its graphic's place; false when nothing of it shows.
    static bool Common(const UiLayout::Drawn& d, Quad* q);
    // An image's own fields; false for an empty fill.
    static bool ImageQuad(const Image& image, Quad* q);
};
