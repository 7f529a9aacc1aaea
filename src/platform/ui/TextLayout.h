#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/TextAnchor.h"

class Font;

// Text placed in a rectangle, in pixels from the rectangle's top-left corner (y down): one pen
// position a glyph, on its line's baseline. Lay() does the placing; a Text keeps the result.
struct TextLayout {
    struct Glyph {
        char32_t codepoint = 0;
        float x = 0, baseline = 0;
        bool coloured = false;  // a rich-text colour stands in for the label's
        Color color;
    };
    struct Line {
        int firstGlyph = 0, glyphCount = 0;  // spaces at a wrap are left out
        float width = 0;
    };
    struct Settings {
        int pixelSize = 14;
        Vector2 box;  // the rectangle's size
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        float lineSpacing = 1.0f;
        bool richText = true;
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    int fontSize = 0;       // the size asked for, or the one best fit chose (interface units)
    int pixelSize = 0;
    Vector2 extent;         // width of the widest line, height of the lines
    bool fits = true;       // the lines fit the rectangle

    static TextLayout Lay(Font& font, std::string_view utf8, const Settings& s);
    // The largest pixel size from maxPixels down to minPixels at which the text fits (minPixels
    // when none does); units are carried over to fontSize by the caller.
    static TextLayout BestFit(Font& font, std::string_view utf8, Settings s, int minPixels, int maxPixels);
    // The text as one line's worth of code points, markup taken out (tests read lines by this).
    std::u32string LineText(int line) const;
};
