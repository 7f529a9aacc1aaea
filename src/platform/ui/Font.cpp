/*
 * Opens each face through FreeType once and serves its glyphs in two stages: GlyphOf measures a
 * glyph without drawing it, and Rasterise later draws the same cached entry into the atlas. Both
 * work through one FT_Face, which holds a single pixel size and a single loaded glyph, so each
 * sets the size before loading and reads the slot before another load replaces it. Failures are
 * cached as well, as blank glyphs or zero metrics, and are not tried again.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/ui/GlyphAtlas.h"

namespace {
constexpr const char* kLog = "Font";

FT_Library Library() {
    // The lambda runs once, at the first call. The library is not shut down here, so faces held in
    // Get's static map can still be closed when the program exits.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) Log::Error(kLog, "FreeType could not start");
        return l;
    }();
    return lib;
}

// The size fills the high 32 bits and the code point the low 32, so no two pairs share a key: 'A'
// (65) at size 16 gives 16 * 2^32 + 65.
std::uint64_t Key(char32_t cp, int size) { return (static_cast<std::uint64_t>(size) << 32) | cp; }
}  // namespace

// Owns the face and the caches. An unordered_map keeps references to its elements valid as it
// grows, which is what lets GlyphOf and Rasterise return references into it.
struct Font::Impl {
    FT_Face face = nullptr;
    int currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::unordered_map<int, Metrics> metrics;
    FT_UInt digits[10] = {};  // the glyph drawn for each digit

    // A face whose default figures are old-style (EB Garamond's: its "1" reads as a small-capital I)
    // carries the lining ones as glyphs named after the digit with the feature's suffix ("one.lnum").
    // Those are the ones drawn, so that numbers read as numbers in every face.
    void FindDigits() {
        static const char* const names[10] = {"zero", "one", "two", "three", "four",
                                              "five", "six", "seven", "eight", "nine"};
        for (int d = 0; d < 10; ++d) {
            digits[d] = FT_Get_Char_Index(face, static_cast<FT_ULong>('0' + d));
            // Without glyph names the character map's glyph, set just above, stays. It also stays
            // when the name lookup gives 0, meaning the face has no such glyph.
            if (!FT_HAS_GLYPH_NAMES(face)) continue;
            std::string lining = std::string(names[d]) + ".lnum";
            if (FT_UInt i = FT_Get_Name_Index(face, lining.c_str()); i != 0) digits[d] = i;
        }
    }
    FT_UInt IndexOf(char32_t cp) const {
        if (cp >= U'0' && cp <= U'9') return digits[cp - U'0'];
        return FT_Get_Char_Index(face, static_cast<FT_ULong>(cp));
    }
    bool LoadGlyph(char32_t cp, FT_Int32 flags) { return FT_Load_Glyph(face, IndexOf(cp), flags) == 0; }

    ~Impl() {
        if (face) FT_Done_Face(face);
    }
    // currentSize changes only on success, so it matches what the face is really set to. It starts
    // at 0, below the smallest size callers pass (1), so the first call does reach FreeType.
    bool SetSize(int px) {
        if (px == currentSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        currentSize = px;
        return true;
    }
};

std::string Font::PathOf(FontFace face) {
    switch (face) {
    case FontFace::Serif: return "/usr/share/fonts/opentype/ebgaramond/EBGaramond12-Regular.otf";
    case FontFace::Sans: break;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

Font* Font::Get(FontFace face) {
    static std::unordered_map<int, std::unique_ptr<Font>> loaded;
    static std::unordered_map<int, bool> failed;
    int k = static_cast<int>(face);
    if (auto it = loaded.find(k); it != loaded.end()) return it->second.get();
    if (failed[k]) return nullptr;
    std::string path = PathOf(face);
    std::string error;
    std::unique_ptr<Font> font;
    if (!std::filesystem::exists(path)) {
        error = "the font file " + path + " is missing; install the Debian package " +
                (face == FontFace::Serif ? "fonts-ebgaramond" : "fonts-dejavu-core") +
                " (scripts/install-deps.sh does)";
    } else {
        font = Load(path, &error);
    }
    if (!font) {
        // Remembered so that later calls return null without looking at the disk or logging again.
        failed[k] = true;
        Log::Error(kLog, error + ": labels in this face draw nothing");
        return nullptr;
    }
    return (loaded[k] = std::move(font)).get();
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    FT_Library lib = Library();
    auto impl = std::make_unique<Impl>();
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &impl->face) != 0) {
        // Kept null so that ~Impl does not close a face that was never opened.
        impl->face = nullptr;
        if (error) *error = "FreeType cannot read the font file " + path;
        return nullptr;
    }
    impl->FindDigits();
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
Font::~Font() = default;

bool Font::Covers(char32_t codepoint) const {
    return FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codepoint)) != 0;
}

const Font::Glyph& Font::GlyphOf(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // One lookup both finds and inserts: a new entry starts with zero metrics and is filled in
    // below, while an old one is returned as it is.
    auto [it, added] = impl_->glyphs.try_emplace(Key(codepoint, pixelSize));
    if (!added) return it->second;
    Glyph& g = it->second;
    if (!impl_->SetSize(pixelSize) || !impl_->LoadGlyph(codepoint, FT_LOAD_DEFAULT)) {
        g.rasterised = true;  // nothing to draw
        return g;
    }
    FT_GlyphSlot slot = impl_->face->glyph;
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // FreeType measures in 1/64 pixel, and adding 63 rounds the size up: 450 becomes 513 / 64 = 8
    // pixels.
    g.width = static_cast<int>((slot->metrics.width + 63) / 64);
    g.height = static_cast<int>((slot->metrics.height + 63) / 64);
    g.left = static_cast<int>(slot->metrics.horiBearingX / 64);
    g.top = static_cast<int>(slot->metrics.horiBearingY / 64);
    g.rasterised = g.width == 0 || g.height == 0;
    return g;
}

const Font::Glyph& Font::Rasterise(char32_t codepoint, int pixelSize, GlyphAtlas& atlas) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The entry lives in this font's own non-const map, so writing through the cast is allowed,
    // and later GlyphOf calls see the changes.
    Glyph& g = const_cast<Glyph&>(GlyphOf(codepoint, pixelSize));
    if (g.rasterised) return g;
    g.rasterised = true;  // tried once; a glyph with no room stays blank
    // The size is set again because other sizes may have been used since the glyph was measured.
    if (!impl_->SetSize(pixelSize) || !impl_->LoadGlyph(codepoint, FT_LOAD_RENDER)) {
        g.width = g.height = 0;
        return g;
    }
    const FT_Bitmap& bm = impl_->face->glyph->bitmap;
    // The bitmap's real box replaces the measured one. The advance is left alone, so drawing a
    // glyph does not shift the text after it.
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = impl_->face->glyph->bitmap_left;
    g.top = impl_->face->glyph->bitmap_top;
    if (g.width > 0 && g.height > 0 && !atlas.Add(g.width, g.height, bm.buffer, bm.pitch, &g.atlasX, &g.atlasY)) {
        Log::Error(kLog, "the glyph atlas is full: a glyph is left blank");
        g.width = g.height = 0;
    }
    return g;
}

Font::Metrics Font::MetricsAt(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto [it, added] = impl_->metrics.try_emplace(pixelSize);
    if (added && impl_->SetSize(pixelSize)) {
        const FT_Size_Metrics& m = impl_->face->size->metrics;
        // Also in 1/64 pixel: a height of 1216 is 19 pixels. If the size cannot be set, both
        // values stay 0.
        it->second.ascender = static_cast<float>(m.ascender) / 64.0f;
        it->second.lineHeight = static_cast<float>(m.height) / 64.0f;
    }
    return it->second;
}
