/*
 * Packs glyph bitmaps left to right on shelves, each as tall as its tallest padded glyph, and
 * starts a new shelf below when a row is full. Growth only adds rows at the bottom, so positions
 * already handed out stay valid.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas(1024, 1024);
    return atlas;
}

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}

bool GlyphAtlas::Add(int w, int h, const std::uint8_t* rows, int pitch, int* x, int* y) {
    constexpr int pad = 1;
    if (w < 0 || h < 0 || w + 2 * pad > width_) return false;
    // With 1000 of 1024 columns used, a glyph 30 wide needs 32 with its padding, so it opens a new
    // shelf.
    if (shelfX_ + w + 2 * pad > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + 2 * pad > height_) {
        if (height_ >= kMaxHeight) return false;
        height_ = std::min(kMaxHeight, height_ * 2);
        // The width never changes, so resizing keeps every existing row at its offset.
        pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
        ++version_;
    }
    *x = shelfX_ + pad;
    *y = shelfY_ + pad;
    for (int r = 0; r < h; ++r)
        std::memcpy(&pixels_[static_cast<size_t>(*y + r) * static_cast<size_t>(width_) + static_cast<size_t>(*x)],
                    rows + static_cast<std::ptrdiff_t>(r) * pitch, static_cast<size_t>(w));
    shelfX_ += w + 2 * pad;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * pad);
    ++version_;
    return true;
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    // The grown height is kept; only the contents and the packing position start over.
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
}
