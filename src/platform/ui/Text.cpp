/*
 * Converts a label's settings from interface units to pixels and has TextLayout place the glyphs.
 * The drawn layout is cached under a key of its inputs, while measuring for PreferredSize runs
 * apart and leaves that cache alone.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

std::string Text::EscapeMarkup(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        // Only these two characters can begin markup, so a lone ">" needs no change: "<b>&"
        // becomes "&lt;b>&amp;".
        if (c == '<') out += "&lt;";
        else if (c == '&') out += "&amp;";
        else out += c;
    }
    return out;
}

Text::Key Text::KeyFor(Vector2 box, float scale) const {
    return Key{text, box, scale, fontSize, resizeTextMinSize, resizeTextMaxSize, lineSpacing, font, alignment, wrap,
               resizeTextForBestFit, supportRichText};
}

const TextLayout& Text::LayoutFor(Vector2 pixelBox, float pixelsPerUnit) {
    Key key = KeyFor(pixelBox, pixelsPerUnit);
    // The reference returned is to the cached layout, which a later call with other inputs
    // overwrites.
    if (key == laid_) return layout_;
    laid_ = std::move(key);
    layout_ = TextLayout{};
    Font* f = Font::Get(font);
    if (!f) return layout_;
    // 14 units at 1.5 pixels a unit give 21 pixels; the result is never below one pixel.
    auto px = [&](int units) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * pixelsPerUnit))); };
    TextLayout::Settings s{px(fontSize), pixelBox, alignment, wrap, lineSpacing, supportRichText};
    if (resizeTextForBestFit) {
        layout_ = TextLayout::BestFit(*f, text, s, px(resizeTextMinSize), px(resizeTextMaxSize));
        layout_.fontSize = pixelsPerUnit > 0 ? static_cast<int>(std::lround(static_cast<float>(layout_.pixelSize) / pixelsPerUnit))
                                             : layout_.pixelSize;
    } else {
        layout_ = TextLayout::Lay(*f, text, s);
        layout_.fontSize = fontSize;
    }
    return layout_;
}

Vector2 Text::PreferredSize(float width) {
    Font* f = Font::Get(font);
    if (!f) return {};
    bool wrapped = wrap && width > 0;
    // Laid out at one pixel a unit, so the extent is already in interface units. The huge box
    // stands for no limit.
    TextLayout::Settings s{std::max(1, fontSize), {wrapped ? width : 1e9f, 1e9f}, TextAnchor::UpperLeft, wrapped,
                           lineSpacing, supportRichText};
    return TextLayout::Lay(*f, text, s).extent;
}
