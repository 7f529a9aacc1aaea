/*
 * Turns marked-up UTF-8 into positioned glyphs. Parse first resolves tags and escapes into code
 * points with colours; Lay then fills lines from left to right, moving an overflowing word to the
 * next line, and shifts the finished lines to their alignment in a second pass, since that needs
 * the final widths and line count. BestFit runs Lay at different sizes and relies on its fits
 * flag.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/Font.h"

namespace {

// The next code point of UTF-8 text; a malformed byte reads as U+FFFD and is skipped alone.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes that the lead byte announces, or -1 for a byte that cannot
    // start a sequence.
    int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as malformed; the check keeps the loop
    // below from reading past the end.
    if (n < 0 || i + static_cast<size_t>(n) >= s.size() + (n == 0 ? 1 : 0)) {
        ++i;
        return n == 0 ? b : U'\uFFFD';
    }
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits for n of 1, 2 or 3. For C3 A9 that is
    // 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = n == 0 ? b : b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<size_t>(n) + 1;
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Refuses values written in more bytes than they need, those beyond Unicode's range and
    // surrogates. Here the whole sequence has already been passed over.
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return U'\uFFFD';
    return cp;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at s[i]: its colour and length.
bool ColourTag(std::string_view s, size_t i, Color* c, size_t* len) {
    constexpr std::string_view open = "<color=#";
    if (s.substr(i, open.size()) != open) return false;
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view hex = s.substr(i + open.size(), end - i - open.size());
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha keeps its 1 when only six digits are given.
    float ch[4] = {1, 1, 1, 1};
    for (size_t k = 0; k < hex.size(); k += 2) {
        int hi = Hex(hex[k]), lo = Hex(hex[k + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    *c = Color(ch[0], ch[1], ch[2], ch[3]);
    *len = end - i + 1;
    return true;
}

struct Styled {
    char32_t cp;
    bool coloured;
    Color color;
};

// Colours nest: a closing tag returns to the colour outside it, and one with nothing open is
// swallowed. A colour left open lasts to the end of the text. A "<" or "&" that starts nothing
// known falls through and is kept as an ordinary character.
std::vector<Styled> Parse(std::string_view s, bool rich) {
    std::vector<Styled> out;
    out.reserve(s.size());
    std::vector<Color> stack;
    size_t i = 0;
    while (i < s.size()) {
        if (rich && s[i] == '<') {
            Color c;
            size_t len = 0;
            if (ColourTag(s, i, &c, &len)) {
                stack.push_back(c);
                i += len;
                continue;
            }
            if (s.substr(i, 8) == "</color>") {
                if (!stack.empty()) stack.pop_back();
                i += 8;
                continue;
            }
        }
        if (rich && s[i] == '&') {
            if (s.substr(i, 4) == "&lt;") {
                out.push_back({U'<', !stack.empty(), stack.empty() ? Color() : stack.back()});
                i += 4;
                continue;
            }
            if (s.substr(i, 5) == "&amp;") {
                out.push_back({U'&', !stack.empty(), stack.empty() ? Color() : stack.back()});
                i += 5;
                continue;
            }
        }
        char32_t cp = NextCodePoint(s, i);
        // Dropped so that "\r\n" makes a single line break.
        if (cp == U'\r') continue;
        out.push_back({cp, !stack.empty(), stack.empty() ? Color() : stack.back()});
    }
    return out;
}

}  // namespace

TextLayout TextLayout::Lay(Font& font, std::string_view utf8, const Settings& s) {
    TextLayout out;
    out.pixelSize = std::max(1, s.pixelSize);
    std::vector<Styled> chars = Parse(utf8, s.richText);
    Font::Metrics m = font.MetricsAt(out.pixelSize);
    float lineHeight = m.lineHeight * s.lineSpacing;
    out.glyphs.reserve(chars.size());

    // Glyphs of the line being filled, and where it may be broken: after its last space.
    Line line;
    float pen = 0;
    int breakAt = -1;  // index in out.glyphs of the first glyph after the last space
    auto widthOf = [&](int first, int end) {
        // Up to the end of the last glyph that is not a space.
        float w = 0;
        for (int k = first; k < end; ++k)
            if (out.glyphs[static_cast<size_t>(k)].codepoint != U' ')
                w = out.glyphs[static_cast<size_t>(k)].x + font.GlyphOf(out.glyphs[static_cast<size_t>(k)].codepoint, out.pixelSize).advance;
        return w;
    };
    auto close = [&](int end) {
        line.glyphCount = end - line.firstGlyph;
        line.width = widthOf(line.firstGlyph, end);
        out.lines.push_back(line);
    };
    // Starts a new line at glyph `from`, moving the glyphs from there on to its start.
    auto open = [&](int from) {
        int first = from;
        while (first < static_cast<int>(out.glyphs.size()) && out.glyphs[static_cast<size_t>(first)].codepoint == U' ')
            ++first;
        out.glyphs.erase(out.glyphs.begin() + from, out.glyphs.begin() + first);
        line = Line{from, 0, 0};
        // Moves the first remaining glyph to 0 and the pen by the same distance. With no glyph
        // left the shift is the pen itself, which returns it to 0.
        float shift = from < static_cast<int>(out.glyphs.size()) ? out.glyphs[static_cast<size_t>(from)].x : pen;
        for (size_t k = static_cast<size_t>(from); k < out.glyphs.size(); ++k) out.glyphs[k].x -= shift;
        pen -= shift;
        breakAt = -1;
    };

    for (const Styled& c : chars) {
        if (c.cp == U'\n') {
            // The line is closed even when it has no glyphs, so consecutive breaks leave blank
            // lines.
            close(static_cast<int>(out.glyphs.size()));
            line = Line{static_cast<int>(out.glyphs.size()), 0, 0};
            pen = 0;
            breakAt = -1;
            continue;
        }
        const Font::Glyph& g = font.GlyphOf(c.cp, out.pixelSize);
        // Spaces do not trigger a wrap and may run past the edge. A line's first glyph is placed
        // even if wider than the box, as breaking before it would only leave an empty line.
        if (s.wrap && c.cp != U' ' && pen + g.advance > s.box.x && static_cast<int>(out.glyphs.size()) > line.firstGlyph) {
            // Breaks after the last space, or before this glyph when the line has none. With
            // glyphs 10 wide and a box of 50, the "e" of "ab cdef" would end at 60: the break is
            // at index 3, the line ends at 2 as "ab", the space is erased, "cd" moves to 0 and 10,
            // and "e" follows at 20.
            int at = breakAt > line.firstGlyph ? breakAt : static_cast<int>(out.glyphs.size());
            // Spaces before the break end this line; they are not drawn.
            int end = at;
            while (end > line.firstGlyph && out.glyphs[static_cast<size_t>(end - 1)].codepoint == U' ') --end;
            close(end);
            out.glyphs.erase(out.glyphs.begin() + end, out.glyphs.begin() + at);
            open(end);
        }
        out.glyphs.push_back({c.cp, pen, 0, c.coloured, c.color});
        pen += g.advance;
        if (c.cp == U' ') breakAt = static_cast<int>(out.glyphs.size());
    }
    // Runs for empty text too, so there is at least one line and the extent is at least one line
    // high.
    close(static_cast<int>(out.glyphs.size()));

    float widest = 0;
    for (const Line& l : out.lines) widest = std::max(widest, l.width);
    out.extent = {widest, lineHeight * static_cast<float>(out.lines.size())};
    // Keeps tiny rounding errors in the sums from failing a text that exactly fills its box.
    constexpr float slack = 0.01f;
    out.fits = out.extent.y <= s.box.y + slack && out.extent.x <= s.box.x + slack;

    // Text 40 high in a box of 100 starts at 30 when centred. Text taller than the box gives a
    // negative top and sticks out at both ends.
    float top = (s.box.y - out.extent.y) * AnchorDown(s.alignment);
    for (size_t li = 0; li < out.lines.size(); ++li) {
        const Line& l = out.lines[li];
        // Taken per line, with trailing spaces left out of the width, so they do not push centred
        // or right-aligned text aside.
        float left = (s.box.x - l.width) * AnchorAcross(s.alignment);
        float baseline = top + lineHeight * static_cast<float>(li) + m.ascender;
        for (int k = l.firstGlyph; k < l.firstGlyph + l.glyphCount; ++k) {
            out.glyphs[static_cast<size_t>(k)].x += left;
            out.glyphs[static_cast<size_t>(k)].baseline = baseline;
        }
    }
    return out;
}

TextLayout TextLayout::BestFit(Font& font, std::string_view utf8, Settings s, int minPixels, int maxPixels) {
    minPixels = std::max(1, minPixels);
    maxPixels = std::max(minPixels, maxPixels);
    // Fitting only gets easier as the size goes down: search for the largest that fits.
    int lo = minPixels, hi = maxPixels;
    while (lo < hi) {
        // Rounds up so that the range shrinks each time: with 10 and 11 left it tries 11, whereas
        // rounding down would try 10 and, if that fits, repeat forever. Sizes 10 to 40 take at
        // most five trials.
        int mid = (lo + hi + 1) / 2;
        s.pixelSize = mid;
        if (Lay(font, utf8, s).fits) lo = mid;
        else hi = mid - 1;
    }
    s.pixelSize = lo;
    // The smallest size is used even when the text does not fit at it; the result's fits flag then
    // stays false.
    return Lay(font, utf8, s);
}

// Spaces removed at a wrap are missing from the result, and a line number out of range gives an
// empty string.
std::u32string TextLayout::LineText(int line) const {
    std::u32string out;
    if (line < 0 || line >= static_cast<int>(lines.size())) return out;
    const Line& l = lines[static_cast<size_t>(line)];
    for (int k = l.firstGlyph; k < l.firstGlyph + l.glyphCount; ++k) out += glyphs[static_cast<size_t>(k)].codepoint;
    return out;
}
