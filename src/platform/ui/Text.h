#pragma once
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

// A label. Its text is UTF-8, drawn with one of the game's fonts at fontSize interface units,
// wrapped at word breaks to its rectangle's width when `wrap` is on ("\n" always breaks). With best
// fit the size is the largest from resizeTextMaxSize down to resizeTextMinSize at which the text
// fits its rectangle. With rich text, "<color=#RRGGBB>" or "<color=#RRGGBBAA>" ... "</color>"
// colour a stretch, and "&lt;" and "&amp;" stand for "<" and "&"; anything else shows as typed.
class Text : public Graphic {
public:
    std::string text;
    FontFace font = FontFace::Sans;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;

    // Text written by a player or a server, made to show as it stands in a rich-text label.
    static std::string EscapeMarkup(std::string_view plain);

    // The label laid out in a rectangle of this many pixels, at pixelsPerUnit pixels an interface
    // unit; kept until the text, a setting, the size or the scale changes. Empty without its font.
    const TextLayout& LayoutFor(Vector2 pixelBox, float pixelsPerUnit);
    // The width and height (interface units) the text takes at fontSize, wrapped to `width` when
    // wrap is on and width is above 0.
    Vector2 PreferredSize(float width = 0);
    // The size the last layout used (fontSize, or the best fit).
    int resolvedFontSize() const { return layout_.fontSize; }

private:
    struct Key {
        std::string text;
        Vector2 box{-1, -1};
        float scale = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        FontFace font = FontFace::Sans;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false, bestFit = false, rich = false;
        bool operator==(const Key&) const = default;
    };
    Key KeyFor(Vector2 box, float scale) const;
    TextLayout layout_;
    Key laid_;
};
