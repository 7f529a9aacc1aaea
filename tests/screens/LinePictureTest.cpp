// The screens' line pictures: a name painted again while the library holds its picture keeps it, and is painted
// anew once the library lost it, held another picture under its name, or is asked for another size or border.
#include "screens/LinePicture.h"

#include <algorithm>

#include "platform/render/TextureLibrary.h"
#include "support/TestWorld.h"

namespace {

using LinePictureTest = TestWorld;

// A dot in the middle, of the picture's ink.
bool Dot(float u, float v) { return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.1f; }

bool HasInk(const TextureLibrary::Picture& p) {
    for (size_t i = 3; i < p.rgba.size(); i += 4)
        if (p.rgba[i] > 0) return true;
    return false;
}

TEST_F(LinePictureTest, APictureTheLibraryStillHoldsIsKeptAndOneItLostOrReplacedIsPaintedAgain) {
    LinePicture::Paint("test/dot", Dot);
    const auto first = TextureLibrary::Find("test/dot");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(HasInk(*first));
    LinePicture::Paint("test/dot", Dot);
    EXPECT_EQ(TextureLibrary::Find("test/dot"), first);  // not painted again

    struct Case {
        const char* what;
        void (*change)();
        int size, border, width;
    };
    const Case cases[] = {
        {"another picture put under its name", [] { TextureLibrary::Register("test/dot", 1, 1, {0, 0, 0, 0}); }, 64, 0, 64},
        {"the picture let go", [] { TextureLibrary::Remove("test/dot"); }, 64, 0, 64},
        {"the library emptied", [] { TextureLibrary::Clear(); }, 64, 0, 64},
        {"another size", [] {}, 32, 0, 32},
        {"another border", [] {}, 32, 8, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = TextureLibrary::Find("test/dot");
        c.change();
        LinePicture::Paint("test/dot", Dot, c.size, c.border);
        const auto after = TextureLibrary::Find("test/dot");
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(after->width, c.width);
        EXPECT_EQ(after->border, c.border);
        EXPECT_TRUE(HasInk(*after));
    }
}

}  // namespace
