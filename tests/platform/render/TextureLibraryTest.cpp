// Pictures by name: registered ones, the interface's drawn sprites, PNG files from the textures folder,
// and names that would leave the folder refused.
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using TextureLibraryTest = TestWorld;

// Exercises the static picture library through the names it hands out: pixels given directly,
// sprites the library draws itself, files below a set folder, and painters run on demand. A test
// puts something under a name, asks Find for it and inspects the picture returned; refusals are
// read back from the log. The library is shared state, so the order of registering, finding,
// removing and clearing within a test decides what a name means.
TEST_F(TextureLibraryTest, RegisteredPicturesAreFoundAndReplaced) {
    TextureLibrary::Register("dot", 1, 1, {1, 2, 3, 4});
    auto first = TextureLibrary::Find("dot");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
    // The first handle must keep its own picture: were it changed in place, both handles would
    // show one version and the comparison below would fail.
    TextureLibrary::Register("dot", 2, 1, {9, 9, 9, 9, 8, 8, 8, 8}, true);
    auto second = TextureLibrary::Find("dot");
    EXPECT_EQ(second->width, 2);
    EXPECT_TRUE(second->smooth);
    EXPECT_NE(second->version, first->version);  // the renderer uploads it again

    // 2 x 2 pixels at four bytes each need 16 bytes and 4 are given. The refusal leaves no entry
    // behind, not even a blank one.
    TextureLibrary::Register("bad", 2, 2, {1, 2, 3, 4});  // too few pixels
    EXPECT_TRUE(Logged("\"bad\" not registered"));
    EXPECT_EQ(TextureLibrary::Find("bad"), nullptr);
    EXPECT_EQ(TextureLibrary::Find(""), nullptr);
}

TEST_F(TextureLibraryTest, InterfaceSpritesAreDrawnWithTransparentCornersAndTheirBorders) {
    struct Case {
        const char* name;
        bool sliced;
    };
    for (const Case& c : {Case{TextureLibrary::kPanel, true}, Case{TextureLibrary::kButton, true},
                          Case{TextureLibrary::kTrack, true}, Case{TextureLibrary::kKnob, false},
                          Case{TextureLibrary::kCheckBox, true}, Case{TextureLibrary::kCheckMark, false}}) {
        SCOPED_TRACE(c.name);
        auto p = TextureLibrary::Find(c.name);
        ASSERT_NE(p, nullptr);
        // Asserted, because the lambda below indexes the bytes with no bounds check of its own.
        ASSERT_EQ(p->rgba.size(), static_cast<size_t>(p->width * p->height * 4));
        EXPECT_TRUE(p->smooth);
        EXPECT_EQ(p->border > 0, c.sliced);
        // The borders of two opposite sides must fit into the shorter side together.
        EXPECT_LE(p->border * 2, std::min(p->width, p->height));
        // Rows follow one another, four bytes a pixel, alpha last. In a 32 x 32 picture (31, 31)
        // gives (31 * 32 + 31) * 4 + 3 = 4095, the last byte.
        auto alpha = [&](int x, int y) { return p->rgba[static_cast<size_t>((y * p->width + x) * 4 + 3)]; };
        EXPECT_EQ(alpha(0, 0), 0);  // rounded (or round): the corner is empty
        EXPECT_EQ(alpha(p->width - 1, p->height - 1), 0);
    }
    // The panel's middle is dark and see-through; its edge is light.
    auto panel = TextureLibrary::Find(TextureLibrary::kPanel);
    auto at = [&](int x, int y) { return &panel->rgba[static_cast<size_t>((y * panel->width + x) * 4)]; };
    const uint8_t* middle = at(panel->width / 2, panel->height / 2);
    // Half way down the left side, clear of the rounded corners, where alpha is 0.
    const uint8_t* edge = at(0, panel->height / 2);
    EXPECT_LT(middle[0], 40);
    EXPECT_GT(middle[3], 150);
    EXPECT_LT(middle[3], 255);
    EXPECT_GT(edge[0], 180);

    // A registered picture of the same name is the one found; the test world's reset draws them again.
    TextureLibrary::Register(TextureLibrary::kKnob, 1, 1, {1, 2, 3, 4});
    EXPECT_EQ(TextureLibrary::Find(TextureLibrary::kKnob)->width, 1);
    // Clear drops the registered knob as well, so Find falls back to the drawn one; the widths 1
    // and 32 tell them apart.
    TextureLibrary::Clear();
    EXPECT_EQ(TextureLibrary::Find(TextureLibrary::kKnob)->width, 32);
}

TEST_F(TextureLibraryTest, ARegisteredBorderIsKeptWithinHalfThePicture) {
    // The limit is half the shorter side: min(8, 4) / 2 = 2, so a border of 3 becomes 2. The
    // picture is still accepted.
    TextureLibrary::Register("framed", 8, 4, std::vector<uint8_t>(8 * 4 * 4, 255), true, 3);
    EXPECT_EQ(TextureLibrary::Find("framed")->border, 2);
    TextureLibrary::Register("framed", 8, 4, std::vector<uint8_t>(8 * 4 * 4, 255), true, -1);
    EXPECT_EQ(TextureLibrary::Find("framed")->border, 0);
}

TEST_F(TextureLibraryTest, FileNamesStayInsideTheTexturesFolder) {
    const TempFolder temp;
    const std::string& folder = temp.path();
    std::filesystem::create_directories(folder + "/inner");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before the library looks.
    std::ofstream(folder + "/inner/broken.png") << "not a picture";
    TextureLibrary::SetFolder(folder + "/inner");
    // The last two enter a subfolder before climbing out: "a/../../secret" comes down to
    // "../secret", so looking at the start of a name is not enough.
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "sub/../../x.png"}) {
        EXPECT_EQ(TextureLibrary::Find(name), nullptr) << name;
        // A null alone would also come from a file that does not exist; the message shows that the
        // name itself was refused.
        EXPECT_TRUE(Logged(std::string("texture \"") + name + "\" is not a name inside the textures folder")) << name;
    }
    EXPECT_EQ(TextureLibrary::Find("broken"), nullptr);
    EXPECT_TRUE(Logged("texture \"broken\" not read"));
    EXPECT_EQ(TextureLibrary::Find("missing.png"), nullptr);
    EXPECT_TRUE(Logged("texture \"missing.png\" not read"));
}

}  // namespace

TEST_F(TextureLibraryTest, APaintedPictureIsPaintedOnceWhenFirstAskedForAndNeverWhenReplacedOrLetGoBefore) {
    int paints = 0;
    // Painters made here share one counter, captured by reference, while ink is copied because the
    // parameter is gone once the outer lambda returns.
    auto painter = [&paints](uint8_t ink) {
        return [&paints, ink] {
            ++paints;
            return std::vector<uint8_t>{ink, ink, ink, ink, 0, 0, 0, 0};
        };
    };
    TextureLibrary::RegisterPainted("sign", 2, 1, painter(7), true);
    EXPECT_TRUE(TextureLibrary::Holds("sign"));
    EXPECT_EQ(paints, 0);
    auto sign = TextureLibrary::Find("sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->rgba, (std::vector<uint8_t>{7, 7, 7, 7, 0, 0, 0, 0}));
    EXPECT_TRUE(sign->smooth);
    // The same pointer comes back, so the painted result is kept rather than made anew.
    EXPECT_EQ(TextureLibrary::Find("sign"), sign);
    EXPECT_EQ(paints, 1);
    // Painted again under its name: a new version, painted when asked for.
    TextureLibrary::RegisterPainted("sign", 2, 1, painter(9));
    EXPECT_EQ(paints, 1);
    auto again = TextureLibrary::Find("sign");
    EXPECT_EQ(again->rgba[0], 9);
    EXPECT_NE(again->version, sign->version);

    // Whatever takes its place before it was asked for, its painter never runs.
    struct Case {
        const char* what;
        void (*after)();
        bool held;
    };
    for (const Case& c : {Case{"replaced", [] { TextureLibrary::Register("sign", 1, 1, {1, 2, 3, 4}); }, true},
                          Case{"let go", [] { TextureLibrary::Remove("sign"); }, false},
                          Case{"the library emptied", [] { TextureLibrary::Clear(); }, false}}) {
        SCOPED_TRACE(c.what);
        paints = 0;
        TextureLibrary::RegisterPainted("sign", 2, 1, painter(5));
        c.after();
        EXPECT_EQ(TextureLibrary::Holds("sign"), c.held);
        // Asked for before the count is checked, so a painter still waiting under the name would
        // run and be noticed.
        if (c.held) EXPECT_EQ(TextureLibrary::Find("sign")->width, 1);
        EXPECT_EQ(paints, 0);
    }

    // A painter's pixels can be measured only once it has run, so the name is not refused as in
    // Register: it yields a blank picture of 2 * 2 * 4 = 16 zero bytes.
    TextureLibrary::RegisterPainted("short", 2, 2, [] { return std::vector<uint8_t>{1, 2, 3, 4}; });
    auto blank = TextureLibrary::Find("short");
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(Logged("\"short\" painted with pixels that do not match its size"));
    EXPECT_EQ(blank->rgba, std::vector<uint8_t>(16, 0));
}
