#pragma once
#include <memory>
#include <string>

class GlyphAtlas;

// The game's two type faces: a plain sans for everything, a serif for titles and the day text.
enum class FontFace { Sans, Serif };

// A font file read by FreeType. Glyph metrics are kept per code point and pixel size; a glyph's
// bitmap goes into the shared GlyphAtlas the first time it is drawn. Digits are drawn as the face's
// lining figures where it has them, whatever its default figures. Units are pixels, y down.
class Font {
public:
    struct Glyph {
        float advance = 0;             // pen movement to the next glyph
        int left = 0, top = 0;         // bitmap's offset from the pen: right, and up from the baseline
        int width = 0, height = 0;     // bitmap size (0 for a space)
        int atlasX = 0, atlasY = 0;    // bitmap's place in the atlas, once rasterised
        bool rasterised = false;       // in the atlas (or nothing to draw)
    };
    struct Metrics {
        float ascender = 0;   // baseline below the line's top
        float lineHeight = 0; // baseline to baseline
    };

    // The face's font, loaded at first use from the Debian font package's file (see PathOf). Null
    // when the file is missing or unreadable; the error, naming the file and the package, is
    // logged once.
    static Font* Get(FontFace face);
    static std::string PathOf(FontFace face);
    // A font from a file; null with `error` set when FreeType cannot read it.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Metrics of a code point (the font's missing-glyph box when it has none), sizes from 1 to 512.
    const Glyph& GlyphOf(char32_t codepoint, int pixelSize);
    // Same, with the bitmap in the atlas (when there was room).
    const Glyph& Rasterise(char32_t codepoint, int pixelSize, GlyphAtlas& atlas);
    Metrics MetricsAt(int pixelSize);
    // Whether the font has a glyph of its own for the code point (else it draws its missing-glyph box).
    bool Covers(char32_t codepoint) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
