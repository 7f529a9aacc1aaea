// Pictures by name: registered ones, PNG files from the textures folder, and names that would leave
// the folder refused.
#include "platform/render/TextureLibrary.h"

#include <filesystem>
#include <fstream>

#include "support/TestWorld.h"

namespace {

using TextureLibraryTest = TestWorld;

TEST_F(TextureLibraryTest, RegisteredPicturesAreFoundAndReplaced) {
    TextureLibrary::Register("dot", 1, 1, {1, 2, 3, 4});
    auto first = TextureLibrary::Find("dot");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
    TextureLibrary::Register("dot", 2, 1, {9, 9, 9, 9, 8, 8, 8, 8}, true);
    auto second = TextureLibrary::Find("dot");
    EXPECT_EQ(second->width, 2);
    EXPECT_TRUE(second->smooth);
    EXPECT_NE(second->version, first->version);  // the renderer uploads it again

    TextureLibrary::Register("bad", 2, 2, {1, 2, 3, 4});  // too few pixels
    EXPECT_TRUE(Logged("\"bad\" not registered"));
    EXPECT_EQ(TextureLibrary::Find("bad"), nullptr);
    EXPECT_EQ(TextureLibrary::Find(""), nullptr);
}

TEST_F(TextureLibraryTest, FileNamesStayInsideTheTexturesFolder) {
    std::string folder = ::testing::TempDir() + "cloister_textures";
    std::filesystem::create_directories(folder + "/inner");
    std::ofstream(folder + "/inner/broken.png") << "not a picture";
    TextureLibrary::SetFolder(folder + "/inner");
    for (const char* name : {"../secret", "/etc/passwd", "a/../../secret", "sub/../../x.png"}) {
        EXPECT_EQ(TextureLibrary::Find(name), nullptr) << name;
        EXPECT_TRUE(Logged(std::string("texture \"") + name + "\" is not a name inside the textures folder")) << name;
    }
    EXPECT_EQ(TextureLibrary::Find("broken"), nullptr);
    EXPECT_TRUE(Logged("texture \"broken\" not read"));
    EXPECT_EQ(TextureLibrary::Find("missing.png"), nullptr);
    EXPECT_TRUE(Logged("texture \"missing.png\" not read"));
}

}  // namespace
