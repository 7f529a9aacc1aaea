#pragma once
#include <cstdint>
#include <vector>

// The one bitmap that every rasterised glyph lives in: 8-bit coverage (0 empty, 255 covered), rows
// top to bottom, width() bytes a row. The renderer uploads it as a one-channel texture whenever
// version() has changed since its last upload. Glyphs are packed in shelves with a pixel of space
// around each; when the atlas is full it grows taller, up to 4096 rows, and then refuses.
class GlyphAtlas {
public:
    static GlyphAtlas& Shared();

    GlyphAtlas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Goes up by one each time a glyph is added or the atlas grows.
    unsigned version() const { return version_; }

    // Copies a w x h coverage bitmap (rows `pitch` bytes apart) in; false when there is no room.
    bool Add(int w, int h, const std::uint8_t* rows, int pitch, int* x, int* y);
    // Empties it (a test's fresh start).
    void Clear();

    static constexpr int kMaxHeight = 4096;

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
