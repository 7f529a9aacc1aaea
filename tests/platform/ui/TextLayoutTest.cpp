// Labels: text wrapped at word breaks, best fit, alignment and rich-text colours, laid out with
// the game's sans font.
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace {

// Lays out strings with the real fonts and checks line breaks, chosen size, glyph positions,
// colours and the handling of bad input. Expected widths are measured through Width with the same
// font instead of being written as numbers, so the cases do not hang on exact glyph widths. SetUp
// stops a test early if the sans font cannot be loaded, since the helpers dereference it. The
// FontTest cases below work on the fonts directly, without this fixture.
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Get(FontFace::Sans);
        ASSERT_NE(font, nullptr) << "the sans font is missing: " << Font::PathOf(FontFace::Sans);
    }
    // The width of text on one line at 20 pixels.
    float Width(std::string_view text) {
        // With wrapping off and a box far wider than any text here, the extent is the natural
        // width. The size of 20 must match the layouts this is compared with.
        return TextLayout::Lay(*font, text, {20, {1e6f, 1e6f}, TextAnchor::UpperLeft, false}).extent.x;
    }
    std::vector<std::u32string> Lines(const TextLayout& l) {
        std::vector<std::u32string> out;
        for (int i = 0; i < static_cast<int>(l.lines.size()); ++i) out.push_back(l.LineText(i));
        return out;
    }
    Font* font = nullptr;
};

TEST_F(TextLayoutTest, TextWrapsAtWordBreaksAndLongWordsBreakAnywhere) {
    // The box has to hold the wider of the two expected lines.
    float two = std::max(Width("the door"), Width("is locked"));
    // Guards the first case: if "the door is" fitted too, the break would fall one word later.
    ASSERT_LT(two, Width("the door is"));
    const struct {
        const char* text;
        float boxWidth;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"the door is locked", two + 1, {U"the door", U"is locked"}},
        {"the door is locked", 1e5f, {U"the door is locked"}},
        {"the  door", Width("door") + 1, {U"the", U"door"}},  // the spaces at a break are dropped
        {"line\nbreak", 1e5f, {U"line", U"break"}},
        {"", 100, {U""}},
        {"aaaaaaaaaaaa", Width("aaaaa") + 1, {U"aaaaa", U"aaaaa", U"aa"}},
    };
    // Two cases are easy to misread. Empty text still makes one empty line, so its height is one
    // line height. Twelve letters without a break, in a box that holds five, split 5, 5 and 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout l = TextLayout::Lay(*font, c.text, {20, {c.boxWidth, 1e5f}, TextAnchor::UpperLeft, true});
        EXPECT_EQ(Lines(l), c.lines);
        for (const auto& line : l.lines) EXPECT_LE(line.width, c.boxWidth);
        EXPECT_FLOAT_EQ(l.extent.y, font->MetricsAt(20).lineHeight * static_cast<float>(c.lines.size()));
    }
    // Without wrapping the text overflows on one line and says it does not fit.
    TextLayout one = TextLayout::Lay(*font, "the door is locked", {20, {two, 1e5f}, TextAnchor::UpperLeft, false});
    EXPECT_EQ(one.lines.size(), 1u);
    EXPECT_FALSE(one.fits);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    const Vector2 box{300, 60};
    // The size of 0 is only a filler: BestFit picks its own from the range 10 to 40.
    TextLayout::Settings s{0, box, TextAnchor::MiddleCenter, true};
    TextLayout shortText = TextLayout::BestFit(*font, "GOD", s, 10, 40);
    EXPECT_EQ(shortText.pixelSize, 40);
    EXPECT_TRUE(shortText.fits);

    TextLayout longText = TextLayout::BestFit(*font, "You need to complete the chapter before opening this door", s, 10, 40);
    EXPECT_TRUE(longText.fits);
    EXPECT_LT(longText.pixelSize, 40);
    EXPECT_GT(longText.pixelSize, 10);
    // One pixel more, in the same box and with the same wrapping, must overflow; that proves the
    // chosen size is the largest.
    s.pixelSize = longText.pixelSize + 1;
    EXPECT_FALSE(TextLayout::Lay(*font, "You need to complete the chapter before opening this door", s).fits);

    // Nothing fits: the smallest size, reported as overflowing.
    TextLayout tooMuch = TextLayout::BestFit(*font, std::string(400, 'w'), s, 10, 40);
    // The size left in s by the step above has no say in the result.
    EXPECT_EQ(tooMuch.pixelSize, 10);
    EXPECT_FALSE(tooMuch.fits);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    const Vector2 box{400, 200};
    float w = Width("Play");
    float lh = font->MetricsAt(20).lineHeight;
    const struct {
        TextAnchor a;
        float left, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (400 - w) / 2, (200 - lh) / 2},
        {TextAnchor::LowerRight, 400 - w, 200 - lh},
    };
    for (auto c : cases) {
        TextLayout l = TextLayout::Lay(*font, "Play", {20, box, c.a, true});
        // The first glyph stands at the line's left edge, and its baseline lies one ascender below
        // the line's top.
        EXPECT_NEAR(l.glyphs.front().x, c.left, 0.01f);
        EXPECT_NEAR(l.glyphs.front().baseline, c.top + font->MetricsAt(20).ascender, 0.01f);
    }
}

TEST_F(TextLayoutTest, RichTextColoursAStretchAndEscapedMarkupShowsAsTyped) {
    // Tags produce no glyphs, so the indexes below count visible letters: 0 is a, 1 and 2 are the
    // coloured b and c, 3 is d.
    TextLayout l = TextLayout::Lay(*font, "a<color=#FF0000>bc</color>d", {20, {500, 100}});
    ASSERT_EQ(l.LineText(0), U"abcd");
    EXPECT_FALSE(l.glyphs[0].coloured);
    EXPECT_TRUE(l.glyphs[1].coloured);
    EXPECT_EQ(l.glyphs[2].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(l.glyphs[3].coloured);

    const std::string name = "<color=#00FF00>Eve</color> & co";
    // Without the escaping, the tag would be read as a colour and vanish from the line.
    EXPECT_EQ(TextLayout::Lay(*font, Text::EscapeMarkup(name), {20, {500, 100}}).LineText(0),
              U"<color=#00FF00>Eve</color> & co");
    // Broken tags and plain labels show the characters.
    EXPECT_EQ(TextLayout::Lay(*font, "<color=#XYZ>x", {20, {500, 100}}).LineText(0), U"<color=#XYZ>x");
    TextLayout::Settings plain{20, {500, 100}};
    // With rich text off, escapes are not decoded either, so all five characters of "&lt;b" show.
    plain.richText = false;
    EXPECT_EQ(TextLayout::Lay(*font, "&lt;b", plain).LineText(0), U"&lt;b");
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsReplacementCharacters) {
    TextLayout l = TextLayout::Lay(*font, "a\xC3(b\xE2\x82", {20, {500, 100}});
    // \xC3 opens a two-byte letter but "(" cannot continue it: the lone byte becomes one
    // replacement and "(" is kept. The cut-off \xE2\x82 at the end gives two, one for each byte.
    EXPECT_EQ(l.LineText(0), U"a\uFFFD(b\uFFFD\uFFFD");
    EXPECT_EQ(TextLayout::Lay(*font, "caf\xC3\xA9", {20, {500, 100}}).LineText(0), U"caf\u00E9");
}

TEST(FontTest, AFontFileThatIsNotThereIsAClearError) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
    // The message has to name the path that was tried.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(Font::Get(FontFace::Serif), nullptr) << Font::PathOf(FontFace::Serif);
}

// In both faces every digit stands as tall as a capital, so that "Day 1" reads as a number and not as
// an old-style figure that looks like a small capital I.
TEST(FontTest, DigitsAreLiningFiguresInEveryFace) {
    for (FontFace face : {FontFace::Sans, FontFace::Serif}) {
        SCOPED_TRACE(Font::PathOf(face));
        Font* font = Font::Get(face);
        ASSERT_NE(font, nullptr);
        const int capital = font->GlyphOf(U'H', 100).top;
        const int small = font->GlyphOf(U'x', 100).top;
        // Makes the digit check below mean something: small letters must stay under 0.8 of a
        // capital, so a digit only as tall as an x cannot pass 0.85. With a capital of 70, x must
        // be below 56 and each digit above 59.5.
        ASSERT_LT(small, capital * 0.8f);
        for (char32_t d = U'0'; d <= U'9'; ++d) {
            SCOPED_TRACE(static_cast<char>(d));
            EXPECT_GT(font->GlyphOf(d, 100).top, capital * 0.85f);
        }
    }
}

}  // namespace

TEST(FontTest, EveryFaceCoversTheGreekCapitalsAndTellsAMissingGlyph) {
    for (FontFace face : {FontFace::Sans, FontFace::Serif}) {
        Font* font = Font::Get(face);
        ASSERT_NE(font, nullptr);
        // The range holds 25 code points, but U+03A2 is unassigned in Unicode, so it is skipped
        // and 24 capitals are checked.
        for (char32_t cp = U'\u0391'; cp <= U'\u03A9'; ++cp)
            if (cp != U'\u03A2') EXPECT_TRUE(font->Covers(cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
        EXPECT_TRUE(font->Covers(U'7'));
        EXPECT_FALSE(font->Covers(U'\uE123')) << "a private-use code point has no glyph";
    }
}
